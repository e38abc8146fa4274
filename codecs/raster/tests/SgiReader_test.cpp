#include "codecs/raster/SgiReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TSgiReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TSgiReader>(bytes);
}

void PutBig(TBytes& bytes, std::size_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * (size - 1 - i)));
}

struct TSgiFields {
    std::uint8_t storage = 0;
    std::uint8_t bytesPerChannel = 1;
    std::uint16_t width = 2;
    std::uint16_t height = 2;
    std::uint16_t channels = 1;
};

// The 512-byte header and the data after it.
TBytes SgiFile(const TSgiFields& f, const TBytes& data)
{
    TBytes file(512, 0);
    PutBig(file, 0, 474, 2);
    file[2] = f.storage;
    file[3] = f.bytesPerChannel;
    PutBig(file, 4, f.channels > 1 ? 3 : 2, 2);
    PutBig(file, 6, f.width, 2);
    PutBig(file, 8, f.height, 2);
    PutBig(file, 10, f.channels, 2);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Run-length rows, channel by channel and bottom row first, behind their start and length tables.
TBytes RunLengthData(const std::vector<TBytes>& rows)
{
    const std::size_t tables = rows.size() * 8;
    TBytes data(tables, 0);
    std::uint32_t offset = std::uint32_t(512 + tables);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PutBig(data, 4 * i, offset, 4);
        PutBig(data, 4 * (rows.size() + i), std::uint32_t(rows[i].size()), 4);
        offset += std::uint32_t(rows[i].size());
    }
    for (const TBytes& row : rows)
        data.insert(data.end(), row.begin(), row.end());
    return data;
}

}  // namespace

TEST(SgiReader, DecodesTheReferencePicturesToThePixelsThatPilReads)
{
    // PIL's raw files, ImageMagick's run-length ones, 16-bit files of 8-bit samples times 257.
    for (const char* name : {"sgi_rgb_raw.sgi", "sgi_grey_raw.bw", "sgi_rgba_raw.sgi", "sgi_magick_rle.sgi",
                             "sgi_magick_rgba_rle.sgi", "sgi_magick_grey16.sgi", "sgi_magick_rgb16.sgi"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(SgiReader, GreyImagesAreUprightWithTheGreyPalette)
{
    // The bottom row comes first in the file.
    const auto loaded = Load(SgiFile(TSgiFields{}, {10, 20, 30, 40}));
    EXPECT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits8);
    EXPECT_EQ(loaded->target.Palette().size(), 256u);
    EXPECT_EQ(loaded->target.Pixel(0, 1), RasterRGB(10, 10, 10));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(40, 40, 40));
}

TEST(SgiReader, SixteenBitGreyRowsFitTheirEightBitLines)
{
    TSgiFields fields;
    fields.bytesPerChannel = 2;
    fields.width = 3;
    fields.height = 1;
    fields.storage = 1;
    // A literal of two samples and a run of one, in 16-bit count words; the length counts bytes.
    const auto loaded = Load(SgiFile(fields, RunLengthData({{0, 0x82, 0xFF, 0xFF, 0x80, 0x80, 0, 1, 0x40, 0x40, 0, 0}})));
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(255, 255, 255));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(128, 128, 128));
    EXPECT_EQ(loaded->target.Pixel(2, 0), RasterRGB(64, 64, 64));

    fields.storage = 0;
    const auto raw = Load(SgiFile(fields, {0x20, 0x20, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(raw->target.Pixel(0, 0), RasterRGB(32, 32, 32));
    EXPECT_EQ(raw->target.Pixel(1, 0), RasterRGB(255, 255, 255));
}

TEST(SgiReader, RawChannelsFollowEachOtherWholePlaneByPlane)
{
    TSgiFields fields;
    fields.channels = 3;
    fields.width = 1;
    // Red of rows 0 and 1, then green, then blue.
    const auto loaded = Load(SgiFile(fields, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(loaded->target.Pixel(0, 1), RasterRGB(1, 3, 5));
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(2, 4, 6));
}

TEST(SgiReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string missing = "Cannot load image. Image data in SGI file ends before the last row.";
    auto with = [](auto change) {
        TSgiFields fields;
        change(fields);
        return fields;
    };
    TBytes badMagic = SgiFile(TSgiFields{}, TBytes(4));
    badMagic[1] = 0xDB;
    TBytes rowPastTheEnd = SgiFile(with([](TSgiFields& f) { f.storage = 1; f.height = 1; }), RunLengthData({{0x82, 1, 2, 0}}));
    PutBig(rowPastTheEnd, 512, 600, 4);
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"another magic", badMagic, "Cannot load image. Invalid or unexpected sgi, bw or rgb(a) image format."},
        {"no channels", SgiFile(with([](TSgiFields& f) { f.channels = 0; }), TBytes(4)),
         "Cannot load image. Invalid or unexpected sgi, bw or rgb(a) image format."},
        {"three bytes per channel", SgiFile(with([](TSgiFields& f) { f.bytesPerChannel = 3; }), TBytes(12)),
         "Invalid color format in SGI file."},
        {"raw planes cut short", SgiFile(with([](TSgiFields& f) { f.channels = 3; }), TBytes(11)), missing},
        {"tables cut short", SgiFile(with([](TSgiFields& f) { f.storage = 1; }), TBytes(15)), missing},
        {"a row past the end", rowPastTheEnd, missing},
        {"too large", SgiFile(with([](TSgiFields& f) { f.width = f.height = 65535; f.channels = 4; f.storage = 1; }), {}),
         "Cannot load image. The SGI image is too large."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}
