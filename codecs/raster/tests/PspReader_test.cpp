#include "codecs/raster/PspReader.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TPspReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TPspReader>(bytes);
}

void Put(TBytes& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

void Append(TBytes& bytes, const TBytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Version 5 files of one raster layer, built as the fixture script builds them.
struct TPspBuilder {
    std::uint16_t compression = 0;
    std::uint16_t depth = 8;
    std::uint32_t width = 2;
    std::uint32_t height = 1;

    static TBytes Block(std::uint16_t id, const TBytes& data)
    {
        TBytes block{'~', 'B', 'K', 0};
        Put(block, id, 2);
        Put(block, std::uint32_t(data.size()), 4);
        Append(block, data);
        return block;
    }
    static TBytes Chunk(const TBytes& data)
    {
        TBytes chunk;
        Put(chunk, std::uint32_t(data.size() + 4), 4);
        Append(chunk, data);
        return chunk;
    }
    static TBytes Channel(const TBytes& packed, std::uint32_t unpackedLength, std::uint16_t channelType)
    {
        TBytes info;
        Put(info, std::uint32_t(packed.size()), 4);
        Put(info, unpackedLength, 4);
        Put(info, 0, 2);
        Put(info, channelType, 2);
        TBytes data = Chunk(info);
        Append(data, packed);
        return Block(5, data);
    }
    static TBytes Layer(const std::vector<TBytes>& channels, std::uint8_t kind = 1)
    {
        TBytes info{0, 0};  // no name
        info.push_back(kind);
        info.resize(2 + 115, 0);
        TBytes data = Chunk(info);
        TBytes bitmapInfo;
        Put(bitmapInfo, 1, 2);
        Put(bitmapInfo, std::uint32_t(channels.size()), 2);
        Append(data, Chunk(bitmapInfo));
        for (const TBytes& channel : channels)
            Append(data, channel);
        return Block(4, data);
    }
    TBytes File(const std::vector<TBytes>& blocks) const
    {
        const char signature[] = "Paint Shop Pro Image File\n\x1a";
        TBytes file(signature, signature + sizeof signature - 1);
        file.resize(32, 0);
        Put(file, 5, 2);
        Put(file, 0, 2);
        TBytes attributes;
        Put(attributes, width, 4);
        Put(attributes, height, 4);
        const double resolution = 100;
        std::uint8_t raw[8];
        std::memcpy(raw, &resolution, 8);
        attributes.insert(attributes.end(), raw, raw + 8);
        attributes.push_back(2);  // per centimetre
        Put(attributes, compression, 2);
        Put(attributes, depth, 2);
        attributes.resize(42, 0);
        Append(file, Block(0, Chunk(attributes)));
        for (const TBytes& block : blocks)
            Append(file, block);
        return file;
    }
};

}  // namespace

TEST(PspReader, DecodesOurReferencePicturesToTheirSourcePixels)
{
    // Version 5 run length behind a vector layer, deflate with a transparency channel, version 3 raw
    // indexed with a palette block, 4-bit grey in padded rows.
    for (const char* name : {"psp_rgb_rle.psp", "psp_rgba_deflate.psp", "psp_palette_v3.psp", "psp_grey4.psp"}) {
        SCOPED_TRACE(name);
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(name)))->target, name);
    }
}

TEST(PspReader, DescribesTheImageFromItsAttributes)
{
    auto stream = StreamOf(ReadFileBytes(RasterFixture("psp_rgb_rle.psp")));
    EXPECT_TRUE(TPspReader::CanLoad(*stream));
    TColorManager converter;
    TImageProperties properties;
    ASSERT_TRUE(TPspReader(converter, properties).ReadImageProperties(*stream));
    EXPECT_EQ(properties.FormatVersion, 5u);
    EXPECT_EQ(properties.ColorModel, cmRGB);
    EXPECT_EQ(properties.PixelBits, 24);
    EXPECT_EQ(properties.Packing, icRLE);
    EXPECT_NEAR(properties.DpiX, 28.35 * 2.54, 0.01);
}

TEST(PspReader, PalettesBeyondTwoHundredFiftySixEntriesKeepTheFirst)
{
    TPspBuilder builder;
    TBytes count;
    Put(count, 300, 4);
    TBytes palette = TPspBuilder::Chunk(count);
    for (unsigned i = 0; i < 300; ++i)
        Append(palette, {std::uint8_t(i), 0, 7, 0});
    const TBytes file = builder.File({TPspBuilder::Block(2, palette),
                                      TPspBuilder::Block(3, TPspBuilder::Layer({TPspBuilder::Channel({5, 255}, 2, 0)}))});
    const auto loaded = Load(file);
    EXPECT_EQ(loaded->target.Palette().size(), 256u);
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(7, 0, 5));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(7, 0, 255));
}

TEST(PspReader, AFileWithoutLayersIsABlankPictureOfItsSize)
{
    TPspBuilder builder;
    builder.width = 3;
    builder.height = 2;
    const auto loaded = Load(builder.File({}));
    EXPECT_EQ(loaded->target.Width(), 3u);
    EXPECT_EQ(loaded->target.Height(), 2u);
}

TEST(PspReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected PSP image format.";
    const std::string missing = "Cannot load image. Image data in PSP file ends before the last row.";
    TPspBuilder rgb;
    rgb.depth = 24;
    auto layerOf = [](const std::vector<TBytes>& channels) {
        return TPspBuilder::Block(3, TPspBuilder::Layer(channels));
    };
    const TBytes red = TPspBuilder::Channel({1, 2}, 2, 1);
    const TBytes green = TPspBuilder::Channel({3, 4}, 2, 2);
    const TBytes blue = TPspBuilder::Channel({5, 6}, 2, 3);
    TPspBuilder jpeg = rgb;
    jpeg.compression = 3;
    TPspBuilder deflate;
    deflate.compression = 2;
    TPspBuilder sixteen;
    sixteen.depth = 16;
    TPspBuilder huge;
    huge.width = huge.height = 60000;
    TBytes badSignature = rgb.File({});
    badSignature[0] = 'Q';
    TBytes version2 = rgb.File({});
    version2[32] = 2;
    TBytes cutOff = rgb.File({layerOf({red, green, blue})});
    cutOff.resize(cutOff.size() - 20);
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"no signature", badSignature, invalid},
        {"version 2", version2, invalid},
        {"16 bits", sixteen.File({}), "Invalid color format in PSP file."},
        {"a colour plane missing", rgb.File({layerOf({red, blue})}), missing},
        {"raw data shorter than its plane", rgb.File({layerOf({red, green, TPspBuilder::Channel({5}, 2, 3)})}), missing},
        {"plane smaller than the picture", rgb.File({layerOf({red, green, TPspBuilder::Channel({5}, 1, 3)})}), invalid},
        {"plane far larger than the picture",
         rgb.File({layerOf({red, green, TPspBuilder::Channel({5, 6}, 0x7FFFFFFE, 3)})}), invalid},
        {"jpeg channels", jpeg.File({layerOf({red, green, blue})}),
         "Cannot load image. The compression scheme is not supported for PSP files."},
        {"deflate data cut short", deflate.File({layerOf({TPspBuilder::Channel({0x78, 0x9C}, 2, 0)})}), missing},
        {"channel blocks cut off", cutOff, missing},
        {"too large", huge.File({}), "Cannot load image. The PSP image is too large."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
}
