#include "codecs/raster/PngReader.h"

#include "codecs/raster/MemoryRasterTarget.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

struct TLoaded {
    TMemoryRasterTarget target;
    TImageProperties properties;
    TColorManager converter;
};

std::unique_ptr<TLoaded> Load(const TBytes& bytes)
{
    auto loaded = std::make_unique<TLoaded>();
    auto stream = StreamOf(bytes);
    TPngReader reader(loaded->converter, loaded->properties);
    reader.Load(*stream, loaded->target);
    return loaded;
}

std::string LoadError(const TBytes& bytes)
{
    try {
        Load(bytes);
    } catch (const Exception& error) {
        return error.what();
    }
    return "";
}

// Rows of an 8-bit RGB picture, each with filter byte 0.
TBytes RgbRows(std::uint32_t width, std::uint32_t height, std::uint8_t seed = 0)
{
    TBytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (std::uint32_t x = 0; x < width * 3; ++x)
            rows.push_back(std::uint8_t(seed + x * 11 + y * 7));
    }
    return rows;
}

TBytes SimpleRgb(const std::function<void(TPngFileBuilder&)>& beforeData = {})
{
    TPngFileBuilder png;
    png.Header(4, 3, 8, 2);
    if (beforeData)
        beforeData(png);
    return png.ImageData(RgbRows(4, 3)).End().Bytes();
}

TBytes BigEndian16(std::initializer_list<int> values)
{
    TBytes out;
    for (int v : values) {
        out.push_back(std::uint8_t(v >> 8));
        out.push_back(std::uint8_t(v));
    }
    return out;
}

}  // namespace

TEST(PngReader, DecodesTheReferenceFilesAsPilDoes)
{
    const auto cases = PngFixtureCases();
    ASSERT_FALSE(cases.empty());
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        const auto loaded = Load(ReadFileBytes(PngFixturePath(name + ".png")));
        const TBytes rgba = ReadFileBytes(PngFixturePath(name + ".rgba"));
        const TMemoryRasterTarget& t = loaded->target;
        ASSERT_EQ(std::size_t(t.Width()) * t.Height() * 4, rgba.size());
        const bool alpha = t.PixelFormat() == TRasterPixelFormat::Bits32;
        int worst = 0;
        for (std::uint32_t y = 0; y < t.Height(); ++y)
            for (std::uint32_t x = 0; x < t.Width(); ++x) {
                const std::uint8_t* expected = &rgba[(std::size_t(y) * t.Width() + x) * 4];
                const TRasterColor colour = t.Pixel(x, y);
                // 16-bit samples: PIL keeps the high byte, the reader scales by 255 / 65535.
                worst = std::max({worst, std::abs(int(colour & 0xFF) - expected[0]),
                                  std::abs(int((colour >> 8) & 0xFF) - expected[1]),
                                  std::abs(int((colour >> 16) & 0xFF) - expected[2])});
                if (alpha)
                    worst = std::max(worst, std::abs(int(t.Alpha(x, y)) - expected[3]));
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PngReader, TargetFormatsByColourType)
{
    struct TCase {
        const char* name;
        TRasterPixelFormat format;
        std::size_t paletteSize;
    };
    const TCase cases[] = {
        {"ct2_16", TRasterPixelFormat::Bits24, 0}, {"ct0_2", TRasterPixelFormat::Bits4, 16},
        {"ct4_8", TRasterPixelFormat::Bits8, 256}, {"ct6_8", TRasterPixelFormat::Bits32, 0},
        {"ct0_1", TRasterPixelFormat::Bits1, 2},   {"ct3_2", TRasterPixelFormat::Bits4, 16},
    };
    for (const TCase& c : cases) {
        const auto loaded = Load(ReadFileBytes(PngFixturePath(std::string(c.name) + ".png")));
        EXPECT_EQ(loaded->target.PixelFormat(), c.format) << c.name;
        EXPECT_EQ(loaded->target.Palette().size(), c.paletteSize) << c.name;
    }
}

TEST(PngReader, TransparentKeys)
{
    const auto rgb = Load(ReadFileBytes(PngFixturePath("ct2_8_ancillary.png")));
    EXPECT_TRUE(rgb->target.Transparent());
    EXPECT_EQ(rgb->target.TransparentColor(), RasterRGB(1, 2, 3));
    // A grey key is the colour the bitmap shows for that sample.
    const auto grey = Load(ReadFileBytes(PngFixturePath("ct0_8_trns_key.png")));
    EXPECT_EQ(grey->target.TransparentColor(), RasterRGB(7, 7, 7));
    const auto indexed = Load(ReadFileBytes(PngFixturePath("ct3_4_trns_key.png")));
    EXPECT_FALSE(indexed->target.Transparent());

    TPngFileBuilder png;
    png.Header(2, 1, 2, 0).Chunk("tRNS", BigEndian16({1})).ImageData({0, 0b01'10'0000}).End();
    const auto small = Load(png.Bytes());
    EXPECT_EQ(small->target.TransparentColor(), RasterRGB(85, 85, 85));
    EXPECT_EQ(small->target.Pixel(0, 0), RasterRGB(85, 85, 85));
    EXPECT_EQ(small->target.Pixel(1, 0), RasterRGB(170, 170, 170));
}

TEST(PngReader, PropertiesAndGamma)
{
    TImageProperties properties;
    TColorManager converter;
    TPngReader reader(converter, properties);
    auto plain = StreamOf(SimpleRgb());
    EXPECT_TRUE(reader.ReadImageProperties(*plain));
    EXPECT_EQ(properties.GammaOfFile, 1.0f);
    EXPECT_EQ(properties.PixelWidth, 4u);
    EXPECT_EQ(properties.ColorModel, cmRGB);
    EXPECT_EQ(properties.PixelBits, 24);
    EXPECT_EQ(properties.Packing, icDeflate);
    EXPECT_TRUE(properties.ImageFlags.Contains(ifBigEndian));

    const TBytes withGamma = SimpleRgb([](TPngFileBuilder& png) { png.Chunk("gAMA", {0, 0, 0xB1, 0x8F}); });
    auto gammaStream = StreamOf(withGamma);
    EXPECT_TRUE(reader.ReadImageProperties(*gammaStream));
    EXPECT_FLOAT_EQ(properties.GammaOfFile, 0.45455f);

    // gAMA 1.0: the rows go through a map of exponent 1 / 2.2.
    const TBytes linear = SimpleRgb([](TPngFileBuilder& png) { png.Chunk("gAMA", {0, 1, 0x86, 0xA0}); });
    const auto loaded = Load(linear);
    EXPECT_TRUE(loaded->properties.ImageFlags.Contains(ifUseGamma));
    const TBytes rows = RgbRows(4, 3);
    const std::uint8_t red = rows[1 + 3], green = rows[1 + 4], blue = rows[1 + 5];
    auto mapped = [](std::uint8_t v) { return int(std::nearbyint(std::pow(v / 255.0, 1 / 2.2) * 255)); };
    const TRasterColor pixel = loaded->target.Pixel(1, 0);
    EXPECT_EQ(int(pixel & 0xFF), mapped(red));
    EXPECT_EQ(int((pixel >> 8) & 0xFF), mapped(green));
    EXPECT_EQ(int((pixel >> 16) & 0xFF), mapped(blue));
}

TEST(PngReader, CanLoadNeedsMoreThanTheSignature)
{
    TBytes signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    auto exact = StreamOf(signature);
    EXPECT_FALSE(TPngReader::CanLoad(*exact));
    signature.push_back(0);
    auto more = StreamOf(signature);
    more->SetPosition(0);
    EXPECT_TRUE(TPngReader::CanLoad(*more));
    EXPECT_EQ(more->Position(), 0);
    auto other = StreamOf(TBytes(20, 'x'));
    EXPECT_FALSE(TPngReader::CanLoad(*other));
}

TEST(PngReader, ChunkNamesIgnoreCaseAndAncillaryChunksAreSkipped)
{
    TPngFileBuilder png;
    png.Header(4, 3, 8, 2).Chunk("PLTE", {1, 2, 3}).Chunk("tEXt", {'a', 0, 'b'});
    TBytes bytes = png.Bytes();
    bytes[bytes.size() - 1] ^= 0xFF;  // the text's CRC is never checked
    TPngFileBuilder rest;
    const TBytes rows = RgbRows(4, 3);
    const TBytes packed = Deflate(rows);
    rest.Chunk("Idat", TBytes(packed.begin(), packed.begin() + 5)).Chunk("IDAT", {})
        .Chunk("IDAT", TBytes(packed.begin() + 5, packed.end())).Chunk("iend", {});
    bytes.insert(bytes.end(), rest.Bytes().begin() + 8, rest.Bytes().end());
    const auto loaded = Load(bytes);
    EXPECT_EQ(loaded->target.Pixel(3, 2), RasterRGB(rows[2 * 13 + 1 + 9], rows[2 * 13 + 1 + 10], rows[2 * 13 + 1 + 11]));
}

TEST(PngReader, Failures)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected PNG image format.";
    auto rgbWith = [](const std::function<void(TPngFileBuilder&)>& middle) { return SimpleRgb(middle); };
    TBytes badCrc = SimpleRgb();
    badCrc[8 + 8 + 13] ^= 1;  // the IHDR's CRC

    struct TCase {
        const char* name;
        TBytes bytes;
        std::string expected;
    };
    TBytes noSignature = SimpleRgb();
    noSignature[1] = 'X';
    const TCase cases[] = {
        {"no signature", noSignature, invalid},
        {"IHDR not first", TPngFileBuilder().Chunk("tEXt", {'a', 0}).Header(1, 1, 8, 2).End().Bytes(), invalid},
        {"width 0", TPngFileBuilder().Header(0, 1, 8, 2).ImageData({0}).End().Bytes(), invalid},
        {"compression method", TPngFileBuilder().Header(1, 1, 8, 2, 0, 1).ImageData({0, 1, 2, 3}).End().Bytes(),
         "Cannot load image. The compression scheme is not supported for PNG files."},
        {"IHDR CRC", badCrc, "Cannot load image. CRC error found in PNG file."},
        {"PLTE length", rgbWith([](TPngFileBuilder& p) { p.Chunk("PLTE", {1, 2, 3, 4}); }),
         "Cannot load image. Palette in PNG file is invalid."},
        {"colour type 5", TPngFileBuilder().Header(1, 1, 8, 5).ImageData({0, 1}).End().Bytes(),
         "Invalid color format in PNG file."},
        {"grey of 32 bits with a key", TPngFileBuilder().Header(1, 1, 32, 0).Chunk("tRNS", {0, 1}).ImageData({0, 1}).End().Bytes(),
         "Invalid color format in PNG file."},
        {"RGB of 4 bits", TPngFileBuilder().Header(1, 1, 4, 2).ImageData({0, 1, 2}).End().Bytes(),
         "Invalid color format in PNG file."},
        {"corrupt deflate data", TPngFileBuilder().Header(4, 3, 8, 2).Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF}).End().Bytes(),
         "Cannot load image. Compression error found in PNG file."},
        {"deflate stream ends before the rows", TPngFileBuilder().Header(4, 3, 8, 2).ImageData(RgbRows(4, 2)).End().Bytes(),
         "Cannot load image. Image data in PNG file ends before the last row."},
        {"deflate stream ends in the middle of the data",
         TPngFileBuilder().Header(4, 3, 8, 2).Chunk("IDAT", [] {
             TBytes packed = Deflate(RgbRows(4, 2));
             const TBytes more = Deflate(RgbRows(4, 1));
             packed.insert(packed.end(), more.begin(), more.end());
             return packed;
         }()).End().Bytes(),
         "Cannot load image. Extra compressed data found in PNG file."},
        {"image data ends early", [] {
             const TBytes packed = Deflate(RgbRows(4, 3));
             return TPngFileBuilder().Header(4, 3, 8, 2).Chunk("IDAT", TBytes(packed.begin(), packed.begin() + 12)).End().Bytes();
         }(),
         "Cannot load image. Image data in PNG file ends before the last row."},
        {"no image data", TPngFileBuilder().Header(4, 3, 8, 2).End().Bytes(),
         "Cannot load image. Image data in PNG file ends before the last row."},
        {"unknown critical chunk", rgbWith([](TPngFileBuilder& p) { p.Chunk("ABCD", {}); }),
         "Cannot load PNG image. Unexpected but critical chunk detected."},
        {"4 GiB header", TPngFileBuilder().Header(0x10000, 0x10000, 8, 6).ImageData({0}).End().Bytes(),
         "Cannot load image. The PNG image is too large."},
        {"row size beyond 32 bits", TPngFileBuilder().Header(0x7FFFFFFF, 1, 16, 6).ImageData({0}).End().Bytes(),
         "Cannot load image. The PNG image is too large."},
        {"chunk longer than the file", [] {
             TBytes bytes = TPngFileBuilder().Header(4, 3, 8, 2).Chunk("IDAT", {1, 2, 3}).End().Bytes();
             bytes[33] = 0x7F;  // the IDAT's length
             return bytes;
         }(),
         "Cannot load image. Invalid or unexpected PNG image format."},
        {"truncated file", [] {
             TBytes bytes = SimpleRgb();
             bytes.resize(bytes.size() - 20);
             return bytes;
         }(),
         "Cannot load image. Invalid or unexpected PNG image format."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LoadError(c.bytes), c.expected) << c.name;
}

TEST(PngReader, ShortAncillaryBodiesAreIgnored)
{
    // Bodies shorter than their colour type needs: nothing is read beyond them (ASan watches).
    for (const char* type : {"gAMA", "bKGD", "tRNS"}) {
        const TBytes bytes = SimpleRgb([&](TPngFileBuilder& png) { png.Chunk(type, {1}); });
        const auto loaded = Load(bytes);
        EXPECT_FALSE(loaded->target.Transparent()) << type;
        EXPECT_FALSE(loaded->properties.ImageFlags.Contains(ifUseGamma)) << type;
    }
}

TEST(PngReader, StrayImageDataAfterThePictureIsSkipped)
{
    const auto loaded = Load(ReadFileBytes(PngFixturePath("ct2_8_late_idat.png")));
    const TBytes rgba = ReadFileBytes(PngFixturePath("ct2_8_late_idat.rgba"));
    EXPECT_EQ(loaded->target.Pixel(7, 7), RasterRGB(rgba[63 * 4], rgba[63 * 4 + 1], rgba[63 * 4 + 2]));
}

TEST(PngReader, ReportsProgressPerRow)
{
    const TBytes bytes = SimpleRgb();
    TMemoryRasterTarget target;
    std::vector<std::pair<TRasterProgressStage, int>> events;
    std::vector<String> texts;
    target.OnProgress = [&](TRasterProgressStage stage, std::uint8_t percent, const TRasterRect&, const String& text) {
        events.emplace_back(stage, percent);
        if (!text.empty())
            texts.push_back(text);
    };
    TImageProperties properties;
    TColorManager converter;
    auto stream = StreamOf(bytes);
    TPngReader(converter, properties).Load(*stream, target);
    EXPECT_EQ(texts, (std::vector<String>{L"Preparing...", L"Transfering..."}));
    std::vector<int> running;
    for (const auto& [stage, percent] : events)
        if (stage == TRasterProgressStage::Running)
            running.push_back(percent);
    EXPECT_EQ(running, (std::vector<int>{0, 33, 66}));
    EXPECT_EQ(events.back().first, TRasterProgressStage::Ending);
}
