#include "codecs/raster/AutodeskReader.h"
#include "codecs/raster/CutReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLoadedPicture> LoadCut(const TBytes& bytes, std::optional<TBytes> paletteFile)
{
    auto loaded = std::make_unique<TLoadedPicture>();
    auto stream = StreamOf(bytes);
    TCutReader reader(loaded->converter, loaded->properties);
    reader.SetPaletteFile(std::move(paletteFile));
    reader.Load(*stream, loaded->target);
    return loaded;
}

std::string CutError(const TBytes& bytes, std::optional<TBytes> paletteFile = std::nullopt)
{
    try {
        LoadCut(bytes, std::move(paletteFile));
    } catch (const Exception& error) {
        return error.what();
    }
    return "";
}

// A palette file whose highest index is count - 1, entry i being (i, 2i, 3i) in 16-bit words.
TBytes PaletteFile(unsigned count)
{
    TBytes file(512, 0);
    file[12] = std::uint8_t(count - 1);
    file[13] = std::uint8_t((count - 1) >> 8);
    std::size_t position = 40;
    for (unsigned i = 0; i < count; ++i) {
        if (512 - position % 512 < 6)
            position += 512 - position % 512;
        if (position + 6 > file.size())
            file.resize(file.size() + 512, 0);
        for (unsigned c = 0; c < 3; ++c)
            file[position + 2 * c] = std::uint8_t(i * (c + 1));
        position += 6;
    }
    return file;
}

TBytes AutodeskFile(std::uint16_t width, std::uint16_t height, const TBytes& pixels, std::uint8_t bits = 8)
{
    TBytes file{0x19, 0x91, std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height),
                std::uint8_t(height >> 8), 0, 0, 0, 0, bits, 0};
    file.resize(32, 0);
    TBytes palette(768, 0);
    palette[3] = 63;  // entry 1: red 63
    palette[7] = 1;   // entry 2: green 1
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace

TEST(CutReader, DecodesOurReferencePicturesWithAndWithoutTheirPaletteFile)
{
    const TBytes picture = ReadFileBytes(RasterFixture("cut_palette.cut"));
    ExpectReferencePixels(LoadCut(picture, ReadFileBytes(RasterFixture("cut_palette.pal")))->target, "cut_palette.cut");
    ExpectReferencePixels(LoadCut(picture, std::nullopt)->target, "cut_grey.cut");
}

TEST(CutReader, PaletteFilesTakeEntriesUpToTheirHighestIndexAcrossBlocks)
{
    const TRasterPalette palette = LoadCUTPalette(PaletteFile(200));
    ASSERT_EQ(palette.size(), 200u);
    // Entry 78 is the first of the second block.
    EXPECT_EQ(palette[78], (TPaletteEntry{78, 156, 234}));
    EXPECT_EQ(palette[199], (TPaletteEntry{199, 398 & 0xFF, 597 & 0xFF}));
    // A highest index past 255 keeps the 256 entries a byte can reach.
    EXPECT_EQ(LoadCUTPalette(PaletteFile(300)).size(), 256u);
}

TEST(CutReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const TBytes picture = ReadFileBytes(RasterFixture("cut_palette.cut"));
    TBytes shortPalette = PaletteFile(200);
    shortPalette.resize(700);
    const std::string invalidPalette = "Cannot load image. Palette in CUT file is invalid.";
    EXPECT_EQ(CutError(TBytes(picture.begin(), picture.end() - 20)),
              "Cannot load image. Image data in CUT file ends before the last row.");
    EXPECT_EQ(CutError({0, 0, 5, 0, 0, 0, 1}), "Cannot load image. Invalid or unexpected CUT image format.");
    EXPECT_EQ(CutError({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 0}), "Cannot load image. The CUT image is too large.");
    EXPECT_EQ(CutError({0xE8, 0x03, 0xE8, 0x03, 0, 0, 1, 0, 0}),
              "Cannot load image. Image data in CUT file ends before the last row.");
    EXPECT_EQ(CutError(picture, TBytes(100)), invalidPalette);
    EXPECT_EQ(CutError(picture, shortPalette), invalidPalette);
    auto stream = StreamOf(picture);
    EXPECT_FALSE(TCutReader::CanLoad(*stream));
}

TEST(AutodeskReader, DecodesOurReferencePictureWithItsSixBitPalette)
{
    ExpectReferencePixels(LoadPicture<TAutodeskReader>(ReadFileBytes(RasterFixture("autodesk.cel")))->target,
                          "autodesk.cel");
    const auto loaded = LoadPicture<TAutodeskReader>(AutodeskFile(2, 1, {1, 2}));
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(252, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(0, 4, 0));
    auto stream = StreamOf(AutodeskFile(2, 1, {1, 2}));
    EXPECT_TRUE(TAutodeskReader::CanLoad(*stream));
}

TEST(AutodeskReader, RefusesBrokenFilesWithTheLibrarysError)
{
    TBytes otherIdentifier = AutodeskFile(2, 1, {1, 2});
    otherIdentifier[0] = 0x18;
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"another identifier", otherIdentifier, "Cannot load image. Invalid or unexpected Autodesk image format."},
        {"no width", AutodeskFile(0, 1, {}), "Cannot load image. Invalid or unexpected Autodesk image format."},
        {"16 bits", AutodeskFile(2, 1, {1, 2, 3, 4}, 16), "Invalid color format in Autodesk file."},
        {"rows cut short", AutodeskFile(2, 2, {1, 2, 3}), "Cannot load image. Image data in Autodesk file ends before the last row."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadPictureError<TAutodeskReader>(c.file), c.error);
    }
}
