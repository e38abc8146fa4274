#include "skin/pixels/DrawRoutines.h"

#include "skin/pixels/tests/GdiTesting.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The black pixels of a white bitmap as rows of text.
std::vector<std::string> Ink(TBitmap& bitmap)
{
    std::vector<std::string> rows(bitmap.Height(), std::string(bitmap.Width(), '.'));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixels(x, y) == clBlack)
                rows[y][x] = 'X';
    return rows;
}

}  // namespace

TEST(DrawRoutines, ArrowsAreCentredTriangles)
{
    struct Case { int code; std::vector<std::string> ink; } cases[] = {
        // R = (0, 0, 9, 9): centre (4, 4)
        {1, {".........", ".....X...", "....XX...", "...XXX...", "..XXXX...", "...XXX...", "....XX...", ".....X...", "........."}},
        {2, {".........", "...X.....", "...XX....", "...XXX...", "...XXXX..", "...XXX...", "...XX....", "...X.....", "........."}},
        {3, {".........", ".........", "....X....", "...XXX...", "..XXXXX..", ".XXXXXXX.", ".........", ".........", "........."}},
        {4, {".........", ".........", ".........", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....", ".........", "........."}},
        {5, {".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........", "........."}},
    };
    for (const auto& c : cases) {
        auto bitmap = Filled24(9, 9, clWhite);
        DrawArrowImage(bitmap->Canvas(), {0, 0, 9, 9}, clBlack, c.code);
        EXPECT_EQ(Ink(*bitmap), c.ink) << "code " << c.code;
    }
}

TEST(DrawRoutines, SymbolsAndCaptionGlyphs)
{
    struct Case { const char* name; void (*draw)(TCanvas*, int, int, TColor); std::vector<std::string> ink; } cases[] = {
        {"minimize", DrawMinimizeImage, {"............", "............", "............", "............", "............",
                                         "............", "............", "............", ".XXXXXXXX...", ".XXXXXXXX...",
                                         "............", "............"}},
        {"maximize", DrawMaximizeImage, {"XXXXXXXXXXX.", "XXXXXXXXXXX.", "X.........X.", "X.........X.", "X.........X.",
                                         "X.........X.", "X.........X.", "X.........X.", "X.........X.", "XXXXXXXXXXX.",
                                         "............", "............"}},
        {"roll up", DrawRollUpImage, {"............", "............", "............", "....XX......", "...XXXX.....",
                                      "..XXXXXX....", ".XXXXXXXX...", "............", "............", "............",
                                      "............", "............"}},
        {"tray", DrawTrayImage, {"............", "............", "..XXXXX.....", "..XXXXX.....", "..XXXXX.....",
                                 "..XXXXX.....", "..XXXXX.....", "............", "............", "............",
                                 "............", "............"}},
        {"radio", DrawRadioImage, {"XXXXXX......", "XXXXXX......", "XXXXXX......", "XXXXXX......", "XXXXXX......",
                                   "XXXXXX......", "............", "............", "............", "............",
                                   "............", "............"}},
    };
    for (const auto& c : cases) {
        auto bitmap = Filled24(12, 12, clWhite);
        c.draw(bitmap->Canvas(), 0, 0, clBlack);
        EXPECT_EQ(Ink(*bitmap), c.ink) << c.name;
    }
}

TEST(DrawRoutines, FocusFrameInTheFontColour)
{
    auto ten = Filled24(10, 10, clWhite);
    ten->Canvas()->Font()->SetColor(clBlack);
    DrawSkinFocusRect(ten->Canvas(), {0, 0, 10, 10});
    EXPECT_EQ(ten->Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(ten->Canvas()->Pixels(1, 0), clWhite);
    EXPECT_EQ(ten->Canvas()->Pixels(5, 5), clWhite);

    auto eleven = Filled24(11, 11, clWhite);
    eleven->Canvas()->Font()->SetColor(clBlack);
    DrawSkinFocusRect(eleven->Canvas(), {0, 0, 11, 11});
    EXPECT_EQ(eleven->Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(eleven->Canvas()->Pixels(1, 0), clBlack);
}

TEST(DrawRoutines, FitTextMeasuresWithTheCanvasFont)
{
    auto bitmap = Filled24(10, 10, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    String fits = L"Record";
    FitTextToWidth(canvas, fits, canvas->TextWidth(fits));
    EXPECT_EQ(fits, L"Record");  // no dots when it fits

    String tiny = L"Recording";
    FitTextToWidth(canvas, tiny, 1);
    EXPECT_EQ(tiny, L"...");  // the dots alone, wider than asked

    String cut = L"Recording";
    const int width = canvas->TextWidth(L"Reco...");
    FitWideTextToWidth(canvas, cut, width);
    EXPECT_LE(WideTextWidth(canvas, cut), width);
    EXPECT_EQ(cut.substr(cut.size() - 3), L"...");
    EXPECT_GT(WideTextHeight(canvas, L"Ag"), 0);
}

TEST(DrawRoutines, GlyphFramesAreDrawnWithTheirBottomLeftColourTransparent)
{
    // Two 3 x 3 frames: the first all red, the second green with a red bottom-left pixel.
    auto strip = Filled24(6, 3, clRed);
    strip->Canvas()->Brush()->SetColor(clLime);
    strip->Canvas()->FillRect({3, 0, 6, 3});
    strip->Canvas()->SetPixels(3, 2, clRed);
    strip->Canvas()->SetPixels(4, 1, clRed);
    auto target = Filled24(5, 5, clWhite);
    DrawGlyph(target->Canvas(), 1, 1, strip.get(), 2, 2);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), clLime);
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), clWhite);  // red in the frame: transparent
    EXPECT_EQ(target->Canvas()->Pixels(1, 3), clWhite);

    DrawGlyph(target->Canvas(), 0, 0, nullptr, 2, 1);  // nothing to draw
    TBitmap empty;
    DrawGlyph(target->Canvas(), 0, 0, &empty, 2, 1);
}

TEST(DrawRoutines, ImageAndTextWithoutAnImageDrawsTheCaptionAlone)
{
    auto bitmap = Filled24(80, 30, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetColor(clBlack);
    DrawGlyphAndText(canvas, {0, 0, 80, 30}, -1, 4, blGlyphLeft, L"Ok", nullptr, 1, 1, false, false, 0);
    int left = 80, right = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (canvas->Pixels(x, y) != clWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    // Centred as if there were no image and no spacing: the ink's middle near the centre.
    EXPECT_NEAR((left + right) / 2.0, 40, 3);

    auto bar = Filled24(20, 20, clWhite);
    DrawGlyphAndText(bar->Canvas(), {0, 0, 20, 20}, -1, 4, blGlyphLeft, L"", nullptr, 1, 1, false, true, clBlack);
    EXPECT_EQ(bar->Canvas()->Pixels(4, 4), clBlack);  // no image, no caption: a filled bar
    EXPECT_EQ(bar->Canvas()->Pixels(18, 16), clGray);  // the swatch's edge, just outside the bar
    EXPECT_EQ(bar->Canvas()->Pixels(19, 17), clWhite);
}

TEST(DrawRoutines, ParentImageShowsTheParentAndTheSiblingsBelow)
{
    testing_support::TTestWindow window;
    core_test::THost host(window);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    panel->SetBounds(10, 10, 120, 80);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clRed);
    auto* below = new core_test::TSwatch(&host, clBlue);
    below->SetParent(panel);
    below->SetBounds(20, 20, 30, 30);
    auto* control = new core_test::TSwatch(&host, clLime);
    control->SetParent(panel);
    control->SetBounds(30, 25, 30, 30);
    auto* above = new core_test::TSwatch(&host, clYellow);  // after the control: not under it
    above->SetParent(panel);
    above->SetBounds(45, 40, 30, 30);

    auto picture = Filled24(30, 30, clWhite);
    DrawParentImage(control, picture->Canvas());
    EXPECT_EQ(picture->Canvas()->Pixels(0, 0), clBlue);    // panel (30, 25): the sibling below
    EXPECT_EQ(picture->Canvas()->Pixels(25, 5), clRed);    // panel (55, 30): the panel itself
    EXPECT_EQ(picture->Canvas()->Pixels(25, 25), clRed);   // panel (55, 50): the sibling above is left out
    EXPECT_FALSE(panel->ControlState().Contains(csPaintCopy));

    auto offset = Filled24(30, 30, clWhite);
    DrawParentImageOffset(control, {-25, -15, 0, 0}, offset->Canvas());  // moved by the rectangle's corner
    EXPECT_EQ(offset->Canvas()->Pixels(0, 0), clRed);      // panel (5, 10)
    EXPECT_EQ(offset->Canvas()->Pixels(20, 15), clBlue);   // panel (25, 25)

    DrawParentImage(nullptr, picture->Canvas());           // no control: nothing
    TPanel orphan(nullptr);
    DrawParentImage(&orphan, picture->Canvas());           // no parent: nothing
}
