// The page control's geometry: the display and tab rectangles bent from the system control's
// answers, centred tabs, cut-off tabs, the image-and-caption layout and close buttons on turned tabs.
#include "skin/controls/SkinTabGeometry.h"

#include <gtest/gtest.h>

namespace {

// A frame 4 left, 6 top, 5 right, 3 bottom thick around a skin picture 40 x 30.
const TskTabFrame kFrame{{10, 20, 50, 50}, {4, 6, 35, 27}};

TEST(SkinTabGeometry, FrameThickness)
{
    EXPECT_EQ(kFrame.Left(), 4);
    EXPECT_EQ(kFrame.Top(), 6);
    EXPECT_EQ(kFrame.Right(), 5);
    EXPECT_EQ(kFrame.Bottom(), 3);
}

TEST(SkinTabGeometry, DisplayRectangleForEverySide)
{
    const TRect answer{4, 30, 196, 146};
    struct {
        TskTabSide side;
        bool skinned;
        TRect expected;
    } cases[] = {
        {tsdTop, true, {4, 30, 195, 147}},     // top strip kept, the rest inside the skin frame
        {tsdBottom, true, {4, 32, 195, 147}},  // bottom from the answer, less the frame
        {tsdLeft, true, {4, 32, 195, 147}},
        {tsdRight, true, {4, 32, 195, 147}},
        {tsdTop, false, {1, 25, 199, 149}},
        {tsdBottom, false, {1, 1, 199, 149}},
        {tsdLeft, false, {1, 25, 199, 149}},
        {tsdRight, false, {1, 25, 199, 149}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustDisplayRect(answer, c.side, c.skinned ? &kFrame : nullptr, 200, 150), c.expected)
            << "side " << c.side << (c.skinned ? " skinned" : " plain");
}

TEST(SkinTabGeometry, TabRectangleFromTheSystemsAnswer)
{
    const TRect answer{10, 2, 60, 22};
    struct {
        TskTabSide side;
        bool multiLine;
        int centre;
        TRect expected;
    } cases[] = {
        {tsdTop, false, 0, {8, 0, 58, 20}},
        {tsdTop, true, 0, {10, 0, 60, 20}},    // multi-line rows keep their left edge
        {tsdTop, false, 80, {88, 0, 138, 20}},  // centred tabs move right
        {tsdBottom, false, 0, {8, 4, 58, 24}},
        {tsdBottom, true, 0, {10, 4, 60, 24}},
        {tsdLeft, true, 0, {8, 2, 58, 22}},
        {tsdRight, true, 0, {12, 2, 62, 22}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustTabRect(answer, c.side, c.multiLine, c.centre), c.expected) << "side " << c.side;
}

TEST(SkinTabGeometry, CentreOffset)
{
    EXPECT_EQ(TabCentreOffset(400, 80, 3), 80);
    EXPECT_EQ(TabCentreOffset(400, 0, 3), 0) << "tabs without a fixed width are not centred";
    EXPECT_EQ(TabCentreOffset(100, 80, 3), 0) << "never left of the control's edge";
    EXPECT_EQ(TabCentreOffset(401, 81, 3), 79) << "halves truncate";
}

TEST(SkinTabGeometry, ActiveTabReachesTowardsThePages)
{
    const TRect tab{10, 0, 60, 20};
    EXPECT_EQ(ActiveTabFrameRect(tab, tsdTop, 4), (TRect{10, 0, 60, 24}));
    EXPECT_EQ(ActiveTabFrameRect(tab, tsdBottom, 4), (TRect{10, -4, 60, 20}));
    EXPECT_EQ(ActiveTabFrameRect(tab, tsdLeft, 4), (TRect{10, 0, 64, 20}));
    EXPECT_EQ(ActiveTabFrameRect(tab, tsdRight, 4), (TRect{6, 0, 60, 20}));
}

TEST(SkinTabGeometry, CutAndScrolledTabs)
{
    const std::vector<TRect> tabs{{-90, 0, -40, 20}, {-40, 0, 0, 20}, {0, 0, 60, 20}, {60, 0, 117, 20},
                                  {117, 0, 160, 20}};
    EXPECT_EQ(ScrolledTabCount(tabs), 2);
    EXPECT_EQ(CutTabCount(tabs, 120), 3) << "a right edge beyond width - 3 is cut";
    EXPECT_EQ(CutTabCount(tabs, 163), 2);
    EXPECT_EQ(CutTabCount({}, 100), 0);
}

TEST(SkinTabGeometry, CloseButtonOnTurnedTabs)
{
    // A tab picture 80 long and 20 thick, the button near its right end.
    const TRect button{60, 3, 74, 17};
    EXPECT_EQ(TurnCloseButtonRect(button, tsdTop, 80, 20), button);
    EXPECT_EQ(TurnCloseButtonRect(button, tsdBottom, 80, 20), button);
    // Turned left the right end goes to the top; turned right it goes to the bottom.
    EXPECT_EQ(TurnCloseButtonRect(button, tsdLeft, 80, 20), (TRect{3, 6, 17, 20}));
    EXPECT_EQ(TurnCloseButtonRect(button, tsdRight, 80, 20), (TRect{3, 60, 17, 74}));
}

TEST(SkinTabGeometry, ImageAndCaptionCentredTogether)
{
    const TskTabContentLayout l = LayoutTabImageAndText(100, 24, 0, 16, 16, 40, 14);
    EXPECT_EQ(l.Image.X, 21);
    EXPECT_EQ(l.Image.Y, 4);
    EXPECT_EQ(l.Text, (TRect{39, 5, 79, 19}));
    const TskTabContentLayout moved = LayoutTabImageAndText(100, 24, 2, 16, 16, 40, 14);
    EXPECT_EQ(moved.Image.Y, 6) << "the image offset lowers image and text";
    EXPECT_EQ(moved.Text.Top, 7);
}

}  // namespace
