#include "codecs/raster/PsdReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TPsdReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TPsdReader>(bytes);
}

void Put(TBytes& bytes, std::uint32_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

struct TPsdFields {
    std::uint16_t mode = 3;
    std::uint16_t channels = 3;
    std::uint32_t width = 2;
    std::uint32_t height = 1;
    std::uint16_t depth = 8;
    std::uint16_t compression = 0;
    TBytes modeData;
};

// A Photoshop file with the data given after the compression word (raw planes, or the byte-count
// table and the packed rows).
TBytes PsdFile(const TPsdFields& f, const TBytes& data)
{
    TBytes file{'8', 'B', 'P', 'S'};
    Put(file, 1, 2);
    file.resize(12, 0);
    Put(file, f.channels, 2);
    Put(file, f.height, 4);
    Put(file, f.width, 4);
    Put(file, f.depth, 2);
    Put(file, f.mode, 2);
    Put(file, std::uint32_t(f.modeData.size()), 4);
    file.insert(file.end(), f.modeData.begin(), f.modeData.end());
    Put(file, 0, 4);
    Put(file, 0, 4);
    Put(file, f.compression, 2);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace

TEST(PsdReader, DecodesTheReferencePicturesToThePixelsThatPilReads)
{
    // Ours: raw RGB, run-length RGB with alpha, grey, indexed and duotone; ImageMagick's run-length
    // files with and without a layer section.
    for (const char* name : {"psd_rgb_raw.psd", "psd_rgba_rle.psd", "psd_grey_rle.psd", "psd_palette.psd",
                             "psd_duotone.psd", "psd_magick.psd", "psd_magick_alpha.psd"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(PsdReader, BitmapModeKeepsItsOneBitRowsWithOneForBlack)
{
    TPsdFields fields;
    fields.mode = 0;
    fields.channels = 1;
    fields.depth = 1;
    fields.width = 10;
    fields.height = 2;
    // Rows of two bytes: pixels 0 and 9 black in the first row, pixel 1 in the second.
    const auto loaded = Load(PsdFile(fields, {0x80, 0x40, 0x40, 0x00}));
    ASSERT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits1);
    const TRasterColor black = RasterRGB(0, 0, 0), white = RasterRGB(255, 255, 255);
    EXPECT_EQ(loaded->target.Pixel(0, 0), black);
    EXPECT_EQ(loaded->target.Pixel(1, 0), white);
    EXPECT_EQ(loaded->target.Pixel(9, 0), black);
    EXPECT_EQ(loaded->target.Pixel(1, 1), black);
    EXPECT_EQ(loaded->target.Pixel(9, 1), white);
}

TEST(PsdReader, SixteenBitPlanesAreReadWithTheirOwnByteCounts)
{
    TPsdFields fields;
    fields.mode = 1;
    fields.channels = 1;
    fields.depth = 16;
    fields.width = 3;
    fields.height = 2;
    fields.compression = 1;
    // Row 0: literal 0xFFFF 0x8080 0x0000; row 1: the pair 0x40 0x40 six times.
    const TBytes data{0, 7, 0, 2, 5, 0xFF, 0xFF, 0x80, 0x80, 0, 0, 0xFB, 0x40};
    const auto loaded = Load(PsdFile(fields, data));
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(255, 255, 255));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(128, 128, 128));
    EXPECT_EQ(loaded->target.Pixel(2, 0), RasterRGB(0, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(2, 1), RasterRGB(64, 64, 64));

    fields.mode = 3;
    fields.channels = 3;
    fields.compression = 0;
    fields.height = 1;
    fields.width = 1;
    const auto rgb = Load(PsdFile(fields, {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x10}));
    EXPECT_EQ(rgb->target.Pixel(0, 0), RasterRGB(255, 128, 0));
}

TEST(PsdReader, ConvertsCmykLabAndExtraChannels)
{
    TPsdFields cmyk;
    cmyk.mode = 4;
    cmyk.channels = 4;
    // Stored as 255 minus the ink: no ink is white; full cyan, and half black.
    const auto loadedCmyk = Load(PsdFile(cmyk, {255, 0, 255, 255, 255, 255, 255, 127}));
    EXPECT_EQ(loadedCmyk->target.PixelFormat(), TRasterPixelFormat::Bits24);
    EXPECT_EQ(loadedCmyk->target.Pixel(0, 0), RasterRGB(255, 255, 255));
    EXPECT_EQ(loadedCmyk->target.Pixel(1, 0), RasterRGB(0, 127, 127));

    // L 255 with neutral chroma is white, L 0 black.
    TPsdFields lab;
    lab.mode = 9;
    const auto loadedLab = Load(PsdFile(lab, {255, 0, 128, 128, 128, 128}));
    const TRasterColor white = loadedLab->target.Pixel(0, 0);
    for (int shift : {0, 8, 16})
        EXPECT_GE((white >> shift) & 0xFF, 250u) << shift;
    EXPECT_EQ(loadedLab->target.Pixel(1, 0), RasterRGB(0, 0, 0));

    // Five channels: RGB with the fourth as alpha, the fifth unused.
    TPsdFields five;
    five.channels = 5;
    five.width = 1;
    const auto loadedFive = Load(PsdFile(five, {10, 20, 30, 40, 99}));
    EXPECT_EQ(loadedFive->target.PixelFormat(), TRasterPixelFormat::Bits32);
    EXPECT_EQ(loadedFive->target.Pixel(0, 0), RasterRGB(10, 20, 30));
    EXPECT_EQ(loadedFive->target.Alpha(0, 0), 40);
}

TEST(PsdReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected PSD or PDD image format.";
    const std::string missing = "Cannot load image. Image data in PSD file ends before the last row.";
    const std::string colorFormat = "Invalid color format in PSD file.";
    auto with = [](auto change) {
        TPsdFields fields;
        change(fields);
        return fields;
    };
    TBytes lowerCase = PsdFile(TPsdFields{}, TBytes(6));
    lowerCase[1] = 'b';
    TBytes version2 = PsdFile(TPsdFields{}, TBytes(6));
    version2[5] = 2;
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"signature in lower case", lowerCase, invalid},
        {"version 2", version2, invalid},
        {"RGB of two channels", PsdFile(with([](TPsdFields& f) { f.channels = 2; }), TBytes(4)), invalid},
        {"CMYK of three channels", PsdFile(with([](TPsdFields& f) { f.mode = 4; }), TBytes(6)), invalid},
        {"unknown mode", PsdFile(with([](TPsdFields& f) { f.mode = 5; }), TBytes(6)), invalid},
        {"no width", PsdFile(with([](TPsdFields& f) { f.width = 0; }), TBytes(6)), invalid},
        {"32-bit samples", PsdFile(with([](TPsdFields& f) { f.depth = 32; }), TBytes(24)), colorFormat},
        {"16-bit indices", PsdFile(with([](TPsdFields& f) { f.mode = 2; f.channels = 1; f.depth = 16; }), TBytes(4)),
         colorFormat},
        {"raw planes cut short", PsdFile(TPsdFields{}, TBytes(5)), missing},
        {"count table cut short", PsdFile(with([](TPsdFields& f) { f.compression = 1; }), {0, 2, 0, 2}), missing},
        {"packed rows cut short", PsdFile(with([](TPsdFields& f) { f.compression = 1; }), {0, 2, 0, 2, 0, 2, 1, 1}),
         missing},
        {"rows far longer than their data",
         PsdFile(with([](TPsdFields& f) { f.compression = 1; f.width = 60000; f.height = 1000; f.channels = 1; f.mode = 1; }),
                 TBytes(2000, 0)),
         missing},
        {"rows far wider than the raw data",
         PsdFile(with([](TPsdFields& f) { f.mode = 2; f.channels = 1; f.width = 200000000; }), TBytes(100)), missing},
        {"zip compression", PsdFile(with([](TPsdFields& f) { f.compression = 2; }), TBytes(6)),
         "Cannot load image. The compression scheme is not supported for PSD files."},
        {"too large", PsdFile(with([](TPsdFields& f) { f.width = f.height = 30000; }), TBytes(6)),
         "Cannot load image. The PSD image is too large."},
        {"planes missing after the mode data", PsdFile(with([](TPsdFields& f) { f.modeData = TBytes(10); }), {}), missing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
    auto stream = StreamOf(lowerCase);
    EXPECT_TRUE(TPsdReader::CanLoad(*stream));
}
