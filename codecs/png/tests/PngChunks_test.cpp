#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngBlend.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngEditing.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngPixels.h"
#include "codecs/png/RowCodec.h"
#include "codecs/png/tests/PngTestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TBytes BigEndian(uint32_t value)
{
    TBytes bytes(4);
    WriteBigEndian32(bytes.data(), value);
    return bytes;
}

TEST(PngChunks, CrcOfTheEndChunk)
{
    EXPECT_EQ(ChunkCrc(MakeChunkKind("IEND"), nullptr, 0), 0xAE426082u);
}

TEST(PngChunks, GammaTables)
{
    TTestPng bright;
    bright.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("gAMA", BigEndian(100000)).ImageData({0, 128}).End().Bytes());
    EXPECT_EQ(bright.ReadGamma()[128], 186);
    EXPECT_EQ(bright.WriteGamma()[186], 128);
    EXPECT_EQ(GetPngPixel(bright, 0, 0), 186u * 0x010101);

    // Colour samples go through the same table (red 128, green 0, blue 255).
    TTestPng brightColour;
    brightColour.Load(
        TPngBuilder().Header(1, 1, 8, 2).Chunk("gAMA", BigEndian(100000)).ImageData({0, 128, 0, 255}).End().Bytes());
    EXPECT_EQ(GetPngPixel(brightColour, 0, 0), 186u | (255u << 16));

    TTestPng standard;
    standard.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("gAMA", BigEndian(45455)).ImageData({0, 1}).End().Bytes());
    for (int i = 0; i < 256; ++i)
        EXPECT_LE(std::abs(standard.ReadGamma()[i] - i), 1) << i;

    TTestPng zero;
    zero.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("gAMA", BigEndian(0)).ImageData({0, 1}).End().Bytes());
    EXPECT_EQ(zero.ReadGamma()[128], 128);

    // The ends of the range that is taken.
    TTestPng dark;
    dark.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("gAMA", BigEndian(16)).ImageData({0, 1}).End().Bytes());
    EXPECT_EQ(dark.ReadGamma()[254], 0);
    TTestPng light;
    light.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("gAMA", BigEndian(625000000)).ImageData({0, 1}).End().Bytes());
    EXPECT_EQ(light.ReadGamma()[1], 255);
}

TEST(PngChunks, AnInvalidGammaChunkIsIgnored)
{
    TBytes fiveBytes = BigEndian(100000);
    fiveBytes.push_back(0);
    const struct {
        const char* what;
        TBytes payload;
    } cases[] = {{"empty", {}},
                 {"3 bytes", {0x01, 0x86, 0xA0}},
                 {"5 bytes", fiveBytes},
                 {"value 0", BigEndian(0)},
                 // Outside libpng's range (0.00016 to 6250): black or white pictures, never meant.
                 {"value 1", BigEndian(1)},
                 {"value 15", BigEndian(15)},
                 {"value 625000001", BigEndian(625000001)},
                 {"value 0xFFFFFFFF", BigEndian(0xFFFFFFFF)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestPng png;
        png.Load(TPngBuilder().Header(1, 1, 8, 2).Chunk("gAMA", c.payload).ImageData({0, 128, 0, 255}).End().Bytes());
        EXPECT_EQ(GetPngPixel(png, 0, 0), 128u | (255u << 16));
        // Nor does a copy of it, written and read back.
        TTestPng copy;
        copy.CopyFrom(png);
        TTestPng reread;
        reread.Load(copy.Save());
        EXPECT_EQ(GetPngPixel(reread, 0, 0), 128u | (255u << 16));
    }
}

// A stored 128 is shown as 186 (0xBA) through a gAMA of 100000; a copy must not show 0xDD.
TEST(PngChunks, CopiesKeepTheGammaOfWhatTheyHold)
{
    const auto file = [](uint8_t colorType) {
        TPngBuilder builder;
        builder.Header(1, 1, 8, colorType).Chunk("gAMA", BigEndian(100000));
        if (colorType == 3)
            return builder.Chunk("PLTE", {128, 128, 128}).ImageData({0, 0}).End().Bytes();
        return builder.ImageData(colorType == 2 ? TBytes{0, 128, 128, 128} : TBytes{0, 128}).End().Bytes();
    };
    const auto savedAndReadBack = [](TTestPng& copy) {
        TTestPng reread;
        reread.Load(copy.Save());
        return GetPngPixel(reread, 0, 0);
    };
    const auto faded = [](TTestPng& copy) {
        FadePng(copy, 127);
        return GetPngPixel(copy, 0, 0);
    };
    const struct {
        const char* what;
        uint8_t colorType;
        std::function<uint32_t(TTestPng&)> pixelAfter;
    } cases[] = {
        {"RGB, saved and read back", 2, savedAndReadBack},
        {"palette, saved and read back", 3, savedAndReadBack},
        {"grey, saved and read back", 0, savedAndReadBack},
        {"grey, faded", 0, faded},
        {"palette, faded", 3, faded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestPng png;
        png.Load(file(c.colorType));
        ASSERT_EQ(GetPngPixel(png, 0, 0), 0xBABABAu);
        TTestPng copy;
        copy.CopyFrom(png);
        EXPECT_EQ(c.pixelAfter(copy), 0xBABABAu);
    }
}

TEST(PngChunks, PaletteTransparency)
{
    struct TCase {
        const char* what;
        TBytes alphas;
        TPngTransparency kind;
        uint32_t key;
    };
    const TBytes palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    const TCase cases[] = {
        {"one entry below 255 is a key even at 128", {255, 128}, trColorKey, 0},
        {"the key colour is the entry with alpha 0", {255, 0, 255}, trColorKey, 40u | 50u << 8 | 60u << 16},
        {"two entries below 255 blend", {0, 128}, trAlpha, 10u | 20u << 8 | 30u << 16},
        {"all opaque", {255, 255}, trAlpha, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTestPng png;
        png.Load(TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", palette).Chunk("tRNS", c.alphas).ImageData({0, 1}).End().Bytes());
        EXPECT_EQ(TransparencyKind(png), c.kind);
        EXPECT_EQ(KeyColor(png), c.key);
    }
}

TEST(PngChunks, KeyColoursMatchWhatTheStoreHolds)
{
    // A 16-bit RGB key is compared with the high bytes, as the store keeps them.
    TTestPng rgb16;
    rgb16.Load(TPngBuilder()
                   .Header(1, 1, 16, 2)
                   .Chunk("tRNS", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})
                   .ImageData({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})
                   .End()
                   .Bytes());
    EXPECT_EQ(KeyColor(rgb16), GetPngPixel(rgb16, 0, 0));
    // A 2-bit grey key of 3 is white.
    TTestPng grey2;
    grey2.Load(TPngBuilder().Header(4, 1, 2, 0).Chunk("tRNS", {0, 3}).ImageData({0, 0b00011011}).End().Bytes());
    EXPECT_EQ(KeyColor(grey2), GetPngPixel(grey2, 3, 0));
}

TEST(PngChunks, SetKeyColorOfAPaletteMakesThatEntryAloneTransparent)
{
    TTestPng png;
    png.Load(TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", {1, 1, 1, 2, 2, 2, 3, 3, 3}).ImageData({0, 0}).End().Bytes());
    auto& trns = static_cast<TChunktRNS&>(*png.ChunkItems().Insert(2, std::make_unique<TChunktRNS>(png)));
    trns.SetKeyColor(0x020202);
    EXPECT_EQ(trns.Payload(), (TBytes{255, 0}));
    EXPECT_EQ(TransparencyKind(png), trColorKey);
    EXPECT_EQ(KeyColor(png), 0x020202u);
    // A colour the palette lacks: the chunk stays no longer than the palette.
    trns.SetKeyColor(0x777777);
    EXPECT_EQ(trns.Payload(), (TBytes{255, 255, 0}));
}

TEST(PngChunks, PixelAccess)
{
    TTestPng palette;
    palette.Load(TPngBuilder().Header(2, 1, 4, 3).Chunk("PLTE", {255, 0, 0, 0, 0, 255}).ImageData({0, 0x10}).End().Bytes());
    EXPECT_EQ(GetPngPixel(palette, 0, 0), 0xFF0000u);  // blue, as 0x00BBGGRR
    EXPECT_EQ(GetPngPixel(palette, 1, 0), 0x0000FFu);
    EXPECT_EQ(GetPngPixel(palette, -1, 0), 0u);
    EXPECT_EQ(GetPngPixel(palette, 2, 0), 0u);
    // The nearest of the picture's own entries, never one beyond its palette.
    SetPngPixel(palette, 1, 0, 0x000000);
    EXPECT_EQ(GetPngPixel(palette, 1, 0), 0x0000FFu);
    SetPngPixel(palette, 1, 0, 0xF00000);
    EXPECT_EQ(GetPngPixel(palette, 1, 0), 0xFF0000u);
    SetPngPixel(palette, 5, 0, 0xF00000);  // outside: nothing

    TTestPng grey;
    grey.Load(TPngBuilder().Header(1, 1, 8, 0).ImageData({0, 200}).End().Bytes());
    EXPECT_EQ(GetPngPixel(grey, 0, 0), 200u * 0x010101);
    TTestPng mono;
    mono.Load(TPngBuilder().Header(1, 1, 1, 0).ImageData({0, 0x80}).End().Bytes());
    EXPECT_EQ(GetPngPixel(mono, 0, 0), 0xFFFFFFu);

    TTestPng rgb;
    rgb.Load(TPngBuilder().Header(1, 1, 8, 2).ImageData({0, 1, 2, 3}).End().Bytes());
    SetPngPixel(rgb, 0, 0, 0x332211);
    EXPECT_EQ(GetPngPixel(rgb, 0, 0), 0x332211u);
}

TEST(PngChunks, PaletteEntryOutOfRange)
{
    TTestPng png;
    png.Load(TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", {1, 2, 3}).ImageData({0, 5}).End().Bytes());
    EXPECT_THROW(GetPngPixel(png, 0, 0), EPngError);
    TTestPng quiet(true);
    quiet.Load(TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", {1, 2, 3}).ImageData({0, 5}).End().Bytes());
    EXPECT_EQ(GetPngPixel(quiet, 0, 0), 0u);
}

TEST(PngChunks, HeaderRules)
{
    TTestPng widest;
    EXPECT_NO_THROW(widest.Load(TPngBuilder().Header(65535, 1, 1, 0).ImageData({0}).End().Bytes()));
    TTestPng empty;
    EXPECT_FALSE(empty.HasHeader());
    EXPECT_THROW(TransparencyKind(empty), EPNGHeaderNotPresent);
    EXPECT_EQ(GetPngPixel(empty, 0, 0), 0u);
}

TEST(PngChunks, ListAndRegistry)
{
    TTestPng png;
    png.Load(ReadFileBytes(FixturePath("ct2_8_ancillary.png")));
    TPNGList& list = png.ChunkItems();
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(list.Count()), nullptr);
    auto* text = list.FindByClass<TChunktEXt>();
    auto removed = list.Remove(text);
    EXPECT_EQ(removed.get(), text);
    EXPECT_EQ(list.Remove(text), nullptr);
    // With the tEXt gone, asking for tEXt finds the zTXt.
    EXPECT_EQ(list.FindByClass<TChunktEXt>()->TypeName(), "zTXt");

    auto plain = StandardChunkRegistry().CreateChunkForType(png, MakeChunkKind("pHYs"));
    EXPECT_TRUE(plain->TypeName().empty());
    auto phys = SkinChunkRegistry().CreateChunkForType(png, MakeChunkKind("pHYs"));
    EXPECT_EQ(phys->TypeName(), "pHYs");
    EXPECT_EQ(StandardChunkRegistry().CreateChunkForType(png, MakeChunkKind("iend"))->TypeName(), "");
}

TEST(PngChunks, PhysicalSizeIsReadOnlyFromNineBytes)
{
    TTestPng nine(true);
    nine.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("pHYs", {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}).ImageData({0, 0}).End().Bytes());
    const auto* phys = nine.ChunkItems().FindByClass<TChunkpHYs>();
    EXPECT_EQ(phys->PixelsPerUnitX, 2835u);
    EXPECT_EQ(phys->UnitSpecifier, 1);
    TTestPng ten(true);
    ten.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("pHYs", Repeat(1, 10)).ImageData({0, 0}).End().Bytes());
    EXPECT_EQ(ten.ChunkItems().FindByClass<TChunkpHYs>()->PixelsPerUnitX, 0u);
    const TBytes written = ten.Save();
    TTestPng reread(true);
    reread.Load(written);
    EXPECT_EQ(reread.ChunkItems().FindByClass<TChunkpHYs>()->Payload(), Repeat(0, 9));
}

TEST(PngChunks, Geometry)
{
    EXPECT_EQ(PackedRowBytes(13, 0, 1), 2u);
    EXPECT_EQ(PackedRowBytes(13, 2, 16), 78u);
    EXPECT_EQ(PackedRowBytes(13, 4, 8), 26u);
    EXPECT_EQ(PackedRowBytes(13, 5, 8), 0u);
    EXPECT_EQ(RowGeometryOf(0, 16, 1).PixelBytes, 2u);
    EXPECT_EQ(RowGeometryOf(6, 16, 1).PixelBytes, 8u);
    TTestPng png;
    png.SetIdatChunkLimit(100);
    EXPECT_EQ(png.IdatChunkLimit(), 65535u);
    png.SetIdatChunkLimit(100000);
    EXPECT_EQ(png.IdatChunkLimit(), 100000u);
}

}  // namespace

namespace {

TEST(PngBlend, AlphaOverABackground)
{
    // One row: alpha 0, 255 and 128 of the colour (200, 100, 50) over grey 60.
    TTestPng png;
    png.Load(TPngBuilder().Header(3, 1, 8, 6).ImageData({0, 200, 100, 50, 0, 200, 100, 50, 255, 200, 100, 50, 128}).End().Bytes());
    std::vector<uint8_t> target(3 * 4, 60);
    BlendPngPixels(png, target.data(), 3, 1);
    EXPECT_EQ(target[0], 60);  // unchanged
    EXPECT_EQ(target[4], 50);  // blue of the image
    EXPECT_EQ(target[6], 200);
    EXPECT_EQ(target[8 + 2], (128 * 200 + 127 * 60 + 255) / 256);

    // Over black, alpha 128 gives ceil(128 * s / 256).
    std::vector<uint8_t> black(3 * 4, 0);
    BlendPngPixels(png, black.data(), 3, 1);
    EXPECT_EQ(black[8 + 2], 100);

    // A target twice as wide takes every pixel twice.
    std::vector<uint8_t> wide(6 * 4, 0);
    BlendPngPixels(png, wide.data(), 6, 1);
    EXPECT_EQ(wide[2 * 4 + 2], 200);
    EXPECT_EQ(wide[3 * 4 + 2], 200);
}

TEST(PngBlend, PaletteAlphaComesFromTheTransparencyChunk)
{
    TTestPng png;
    png.Load(TPngBuilder().Header(2, 1, 4, 3).Chunk("PLTE", {255, 0, 0, 0, 255, 0}).Chunk("tRNS", {0, 255}).ImageData({0, 0x01}).End().Bytes());
    std::vector<uint8_t> target(2 * 4, 9);
    BlendPngPixels(png, target.data(), 2, 1);
    EXPECT_EQ((std::vector<uint8_t>(target.begin(), target.begin() + 4)), (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_EQ(target[5], 255);
    EXPECT_EQ(target[6], 0);
}

}  // namespace

namespace {

std::vector<std::string> TypesOf(const TTestPng& png)
{
    std::vector<std::string> types;
    for (int i = 0; i < png.ChunkItems().Count(); ++i)
        types.emplace_back(png.ChunkItems().Item(i)->TypeName());
    return types;
}

TEST(PngEditing, ChunksGoToTheirStandardPlace)
{
    TTestPng png(true);
    png.Load(TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", {1, 2, 3}).ImageData({0, 0}).End().Bytes());
    EXPECT_NE(AddChunkOfClass<TChunktEXt>(png), nullptr);
    EXPECT_NE(AddChunkOfClass<TChunkgAMA>(png), nullptr);
    EXPECT_NE(AddChunkOfClass<TChunktRNS>(png), nullptr);
    EXPECT_EQ(AddChunkOfClass<TChunktRNS>(png), nullptr);  // only once
    EXPECT_EQ(AddChunkOfClass<TChunkIDAT>(png), nullptr);
    EXPECT_EQ(TypesOf(png), (std::vector<std::string>{"IHDR", "gAMA", "PLTE", "tRNS", "IDAT", "tEXt", "IEND"}));

    TTestPng empty(true);
    EXPECT_EQ(AddChunkOfClass<TChunktEXt>(empty), nullptr);
}

TEST(PngEditing, AddAlphaChannel)
{
    TTestPng rgb(true);
    rgb.Load(TPngBuilder().Header(2, 1, 8, 2).ImageData({0, 1, 2, 3, 4, 5, 6}).End().Bytes());
    AddAlphaChannel(rgb);
    EXPECT_EQ(rgb.HeaderChunk().ColorType, 6);
    EXPECT_EQ(rgb.HeaderChunk().AlphaPlane, (std::vector<uint8_t>{255, 255}));
    rgb.HeaderChunk().AlphaPlane[0] = 7;
    AddAlphaChannel(rgb);  // already has one: unchanged
    EXPECT_EQ(rgb.HeaderChunk().AlphaPlane[0], 7);

    TTestPng palette(true);
    palette.Load(TPngBuilder().Header(1, 1, 4, 3).Chunk("PLTE", {1, 2, 3}).ImageData({0, 0}).End().Bytes());
    AddAlphaChannel(palette);
    const auto* trns = palette.ChunkItems().FindByClass<TChunktRNS>();
    ASSERT_NE(trns, nullptr);
    EXPECT_EQ(trns->PayloadSize(), 16u);
    EXPECT_FALSE(trns->KeyIsBinary);
    EXPECT_EQ(TransparencyKind(palette), trAlpha);
}

TEST(PngEditing, ResizingKeepsTheTopLeftPart)
{
    TTestPng png(true);
    png.Load(ReadFileBytes(FixturePath("ct6_8.png")));
    const uint32_t before = GetPngPixel(png, 12, 10);
    const uint8_t alphaBefore = png.HeaderChunk().AlphaRow(10)[12];
    ResizePixelStore(png, 26, 12);
    EXPECT_EQ(png.HeaderChunk().Width, 26u);
    EXPECT_EQ(png.HeaderChunk().Height, 12u);
    EXPECT_EQ(GetPngPixel(png, 12, 10), before);
    EXPECT_EQ(png.HeaderChunk().AlphaRow(10)[12], alphaBefore);
    EXPECT_EQ(GetPngPixel(png, 20, 5), 0u);
    EXPECT_EQ(png.HeaderChunk().AlphaRow(5)[20], 255);
    EXPECT_EQ(GetPngPixel(png, 3, 11), 0u);
    ResizePixelStore(png, 0, 5);
    EXPECT_EQ(png.HeaderChunk().Width, 26u);
    // What was resized writes and reads back.
    TTestPng reread;
    reread.Load(png.Save());
    EXPECT_EQ(GetPngPixel(reread, 12, 10), before);
}

}  // namespace

namespace {

TEST(PngEditing, FadingHalvesTheOpacity)
{
    TTestPng rgba(true);
    rgba.Load(TPngBuilder().Header(3, 1, 8, 6).ImageData({0, 1, 2, 3, 255, 1, 2, 3, 128, 1, 2, 3, 0}).End().Bytes());
    FadePng(rgba, 127);
    EXPECT_EQ(rgba.HeaderChunk().AlphaPlane, (std::vector<uint8_t>{128, 64, 0}));

    // An RGB picture with a key: the key turns invisible, the rest half.
    TTestPng keyed(true);
    keyed.Load(KeyedRgbRow({0, 9, 0, 9, 0, 9}, {9, 9, 9, 1, 1, 1}));
    FadePng(keyed, 127);
    EXPECT_EQ(keyed.HeaderChunk().ColorType, 6);
    EXPECT_EQ(keyed.HeaderChunk().AlphaPlane, (std::vector<uint8_t>{0, 128}));

    // A palette picture with one transparent entry: that entry stays invisible, the rest at the level.
    TTestPng palette(true);
    palette.Load(TPngBuilder()
                     .Header(3, 1, 8, 3)
                     .Chunk("PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90})
                     .Chunk("tRNS", {255, 0})
                     .ImageData({0, 0, 1, 2})
                     .End()
                     .Bytes());
    FadePng(palette, 127);
    EXPECT_EQ(palette.HeaderChunk().ColorType, 6);
    EXPECT_EQ(palette.HeaderChunk().AlphaPlane, (std::vector<uint8_t>{127, 0, 127}));
    EXPECT_EQ(GetPngPixel(palette, 2, 0), 70u | 80u << 8 | 90u << 16);

    // Entries with their own alpha keep it, faded: a transparent background stays transparent.
    TTestPng alphaPalette(true);
    alphaPalette.Load(TPngBuilder()
                          .Header(2, 1, 8, 3)
                          .Chunk("PLTE", {10, 20, 30, 40, 50, 60})
                          .Chunk("tRNS", {0, 0})
                          .ImageData({0, 0, 1})
                          .End()
                          .Bytes());
    FadePng(alphaPalette, 127);
    EXPECT_EQ(alphaPalette.HeaderChunk().AlphaPlane, (std::vector<uint8_t>{0, 0}));
}

}  // namespace
