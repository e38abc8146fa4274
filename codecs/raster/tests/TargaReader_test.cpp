#include "codecs/raster/TargaReader.h"

#include "codecs/raster/MemoryRasterTarget.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/ReferencePictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::unique_ptr<TLoadedPicture> Load(const TBytes& bytes)
{
    return LoadPicture<TTargaReader>(bytes);
}

std::string LoadError(const TBytes& bytes)
{
    return LoadPictureError<TTargaReader>(bytes);
}

struct TFields {
    std::uint8_t mapType = 0;
    std::uint8_t imageType = 2;
    std::uint16_t firstEntry = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t mapEntryBits = 0;
    std::uint16_t width = 2;
    std::uint16_t height = 2;
    std::uint8_t depth = 24;
    std::uint8_t descriptor = 0x20;
};

TBytes TargaFile(const TFields& f, const TBytes& map, const TBytes& data, const TBytes& id = {})
{
    TBytes file{std::uint8_t(id.size()), f.mapType, f.imageType, std::uint8_t(f.firstEntry), std::uint8_t(f.firstEntry >> 8),
                std::uint8_t(f.mapLength), std::uint8_t(f.mapLength >> 8), f.mapEntryBits, 0, 0, 0, 0,
                std::uint8_t(f.width), std::uint8_t(f.width >> 8), std::uint8_t(f.height), std::uint8_t(f.height >> 8),
                f.depth, f.descriptor};
    file.insert(file.end(), id.begin(), id.end());
    file.insert(file.end(), map.begin(), map.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace

TEST(TargaReader, DecodesTheReferencePicturesToThePixelsThatPilReads)
{
    for (const char* name : {"tga_rgb_rle", "tga_rgb_top", "tga_rgba_rle", "tga_grey", "tga_palette_rle",
                             "tga_magick_rle", "tga_magick_palette"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(name) + ".tga";
        ExpectReferencePixels(Load(ReadFileBytes(RasterFixture(file)))->target, file);
    }
}

TEST(TargaReader, FifteenAndSixteenBitFilesLoadAsFifteenBitBitmaps)
{
    for (std::uint8_t depth : {15, 16}) {
        TFields fields;
        fields.depth = depth;
        fields.width = 2;
        fields.height = 1;
        const auto loaded = Load(TargaFile(fields, {}, {0x1F, 0x00, 0xE0, 0x83}));
        ASSERT_EQ(loaded->target.PixelFormat(), TRasterPixelFormat::Bits15);
        const std::uint8_t* row = loaded->target.ScanLine(0);
        EXPECT_EQ(std::memcmp(row, "\x1F\x00\xE0\x83", 4), 0);
        EXPECT_EQ(loaded->properties.SampleBits, 5);
    }
}

TEST(TargaReader, StoredOrderFollowsTheDescriptor)
{
    struct TCase {
        std::uint8_t descriptor;
        TBytes expectedTopRow;  // grey values, left to right
    };
    // Stored rows: 1 2 / 3 4.
    for (const TCase& c : {TCase{0x20, {1, 2}}, TCase{0x00, {3, 4}}, TCase{0x30, {2, 1}}, TCase{0x10, {4, 3}}}) {
        SCOPED_TRACE(int(c.descriptor));
        TFields fields;
        fields.imageType = 3;
        fields.depth = 8;
        fields.descriptor = c.descriptor;
        const auto loaded = Load(TargaFile(fields, {}, {1, 2, 3, 4}));
        EXPECT_EQ(loaded->target.Index(0, 0), c.expectedTopRow[0]);
        EXPECT_EQ(loaded->target.Index(1, 0), c.expectedTopRow[1]);
    }
}

TEST(TargaReader, ColourMapsStartAtTheirFirstEntry)
{
    TFields fields;
    fields.mapType = 1;
    fields.imageType = 1;
    fields.firstEntry = 5;
    fields.mapLength = 2;
    fields.mapEntryBits = 24;
    fields.depth = 8;
    fields.height = 1;
    const auto loaded = Load(TargaFile(fields, {10, 20, 30, 40, 50, 60}, {6, 5}));
    EXPECT_EQ(loaded->target.Pixel(0, 0), RasterRGB(60, 50, 40));
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(30, 20, 10));
}

TEST(TargaReader, SixteenBitMapsOfMoreThan256EntriesKeepTheReachableOnes)
{
    TFields fields;
    fields.mapType = 1;
    fields.imageType = 9;
    fields.mapLength = 300;
    fields.mapEntryBits = 16;
    fields.depth = 8;
    fields.height = 1;
    TBytes map(600, 0);
    map[255 * 2] = 0x1F;  // entry 255: pure blue
    const auto loaded = Load(TargaFile(fields, map, {0x81, 255}));
    EXPECT_EQ(loaded->target.Palette().size(), 256u);
    EXPECT_EQ(loaded->target.Pixel(1, 0), RasterRGB(0, 0, 0xF8));
}

TEST(TargaReader, GreyAndTrueColourFilesSkipAMap)
{
    for (std::uint8_t type : {3, 2}) {
        TFields fields;
        fields.mapType = 1;
        fields.imageType = type;
        fields.mapLength = 2;
        fields.mapEntryBits = 24;
        fields.depth = type == 3 ? 8 : 24;
        fields.width = 1;
        fields.height = 1;
        const TBytes pixel = type == 3 ? TBytes{7} : TBytes{1, 2, 3};
        const auto loaded = Load(TargaFile(fields, TBytes(6, 0xEE), pixel, {'i', 'd'}));
        EXPECT_EQ(loaded->target.Pixel(0, 0), type == 3 ? RasterRGB(7, 7, 7) : RasterRGB(3, 2, 1));
    }
}

TEST(TargaReader, RunLengthPacketsMayRunOnIntoTheNextRow)
{
    TFields fields;
    fields.imageType = 11;
    fields.depth = 8;
    fields.width = 3;
    fields.height = 2;
    const auto loaded = Load(TargaFile(fields, {}, {0x83, 9, 0x01, 4, 5}));
    EXPECT_EQ(loaded->target.Index(0, 0), 9u);
    EXPECT_EQ(loaded->target.Index(0, 1), 9u);
    EXPECT_EQ(loaded->target.Index(1, 1), 4u);
    EXPECT_EQ(loaded->target.Index(2, 1), 5u);
}

TEST(TargaReader, RefusesBrokenFilesWithTheLibrarysError)
{
    const std::string invalid = "Cannot load image. Invalid or unexpected Targa image format.";
    const std::string missing = "Cannot load image. Image data in Targa file ends before the last row.";
    const std::string large = "Cannot load image. The Targa image is too large.";
    auto with = [](auto change) {
        TFields fields;
        change(fields);
        return fields;
    };
    struct TCase {
        const char* name;
        TBytes file;
        std::string error;
    };
    const TCase cases[] = {
        {"no image data (type 0)", TargaFile(with([](TFields& f) { f.imageType = 0; }), {}, TBytes(12)), invalid},
        {"unknown type", TargaFile(with([](TFields& f) { f.imageType = 5; }), {}, TBytes(12)), invalid},
        {"map type 2", TargaFile(with([](TFields& f) { f.mapType = 2; }), {}, TBytes(12)), invalid},
        {"mapped without a map",
         TargaFile(with([](TFields& f) { f.imageType = 1; f.depth = 8; }), {}, TBytes(4)), invalid},
        {"mapped 16-bit pixels",
         TargaFile(with([](TFields& f) { f.imageType = 1; f.mapType = 1; f.mapLength = 1; f.mapEntryBits = 24; f.depth = 16; }),
                   TBytes(3), TBytes(8)),
         invalid},
        {"grey 16-bit", TargaFile(with([](TFields& f) { f.imageType = 3; f.depth = 16; }), {}, TBytes(8)), invalid},
        {"depth 7", TargaFile(with([](TFields& f) { f.depth = 7; }), {}, TBytes(12)), invalid},
        {"no width", TargaFile(with([](TFields& f) { f.width = 0; }), {}, TBytes(12)), invalid},
        {"rows cut short", TargaFile(TFields{}, {}, TBytes(11)), missing},
        {"packets cut short", TargaFile(with([](TFields& f) { f.imageType = 10; }), {}, {0x81, 1, 2, 3, 0x00}), missing},
        {"too large", TargaFile(with([](TFields& f) { f.width = f.height = 65535; f.depth = 32; f.imageType = 10; }), {},
                                TBytes(4096)),
         large},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadError(c.file), c.error);
    }
    // A file shorter than its header raises the stream's read error.
    EXPECT_THROW(Load(TBytes(10)), Exception);
}

TEST(TargaReader, CanLoadChecksTheHeaderAndKeepsThePosition)
{
    TFields fields;
    fields.mapEntryBits = 24;
    auto stream = StreamOf(TargaFile(fields, {}, TBytes(12)));
    EXPECT_TRUE(TTargaReader::CanLoad(*stream));
    EXPECT_EQ(stream->Position(), 0);
    // Entry size 0 in a file without a map: refused here, loaded by Load.
    fields.mapEntryBits = 0;
    EXPECT_FALSE(TTargaReader::CanLoad(*StreamOf(TargaFile(fields, {}, TBytes(12)))));
    EXPECT_NO_THROW(Load(TargaFile(fields, {}, TBytes(12))));
}

TEST(TargaWriter, WritesRunLengthFilesTopRowFirstThatReadBack)
{
    struct TCase {
        std::uint32_t bytesPerPixel;
        std::uint8_t imageType;
        std::size_t mapBytes;
    };
    for (const TCase& c : {TCase{1, 9, 768}, TCase{2, 10, 0}, TCase{3, 10, 0}, TCase{4, 10, 0}}) {
        SCOPED_TRACE(c.bytesPerPixel);
        const std::uint32_t width = 5, height = 3;
        TBytes pixels(width * height * c.bytesPerPixel);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t(i < 6 ? 0x42 : i * 7);
        TTargaSource source;
        source.width = width;
        source.height = height;
        source.bytesPerPixel = c.bytesPerPixel;
        for (int i = 0; i < 256; ++i)
            source.palette.push_back(TPaletteEntry{std::uint8_t(i), std::uint8_t(255 - i), 9});
        source.row = [&](std::uint32_t y) { return &pixels[y * width * c.bytesPerPixel]; };
        TMemoryStream stream;
        WriteTarga(stream, source);
        TBytes file(std::size_t(stream.Size()));
        stream.SetPosition(0);
        stream.ReadBuffer(file.data(), std::int64_t(file.size()));
        EXPECT_EQ(file[2], c.imageType);
        EXPECT_EQ(file[17], 0x20);
        EXPECT_EQ(file[1], c.mapBytes ? 1 : 0);
        const auto loaded = Load(file);
        if (c.mapBytes) {
            EXPECT_EQ(loaded->target.Palette()[3], (TPaletteEntry{3, 252, 9}));
        }
        for (std::uint32_t y = 0; y < height; ++y)
            EXPECT_EQ(std::memcmp(loaded->target.ScanLine(y), &pixels[y * width * c.bytesPerPixel],
                                  width * c.bytesPerPixel),
                      0);
    }
}

TEST(TargaWriter, AnEmptyPictureWritesNothing)
{
    TTargaSource source;
    source.bytesPerPixel = 3;
    TMemoryStream stream;
    WriteTarga(stream, source);
    EXPECT_EQ(stream.Size(), 0);
}
