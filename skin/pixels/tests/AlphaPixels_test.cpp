#include "skin/pixels/AlphaPixels.h"

#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AlphaPixels;

TEST(AlphaPixels, BlendFormulas)
{
    struct Case { const char* name; std::uint32_t source, target; TBlendFormula formula; std::uint32_t expected; } cases[] = {
        {"transparent source leaves the target", 0x00FF0000u, 0x80123456u, TBlendFormula::Mmx, 0x80123456u},
        {"opaque source replaces it, alpha included", 0xFF0000FFu, 0x80123456u, TBlendFormula::Mmx, 0xFF0000FFu},
        // half red over black with target alpha 200: red 127, alpha (128*128 + 128*200) >> 8
        {"mmx blends all four bytes", 0x80FF0000u, 0xC8000000u, TBlendFormula::Mmx, 0xA47F0000u},
        {"plain blends colour and makes it opaque", 0x80FF0000u, 0xC8000000u, TBlendFormula::Plain, 0xFF7F0000u},
        {"plain weights the target by 255 - a", 0x80000000u, 0x000000FFu, TBlendFormula::Plain, 0xFF00007Eu},
        {"mmx weights the target by 256 - a", 0x80000000u, 0x000000FFu, TBlendFormula::Mmx, 0x4000007Fu},
    };
    for (const Case& c : cases) {
        std::uint32_t target = c.target;
        BlendPixels(&c.source, &target, 1, c.formula);
        EXPECT_EQ(target, c.expected) << c.name << std::hex << " got " << target;
    }
}

TEST(AlphaPixels, StretchCopiesClipsAndScales)
{
    TArgbBuffer source(5, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            source.View().Row(y)[x] = 0xFF000000u | (y << 8) | x;
    struct Case {
        const char* name;
        TRect dest, src;
        std::vector<std::uint32_t> firstRow;  // of a 4 x 3 target that starts all 0x11
    } cases[] = {
        {"same size, moved left out of the target", {-2, 0, 3, 2}, {0, 0, 5, 2}, {0xFF000002, 0xFF000003, 0xFF000004, 0x11}},
        {"one pixel wide takes the middle column", {1, 0, 2, 2}, {0, 0, 5, 2}, {0x11, 0xFF000002, 0x11, 0x11}},
        {"two columns to four", {0, 0, 4, 1}, {1, 0, 3, 1}, {0xFF000001, 0xFF000001, 0xFF000001, 0xFF000002}},
        {"source outside the picture draws nothing", {0, 0, 4, 1}, {3, 0, 6, 1}, {0x11, 0x11, 0x11, 0x11}},
        {"empty source draws nothing", {0, 0, 4, 1}, {2, 0, 2, 1}, {0x11, 0x11, 0x11, 0x11}},
        {"destination beside the target draws nothing", {4, 0, 8, 2}, {0, 0, 4, 2}, {0x11, 0x11, 0x11, 0x11}},
    };
    for (const Case& c : cases) {
        TArgbBuffer target(4, 3, 0x11);
        StretchPixels(source.View(), target.View(), c.dest, c.src, false);
        const std::vector<std::uint32_t> row(target.View().Row(0), target.View().Row(0) + 4);
        EXPECT_EQ(row, c.firstRow) << c.name;
    }
}

TEST(AlphaPixels, StretchRepeatsRowsFromTheSameSourceRow)
{
    TArgbBuffer source(1, 2);
    source.View().Row(0)[0] = 0xFF0000AAu;
    source.View().Row(1)[0] = 0xFF0000BBu;
    TArgbBuffer target(2, 4);
    StretchPixels(source.View(), target.View(), {0, 0, 2, 4}, {0, 0, 1, 2}, false);
    // rows map to Trunc(j / 3): 0, 0, 0, 1
    const std::vector<std::uint32_t> got(target.View().Bits, target.View().Bits + 8);
    EXPECT_EQ(got, (std::vector<std::uint32_t>{0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA,
                                               0xFF0000BB, 0xFF0000BB}));
}

TEST(AlphaPixels, StretchBlendHonoursAlpha)
{
    SetProcessBlendFormula(TBlendFormula::Mmx);
    TArgbBuffer source(2, 1);
    source.View().Row(0)[0] = 0x00FFFFFFu;  // invisible
    source.View().Row(0)[1] = 0x80FF0000u;
    TArgbBuffer target(2, 1, 0xFF000000u);
    StretchPixels(source.View(), target.View(), {0, 0, 2, 1}, {0, 0, 2, 1}, true);
    EXPECT_EQ(target.View().Row(0)[0], 0xFF000000u);
    EXPECT_EQ(target.View().Row(0)[1], 0xBF7F0000u);  // alpha (128*128 + 128*255) >> 8
}

TEST(AlphaPixels, AlphaTestsAndConversions)
{
    TArgbBuffer b(2, 1);
    b.View().Row(0)[0] = 0x00123456u;
    b.View().Row(0)[1] = 0xFF123456u;
    EXPECT_FALSE(HasPartialAlpha(b.View()));  // only 0 and 255: drawn by copying
    b.View().Row(0)[1] = 0x7F123456u;
    EXPECT_TRUE(HasPartialAlpha(b.View()));

    SetAlpha(b.View(), 0x40);
    EXPECT_EQ(b.View().Row(0)[0], 0x40123456u);

    SetPixel(b.View(), 2, 0, 1);
    SetPixel(b.View(), -1, 0, 1);
    SetPixel(b.View(), 1, 0, 0xAB);
    EXPECT_EQ(b.View().Row(0)[1], 0xABu);
}

TEST(AlphaPixels, AlphaFromMaskAveragesTheMaskColour)
{
    TArgbBuffer image(3, 2, 0x00102030u);
    TArgbBuffer mask(2, 1);
    mask.View().Row(0)[0] = 0x0000000u | (91 << 16) | (60 << 8) | 30;  // (30 + 60 + 91) / 3 = 60
    mask.View().Row(0)[1] = 0x00FFFFFFu;
    AlphaFromMask(image.View(), mask.View());  // a smaller mask changes only what it covers
    EXPECT_EQ(image.View().Row(0)[0], 0x3C102030u);
    EXPECT_EQ(image.View().Row(0)[1], 0xFF102030u);
    EXPECT_EQ(image.View().Row(0)[2], 0x00102030u);
    EXPECT_EQ(image.View().Row(1)[0], 0x00102030u);
}

// A display that shows a translucent window's colours unblended (Wine's X11 without a compositor) showed
// a glow's faint edge as a black halo: the glow comes composed over what lies beneath, opaque or absent.
TEST(AlphaPixels, AGlowIsLaidOverWhatLiesBeneathOpaqueOrNotAtAll)
{
    const struct {
        std::uint32_t glow, beneath;
        std::uint8_t opacity;
        std::uint32_t laid;
        const char* what;
    } cases[] = {
        {0xFF00A5FFu, 0x00F0F0F0u, 255, 0xFF00A5FFu, "an opaque glow pixel at full opacity is the glow"},
        {0x00FFFFFFu, 0xFFF0F0F0u, 255, 0x00000000u, "no glow: a hole, whatever lies beneath"},
        {0x4000A5FFu, 0x00F0F0F0u, 255, 0xFFB4DDF4u, "a faint edge is light over a light face, not dark"},
        {0x4000A5FFu, 0x002C2C26u, 255, 0xFF214A5Cu, "and over a dark face"},
        {0xFF00A5FFu, 0x00F0F0F0u, 0, 0xFFF0F0F0u, "at opacity 0 the glow shows only what lies beneath"},
        {0xFF00A5FFu, 0x00F0F0F0u, 128, 0xFF78CAF8u, "half way through the fade"},
    };
    for (const auto& c : cases) {
        std::uint32_t laid = 0x12345678u;
        AlphaPixels::LayGlowOver(&c.glow, &c.beneath, &laid, 1, c.opacity);
        EXPECT_EQ(laid, c.laid) << c.what;
    }
}

TEST(AlphaPixels, PremultiplyScalesTheColoursByAlpha)
{
    const std::uint32_t source[] = {0xFFFFA500u, 0x00FFA500u, 0x80FF8000u, 0x40102030u};
    std::uint32_t target[4] = {};
    AlphaPixels::PremultiplyPixels(source, target, 4);
    EXPECT_EQ(target[0], 0xFFFFA500u) << "opaque stays";
    EXPECT_EQ(target[1], 0x00000000u) << "transparent adds nothing over what lies under it";
    EXPECT_EQ(target[2], 0x80804000u);
    EXPECT_EQ(target[3], 0x4004080Cu);
}
