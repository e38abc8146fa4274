// The skinned hint's arithmetic: line separators, the size fitted to the skin frame, the placement at
// the work area's edges, the fade-in steps and the cursor height read from mask bits.
#include "skin/controls/SkinHintGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SkinHintGeometry, LineSeparatorsBecomeLfCr)
{
    struct TCase {
        String text, separator, expected;
    } cases[] = {
        {L"Record@the call", L"@", L"Record\n\rthe call"},
        {L"a@b@c", L"@", L"a\n\rb\n\rc"},
        {L"a@b", L"", L"a@b"},
        {L"no separator", L"@", L"no separator"},
        {L"a||b", L"||", L"a\n\rb"},
        // A separator that the line break itself contains must not loop for ever.
        {L"a\rb", L"\r", L"a\n\rb"},
        {L"a\nb", L"\n", L"a\n\rb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandLineSeparators(c.text, c.separator), c.expected);
}

// The skins' hint frame: a 40 x 30 picture, 5 pixels of frame on each side.
const TskHintSkinFrame kFrame{40, 30, {5, 5, 35, 25}, {5, 5}, {35, 5}, {5, 25}, {35, 25}};

TEST(SkinHintGeometry, TheFrameIsAddedAndTheCornersMoveWithTheSize)
{
    const TskHintFit fit = FitHintToSkin(100, 16, kFrame, 5);
    EXPECT_EQ(fit.Width, 100 + 5 + 5 + 5);
    EXPECT_EQ(fit.Height, 16 + 5 + 5);
    const int dx = fit.Width - 40, dy = fit.Height - 30;
    EXPECT_EQ(fit.ClientRect, (TRect{5, 5, 35 + dx, 25 + dy}));
    EXPECT_EQ(fit.LeftTop, (TPoint{5, 5}));
    EXPECT_EQ(fit.RightTop, (TPoint{35 + dx, 5}));
    EXPECT_EQ(fit.LeftBottom, (TPoint{5, 25 + dy}));
    EXPECT_EQ(fit.RightBottom, (TPoint{35 + dx, 25 + dy}));
}

TEST(SkinHintGeometry, WideCornersGrowTheWindowUntilTheyNoLongerCross)
{
    // Corners 30 pixels in from each side of a 100 x 80 picture, a frame of 2.
    const TskHintSkinFrame wide{100, 80, {2, 2, 98, 78}, {30, 30}, {70, 30}, {30, 50}, {70, 50}};
    const TskHintFit fit = FitHintToSkin(4, 4, wide, 0);
    EXPECT_GE(fit.RightTop.X, fit.LeftTop.X);
    EXPECT_GE(fit.RightBottom.X, fit.LeftBottom.X);
    EXPECT_GE(fit.LeftBottom.Y, fit.LeftTop.Y);
    EXPECT_GE(fit.RightBottom.Y, fit.RightTop.Y);
    EXPECT_EQ(fit.RightTop.X, fit.LeftTop.X) << "grown just enough";
    EXPECT_EQ(fit.Width, 60);
    EXPECT_EQ(fit.Height, 60);
}

TEST(SkinHintGeometry, AHintPastTheRightOrBottomEdgeMovesToTheOtherSideOfThePoint)
{
    const TRect limits{0, 0, 800, 600};
    struct TCase {
        TPoint at;
        TRect expected;
    } cases[] = {
        {{100, 100}, {100, 100, 200, 120}},
        {{750, 100}, {648, 100, 748, 120}},
        {{100, 590}, {100, 568, 200, 588}},
        {{750, 590}, {648, 568, 748, 588}},
        {{-50, -50}, {-50, -50, 50, -30}},  // left and top edges are not tested
        {{700, 580}, {700, 580, 800, 600}},  // touching the edge is inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceHint(c.at, 100, 20, limits), c.expected) << c.at.X << "," << c.at.Y;
}

TEST(SkinHintGeometry, TheFadeInReachesExactlyTheAlphaValue)
{
    const auto steps = FadeInAlphaSteps(200);
    ASSERT_EQ(steps.size(), 16u);  // 13 per step: 15 steps of 13, then the clamped 200
    EXPECT_EQ(steps.front(), 13);
    EXPECT_EQ(steps[14], 195);
    EXPECT_EQ(steps.back(), 200);
    EXPECT_EQ(FadeInAlphaSteps(10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "below 15 the step is 1";
    EXPECT_EQ(FadeInAlphaSteps(255).size(), 15u);
    EXPECT_TRUE(FadeInAlphaSteps(0).empty());
}

// A 32 x 64 monochrome cursor: AND mask on top (the last rows stored), XOR mask below.
std::vector<std::uint8_t> CursorBits(int lowestAndRow, int lowestXorRow)
{
    const int rowBytes = 4;
    std::vector<std::uint8_t> bits(64 * rowBytes);
    // Stored bottom row first: image row r sits at stored row 63 - r. Rows 0..31 AND, 32..63 XOR.
    for (int r = 0; r < 32; ++r) {
        const bool visible = r <= lowestAndRow;
        std::fill_n(bits.begin() + (63 - r) * rowBytes, rowBytes, visible ? 0x00 : 0xFF);
    }
    for (int r = 0; r < 32; ++r) {
        const bool drawn = r <= lowestXorRow;
        std::fill_n(bits.begin() + (31 - r) * rowBytes, rowBytes, drawn ? 0xFF : 0x00);
    }
    return bits;
}

TEST(SkinHintGeometry, TheCursorHeightCountsRowsFromTheHotSpotToTheLowestVisibleRow)
{
    auto bits = CursorBits(20, -1);
    TskCursorMask mask{bits.data(), bits.size(), 32, 64, 1, 0};
    EXPECT_EQ(CursorHeightBelowHotSpot(mask, 32), 20);
    mask.HotSpotY = 4;
    EXPECT_EQ(CursorHeightBelowHotSpot(mask, 32), 16);

    // An AND mask that shows nothing: the XOR mask's lowest drawn row counts.
    auto xorOnly = CursorBits(-1, 12);
    TskCursorMask xorMask{xorOnly.data(), xorOnly.size(), 32, 64, 1, 2};
    EXPECT_EQ(CursorHeightBelowHotSpot(xorMask, 32), 10);

    struct TCase {
        const char* what;
        TskCursorMask mask;
    } refused[] = {
        {"colour mask", {bits.data(), bits.size(), 32, 64, 32, 0}},
        {"too few bits", {bits.data(), 16, 32, 64, 1, 0}},
        {"no bits", {nullptr, 0, 32, 64, 1, 0}},
        {"no width", {bits.data(), bits.size(), 0, 64, 1, 0}},
    };
    for (const auto& c : refused)
        EXPECT_EQ(CursorHeightBelowHotSpot(c.mask, 32), 32) << c.what;
}

}  // namespace
