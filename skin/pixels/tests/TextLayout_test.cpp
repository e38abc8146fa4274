#include "skin/pixels/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TextLayout, ImageAndTextPlaces)
{
    const TRect r{10, 20, 110, 60};  // centre (60, 40)
    struct Case {
        const char* name;
        TskButtonLayout layout;
        int glyphW, glyphH, textW, textH, spacing, margin;
        TskImageTextPlaces expected;
    } cases[] = {
        {"centred, image left", blGlyphLeft, 16, 16, 30, 13, 4, -1, {60 + 25 - 30, 40 - 6, 60 - 25, 40 - 8}},
        {"centred, image right", blGlyphRight, 16, 16, 30, 13, 4, -1, {60 - 25, 40 - 6, 60 + 25 - 16, 40 - 8}},
        {"centred, image top", blGlyphTop, 16, 16, 30, 13, 4, -1, {60 - 15, 40 + 16 - 13, 60 - 8, 40 - 16}},
        {"centred, image bottom", blGlyphBottom, 16, 16, 30, 13, 4, -1, {60 - 15, 40 - 16, 60 - 8, 40 + 16 - 16}},
        {"no image: no spacing", blGlyphLeft, 0, 0, 30, 13, 4, -1, {60 + 15 - 30, 40 - 6, 60 - 15, 40}},
        {"margin, image left", blGlyphLeft, 16, 16, 30, 13, 4, 3, {10 + 3 + 16 + 4, 40 - 6, 13, 40 - 8}},
        {"margin 0, image right is flush", blGlyphRight, 16, 16, 30, 13, 4, 0, {110 - 16 - 4 - 30, 40 - 6, 110 - 16, 40 - 8}},
        {"margin, image top", blGlyphTop, 16, 16, 30, 13, 4, 2, {60 - 15, 20 + 2 + 16 + 4, 60 - 8, 22}},
        {"margin, image bottom", blGlyphBottom, 16, 16, 30, 13, 4, 2, {60 - 15, 60 - 16 - 2 - 4 - 13, 60 - 8, 60 - 16 - 2}},
        {"halves truncate toward zero", blGlyphLeft, 5, 5, -7, 3, 0, -1, {60 + -1 - (-7), 40 - 1, 60 - -1, 40 - 2}},
    };
    for (const Case& c : cases) {
        TskImageTextPlaces got;
        CalcImageAndTextLayout(c.layout, r, c.glyphW, c.glyphH, c.textW, c.textH, c.spacing, c.margin, got.TextX, got.TextY,
                               got.GlyphX, got.GlyphY);
        EXPECT_EQ((std::tuple{got.TextX, got.TextY, got.GlyphX, got.GlyphY}),
                  (std::tuple{c.expected.TextX, c.expected.TextY, c.expected.GlyphX, c.expected.GlyphY}))
            << c.name;
    }
}

TEST(TextLayout, FitTextToWidthShortensWithDots)
{
    auto fiveEach = [](const String& s) { return 5 * static_cast<int>(s.size()); };  // "..." is 15 wide
    struct Case { const wchar_t* text; int width; const wchar_t* expected; } cases[] = {
        {L"abc", 15, L"abc"},         // fits: unchanged, no dots
        {L"abcdef", 25, L"ab..."},
        {L"abcdef", 29, L"ab..."},
        {L"abcdef", 10, L"..."},      // even the dots do not fit: dots alone, wider than asked
        {L"", 0, L""},
    };
    for (const Case& c : cases) {
        String text = c.text;
        FitTextToWidth(text, c.width, fiveEach);
        EXPECT_EQ(text, c.expected) << c.width;
    }
}

TEST(TextLayout, FocusFramePattern)
{
    auto has = [](const std::vector<TPoint>& dots, TPoint p) { return std::find(dots.begin(), dots.end(), p) != dots.end(); };
    const std::vector<TPoint> ten = SkinFocusRectPixels({0, 0, 10, 10});
    EXPECT_TRUE(has(ten, {0, 0}));  // w = h = 9: starts with a dot
    EXPECT_EQ(ten.size(), 18u);     // every other of the 36 frame pixels
    EXPECT_FALSE(has(ten, {1, 0}));
    EXPECT_FALSE(has(ten, {9, 0}));  // ten pixels along the top: the corner is the tenth
    EXPECT_TRUE(has(ten, {9, 1}));   // the alternation goes on round the corner

    const std::vector<TPoint> eleven = SkinFocusRectPixels({5, 5, 16, 16});
    EXPECT_FALSE(has(eleven, {5, 5}));  // w = h = 10: starts with a gap
    EXPECT_TRUE(has(eleven, {6, 5}));
    EXPECT_EQ(eleven.size(), 20u);

    for (const TPoint& p : SkinFocusRectPixels({0, 0, 4, 3}))  // only the outermost pixels
        EXPECT_TRUE(p.X == 0 || p.X == 3 || p.Y == 0 || p.Y == 2);
    EXPECT_TRUE(SkinFocusRectPixels({0, 0, 1, 1}).empty());  // w = h = 0: a gap first
    EXPECT_EQ(SkinFocusRectPixels({0, 0, 5, 1}), (std::vector<TPoint>{{1, 0}, {3, 0}}));
    EXPECT_EQ(SkinFocusRectPixels({0, 0, 4, 1}).size(), 2u);  // w = 3: a dot first
    EXPECT_TRUE(SkinFocusRectPixels({0, 0, 0, 5}).empty());
}
