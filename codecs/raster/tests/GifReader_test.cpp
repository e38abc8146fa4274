#include "codecs/raster/GifReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TGifReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TGifReader>(bytes);
}

void PutWord(TBytes& bytes, std::uint16_t value)
{
    bytes.push_back(std::uint8_t(value));
    bytes.push_back(std::uint8_t(value >> 8));
}

// LZW codes of 3 bits, least significant bit first, for pixels of 2-bit indices: a Clear code before
// every second pixel keeps the table from widening the codes.
TBytes PackTwoBitPixels(const TBytes& pixels)
{
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(pixels[i]);
    }
    codes.push_back(5);
    TBytes packed;
    unsigned accumulator = 0, held = 0;
    for (unsigned code : codes) {
        accumulator |= code << held;
        held += 3;
        while (held >= 8) {
            packed.push_back(std::uint8_t(accumulator));
            accumulator >>= 8;
            held -= 8;
        }
    }
    if (held)
        packed.push_back(std::uint8_t(accumulator));
    return packed;
}

struct TGifFields {
    std::uint16_t screenWidth = 3;
    std::uint16_t screenHeight = 2;
    std::uint16_t width = 3;
    std::uint16_t height = 2;
    bool interlaced = false;
    TBytes extensions;  // between the global table and the image
    std::uint8_t minCodeSize = 2;
};

// A GIF with a global table of four colours (index i: red 10 * i) and the pixels given.
TBytes GifFile(const TGifFields& f, const TBytes& pixels)
{
    TBytes file{'G', 'I', 'F', '8', '9', 'a'};
    PutWord(file, f.screenWidth);
    PutWord(file, f.screenHeight);
    file.insert(file.end(), {0x81, 0, 0});
    for (std::uint8_t i = 0; i < 4; ++i)
        file.insert(file.end(), {std::uint8_t(10 * i), 0, 0});
    file.insert(file.end(), f.extensions.begin(), f.extensions.end());
    file.push_back(0x2C);
    PutWord(file, 0);
    PutWord(file, 0);
    PutWord(file, f.width);
    PutWord(file, f.height);
    file.push_back(f.interlaced ? 0x40 : 0);
    file.push_back(f.minCodeSize);
    const TBytes packed = PackTwoBitPixels(pixels);
    for (std::size_t i = 0; i < packed.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - i);
        file.push_back(std::uint8_t(n));
        file.insert(file.end(), packed.begin() + std::ptrdiff_t(i), packed.begin() + std::ptrdiff_t(i + n));
    }
    file.insert(file.end(), {0, 0x3B});
    return file;
}

}  // namespace

TEST(GifReader, DecodesTheReferencePicturesToThePixelsThatPilReads)
{
    // Interlaced rows, the first frame of an animation, a transparent colour shown opaque, a local
    // table instead of the global one, the signature in lower case.
    for (const char* name : {"gif_plain.gif", "gif_interlaced.gif", "gif_animated.gif", "gif_transparent.gif",
                             "gif_local16.gif", "gif_lowercase.gif"}) {
        SCOPED_TRACE(name);
        const auto loaded = Load(ReadFileBytes(RasterFixture(name)));
        EXPECT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits8);
        ExpectReferencePixels(loaded->target, name);
    }
}

TEST(GifReader, DescribesTheFirstImage)
{
    auto stream = StreamOf(ReadFileBytes(RasterFixture("gif_local16.gif")));
    EXPECT_TRUE(TGifReader::CanLoad(*stream));
    TColorManager converter;
    TImageProperties properties;
    ASSERT_TRUE(TGifReader(converter, properties).ReadImageProperties(*stream));
    EXPECT_EQ(properties.FormatVersion, 87u);
    EXPECT_TRUE(properties.HasLocalPalette);
    EXPECT_EQ(properties.SampleBits, 4);
    EXPECT_EQ(properties.PixelBits, 4);
    EXPECT_EQ(properties.PixelWidth, 11u);
    EXPECT_EQ(properties.PixelHeight, 5u);
    EXPECT_EQ(Load(ReadFileBytes(RasterFixture("gif_local16.gif")))->target.Palette().size(), 16u);

    stream = StreamOf(ReadFileBytes(RasterFixture("gif_lowercase.gif")));
    EXPECT_TRUE(TGifReader::CanLoad(*stream));
}

TEST(GifReader, InterlacedRowsTakeTheirFourPasses)
{
    TGifFields fields;
    fields.width = fields.screenWidth = 1;
    fields.height = fields.screenHeight = 9;
    fields.interlaced = true;
    // Stored order: rows 0, 8 | 4 | 2, 6 | 1, 3, 5, 7; each row's index tells its pass.
    const auto loaded = Load(GifFile(fields, {0, 0, 1, 2, 2, 3, 3, 3, 3}));
    const unsigned expected[] = {0, 3, 2, 3, 1, 3, 2, 3, 0};
    for (std::uint32_t y = 0; y < 9; ++y)
        EXPECT_EQ(loaded->target.Index(0, y), expected[y]) << y;
}

TEST(GifReader, AnImageOfWidthZeroTakesTheScreenWidthAndExtensionsArePassedOver)
{
    TGifFields fields;
    fields.width = 0;
    // A graphic control block with a transparent index, a comment and an application block.
    fields.extensions = {0x21, 0xF9, 4, 1, 0, 0, 2, 0, 0x21, 0xFE, 3, 'a', ',', ';', 0,
                         0x21, 0xFF, 2, 'x', 'y', 1, 0x2C, 0};
    const auto loaded = Load(GifFile(fields, {1, 2, 3, 3, 2, 1}));
    ASSERT_EQ(loaded->target.Width(), 3u);
    EXPECT_EQ(loaded->target.Pixel(2, 0), RasterRGB(30, 0, 0));
    EXPECT_EQ(loaded->target.Pixel(2, 1), RasterRGB(10, 0, 0));
    EXPECT_FALSE(loaded->target.Transparent());
}

TEST(GifReader, ATrailerBeforeAnyImageLeavesAnEmptyBitmapWithTheGlobalPalette)
{
    TBytes file = GifFile(TGifFields{}, {0, 1, 2, 3, 0, 1});
    const TBytes trailerFirst(file.begin(), file.begin() + 25);
    TBytes bytes = trailerFirst;
    bytes.push_back(0x3B);
    bytes.resize(40, 0);
    const auto loaded = Load(bytes);
    EXPECT_EQ(loaded->target.Width(), 0u);
    EXPECT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits8);
    EXPECT_EQ(loaded->target.Palette().size(), 4u);
}

TEST(GifReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected GIF image format.";
    const std::string missing = "Cannot load image. Image data in GIF file ends before the last row.";
    const TBytes good = GifFile(TGifFields{}, {0, 1, 2, 3, 0, 1});
    auto changed = [&](std::size_t offset, std::uint8_t value) {
        TBytes bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    TGifFields huge;
    huge.width = huge.height = 60000;
    TGifFields zero;
    zero.width = zero.screenWidth = 0;
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"no signature", changed(0, 'J'), invalid},
        {"version not digits", changed(3, 'x'), invalid},
        {"no image and no trailer", TBytes(good.begin(), good.begin() + 25), missing},
        {"pixels cut short", GifFile(TGifFields{}, {0, 1, 2}), missing},
        {"image data cut off", TBytes(good.begin(), good.begin() + 37), missing},
        {"codes the table cannot have", [&] {
             TBytes bytes(good.begin(), good.begin() + 36);
             bytes.push_back(200);
             bytes.insert(bytes.end(), 200, 0xFF);
             bytes.insert(bytes.end(), {0, 0x3B});
             return bytes;
         }(), missing},
        {"no width anywhere", GifFile(zero, {}), invalid},
        {"too large", GifFile(huge, {0, 1}), "Cannot load image. The GIF image is too large."},
        {"descriptor cut off", TBytes(good.begin(), good.begin() + 30), "Cannot load image. Invalid or unexpected GIF image format."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file).substr(0, c.error.size()), c.error);
    }
}
