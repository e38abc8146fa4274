#include "codecs/raster/PcxReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TPcxReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TPcxReader>(bytes);
}

struct TFields {
    std::uint8_t manufacturer = 10;
    std::uint8_t encoding = 0;
    std::uint8_t bits = 8;
    std::uint16_t width = 2;
    std::uint16_t height = 1;
    std::uint8_t planes = 1;
    std::uint16_t bytesPerLine = 2;
    std::uint16_t paletteInfo = 1;
};

TBytes PcxFile(const TFields& f, const TBytes& data, const TBytes& headerPalette = {})
{
    TBytes file(128, 0);
    file[0] = f.manufacturer;
    file[1] = 5;
    file[2] = f.encoding;
    file[3] = f.bits;
    file[8] = std::uint8_t(f.width - 1);
    file[9] = std::uint8_t((f.width - 1) >> 8);
    file[10] = std::uint8_t(f.height - 1);
    file[11] = std::uint8_t((f.height - 1) >> 8);
    std::copy(headerPalette.begin(), headerPalette.end(), file.begin() + 16);
    file[65] = f.planes;
    file[66] = std::uint8_t(f.bytesPerLine);
    file[67] = std::uint8_t(f.bytesPerLine >> 8);
    file[68] = std::uint8_t(f.paletteInfo);
    file.resize(128 + data.size());
    std::copy(data.begin(), data.end(), file.begin() + 128);
    return file;
}

}  // namespace

TEST(PcxReader, DecodesTheReferencePicturesToThePixelsThatPilReads)
{
    for (const char* name : {"pcx_rgb.pcx", "pcx_grey.pcx", "pcx_palette.pcx", "pcx_bitmap.pcx", "pcx_magick.pcx"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(PcxReader, SixteenColourFilesTakeOneBitOfEachPlane)
{
    TFields fields;
    fields.bits = 1;
    fields.planes = 4;
    fields.bytesPerLine = 1;
    TBytes palette(48);
    palette[5 * 3] = 200;  // entry 5: red 200
    // Pixel 0: planes 0 and 2 set (index 5); pixel 1: plane 3 (index 8).
    const auto loaded = Load(PcxFile(fields, {0x80, 0x00, 0x80, 0x40}, palette));
    EXPECT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits4);
    EXPECT_EQ(loaded->target.Index(0, 0), 5u);
    EXPECT_EQ(loaded->target.Index(1, 0), 8u);
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(200, 0, 0));
}

TEST(PcxReader, AnEightBitFileWithoutAPaletteMarkerKeepsItsLastBytesAsPixels)
{
    TFields fields;
    fields.width = 40;
    fields.height = 20;
    fields.bytesPerLine = 40;
    TBytes data(800);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i % 251 == 0 ? 13 : i % 251);
    const auto loaded = Load(PcxFile(fields, data));
    EXPECT_EQ(loaded->target.Pixel(39, 19), RasterRGB(799 % 251, 799 % 251, 799 % 251));
}

TEST(PcxReader, RefusesBrokenFilesWithTheLibrarysError)
{
    auto with = [](auto change) {
        TFields fields;
        change(fields);
        return fields;
    };
    const std::string invalid = "Cannot load image. Invalid or unexpected PCX or SCR image format.";
    const std::string missing = "Cannot load image. Image data in PCX file ends before the last row.";
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"unknown maker", PcxFile(with([](TFields& f) { f.manufacturer = 12; }), TBytes(4)), invalid},
        {"lines narrower than the picture", PcxFile(with([](TFields& f) { f.bytesPerLine = 1; }), TBytes(4)), invalid},
        {"two planes", PcxFile(with([](TFields& f) { f.planes = 2; }), TBytes(8)),
         "Invalid color format in PCX file."},
        {"raw rows cut short", PcxFile(with([](TFields& f) { f.height = 3; }), TBytes(5)), missing},
        {"packed rows cut short", PcxFile(with([](TFields& f) { f.encoding = 1; f.height = 3; }), {0xC4, 1, 2}), missing},
        {"too large",
         PcxFile(with([](TFields& f) { f.width = f.height = 65535; f.bytesPerLine = 65535; f.planes = 3; f.encoding = 1; }),
                 TBytes(65536, 0xFF)),
         "Cannot load image. The PCX image is too large."},
        // A narrow picture whose lines claim 64 KiB each: the planes would outgrow the cap.
        {"plane lines beyond the cap",
         PcxFile(with([](TFields& f) { f.height = 4100; f.bytesPerLine = 65535; f.encoding = 1; }), TBytes(64, 0xFF)),
         "Cannot load image. The PCX image is too large."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}

TEST(PcxReader, CanLoadAgreesWithThePropertiesOnTheMaker)
{
    for (const auto& [maker, expected] : {std::pair{10, true}, std::pair{205, true}, std::pair{12, false}}) {
        TFields fields;
        fields.manufacturer = std::uint8_t(maker);
        auto stream = StreamOf(PcxFile(fields, TBytes(4)));
        EXPECT_EQ(TPcxReader::CanLoad(*stream), expected);
        TColorManager converter;
        TImageProperties properties;
        EXPECT_EQ(TPcxReader(converter, properties).ReadImageProperties(*stream), expected);
    }
}
