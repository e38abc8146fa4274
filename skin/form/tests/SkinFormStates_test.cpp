// The window-state arithmetic of the skinned form: size limits, the minimized forms' places, the first
// placement, magnetic docking, the caption's double click and the MDI main form's free client area.
#include "skin/form/SkinFormStates.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TskSizeLimitInput Skinned(int pictureWidth, int pictureHeight, int clientHeight)
{
    TskSizeLimitInput in;
    in.Skinned = true;
    in.PictureWidth = pictureWidth;
    in.PictureHeight = pictureHeight;
    in.SkinClientHeight = clientHeight;
    return in;
}

TEST(SkinFormSizeLimits, MinWidthTable)
{
    struct Case {
        const char* what;
        TskSizeLimitInput in;
        int expected;
    };
    TskSizeLimitInput plain;
    TskSizeLimitInput plainMin = plain;
    plainMin.MinWidth = 200;
    TskSizeLimitInput clientPlain = plain;
    clientPlain.FrameMode = false;
    TskSizeLimitInput wideMin = Skinned(150, 100, 60);
    wideMin.MinWidth = 300;
    TskSizeLimitInput wideMinMinimized = wideMin;
    wideMinMinimized.Minimized = true;
    TskSizeLimitInput formMin = Skinned(150, 100, 60);
    formMin.SkinFormMinWidth = 90;
    TskSizeLimitInput formMinBelowMin = formMin;
    formMinBelowMin.MinWidth = 120;
    TskSizeLimitInput clientSkinned = Skinned(150, 100, 60);
    clientSkinned.FrameMode = false;
    TskSizeLimitInput clientSkinnedMin = clientSkinned;
    clientSkinnedMin.MinWidth = 80;
    const Case cases[] = {
        {"no skin in frame mode: 130", plain, 130},
        {"no skin, MinWidth set", plainMin, 200},
        {"no skin in client-painted mode: no minimum", clientPlain, 0},
        {"skin narrower than MinWidth", wideMin, 300},
        {"minimized ignores MinWidth", wideMinMinimized, 150},
        {"the skin's formminwidth", formMin, 90},
        {"formminwidth below MinWidth", formMinBelowMin, 120},
        {"plain skin: its picture's width", Skinned(150, 100, 60), 150},
        {"client-painted skin", clientSkinned, 150},
        {"client-painted skin, the smaller of picture and MinWidth", clientSkinnedMin, 80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinFormMinWidth(c.in), c.expected) << c.what;
}

TEST(SkinFormSizeLimits, MinHeightTable)
{
    struct Case {
        const char* what;
        TskSizeLimitInput in;
        int expected;
    };
    TskSizeLimitInput plain;
    TskSizeLimitInput plainTall = plain;
    plainTall.MinHeight = 100;
    TskSizeLimitInput plainTallRolled = plainTall;
    plainTallRolled.RolledUp = true;
    TskSizeLimitInput skinTall = Skinned(150, 100, 60);
    skinTall.MinHeight = 70;
    TskSizeLimitInput skinTallMinimized = skinTall;
    skinTallMinimized.Minimized = true;
    TskSizeLimitInput hostile = Skinned(INT_MAX, INT_MIN, INT_MAX);
    const Case cases[] = {
        {"built-in frame: caption + 6", plain, 25},
        {"MinHeight above the frame", plainTall, 100},
        {"rolled up: the frame only", plainTallRolled, 25},
        {"skin: picture minus client", Skinned(150, 100, 60), 40},
        {"skin with MinHeight above the frame", skinTall, 70},
        {"minimized: the frame only", skinTallMinimized, 40},
        {"hostile sizes saturate", hostile, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinFormMinHeight(c.in), c.expected) << c.what;
}

TEST(SkinFormSizeLimits, MaxExtentTakesTheSmallerProperty)
{
    EXPECT_EQ(SkinFormMaxExtent(1024, 0), 1024);
    EXPECT_EQ(SkinFormMaxExtent(1024, 600), 600);
    EXPECT_EQ(SkinFormMaxExtent(1024, 2000), 1024);
}

TEST(SkinFormMinimizedPosition, FillsTheBottomRowThenTheRowsAbove)
{
    const TRect area{0, 0, 400, 300};
    // The bottom row holds 400 / 130 = 3 forms (the fourth would end beyond the right edge).
    std::vector<TPoint> taken;
    const TPoint expected[] = {{0, 270}, {130, 270}, {260, 270}, {0, 240}, {130, 240}};
    for (const TPoint& e : expected) {
        const TPoint p = MinimizedPosition(area, 130, 30, taken);
        EXPECT_EQ(p, e);
        taken.push_back(p);
    }
}

TEST(SkinFormMinimizedPosition, FullAreaReusesTheBottomLeft)
{
    const TRect area{10, 20, 140, 80};  // one place per row, two rows
    const std::vector<TPoint> taken{{10, 50}, {10, 20}};
    EXPECT_EQ(MinimizedPosition(area, 130, 30, taken), (TPoint{10, 50}));
}

TEST(SkinFormMinimizedPosition, ZeroSizesEndInsteadOfLoopingForever)
{
    // A zero width never moved the candidate off a taken place.
    const TRect area{0, 0, 400, 300};
    const std::vector<TPoint> takenBottom{{0, 300}};
    const TPoint p = MinimizedPosition(area, 0, 0, takenBottom);
    EXPECT_NE(p, (TPoint{0, 300}));
    const std::vector<TPoint> takenWide{{0, 270}};
    EXPECT_EQ(MinimizedPosition(area, 0, 30, takenWide), (TPoint{1, 270}));
    EXPECT_EQ(MinimizedPosition({0, 0, 0, 0}, 0, 0, {{0, 0}}), (TPoint{0, 0}));
    EXPECT_EQ(MinimizedPosition({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, {{INT_MIN, 0}}),
              (TPoint{-1, 0}));
}

TEST(SkinFormPlacement, CentresOnTheMonitorOrItsWorkArea)
{
    const TRect monitor{0, 0, 1024, 768};
    const TRect work{0, 0, 1024, 738};
    EXPECT_EQ(PositionInMonitor(skpkDefault, {5, 7}, 300, 200, monitor, work), (TPoint{5, 7}));
    EXPECT_EQ(PositionInMonitor(skpkScreenCenter, {5, 7}, 300, 200, monitor, work), (TPoint{362, 284}));
    EXPECT_EQ(PositionInMonitor(skpkDesktopCenter, {5, 7}, 300, 200, monitor, work), (TPoint{362, 269}));
    // Odd sizes truncate each half on its own; a second monitor left of the first keeps its offset.
    EXPECT_EQ(PositionInMonitor(skpkDesktopCenter, {}, 301, 201, {-1280, 0, 0, 1024}, {-1280, 0, 0, 995}),
              (TPoint{-790, 397}));
}

struct TMove {
    int x, y, cursorX;
    int expectedX;
    bool stuckLeft;
};

TEST(SkinFormMagnetic, SnapsToTheLeftEdgeAndFollowsAfterMagneticSize)
{
    const TRect area{0, 0, 1024, 738};
    TskMagneticState state;
    // The drag: the form's left at x and the cursor 100 pixels right of it.
    const TMove moves[] = {
        {40, 300, 140, 40, false},  // far from the edge: untouched
        {9, 300, 109, 0, true},     // within 10: snaps, cursor 109 remembered
        {3, 300, 103, 0, true},     // cursor 6 away: stays
        {-2, 300, 99, 0, true},     // 10 away: still stays
        {-6, 300, 94, -15, true},   // 15 away: follows the cursor (94 - 109)
        {30, 300, 130, 21, false},  // free again: the form goes where the cursor took it (near was false)
    };
    for (const TMove& m : moves) {
        int x = m.x, y = m.y;
        DoMagnetic(state, area, {m.cursorX, 400}, 10, nullptr, x, y, 200, 300);
        EXPECT_EQ(x, m.expectedX) << "move to " << m.x;
        EXPECT_EQ(state.StuckLeft, m.stuckLeft) << "move to " << m.x;
        EXPECT_EQ(y, 300);
    }
}

TEST(SkinFormMagnetic, RightAndBottomSnapByTheFormSize)
{
    const TRect area{0, 0, 1024, 738};
    TskMagneticState state;
    int x = 720, y = 530;
    DoMagnetic(state, area, {800, 600}, 10, nullptr, x, y, 200, 300);
    EXPECT_EQ(x, 724);
    EXPECT_EQ(y, 538);
    EXPECT_TRUE(state.StuckRight);
    EXPECT_TRUE(state.StuckBottom);
}

TEST(SkinFormMagnetic, TheLayeredBorderTouchesTheEdgeInsteadOfTheForm)
{
    const TRect area{0, 0, 1024, 738};
    const TskBorderExtents border{8, 6, 12, 14};
    TskMagneticState state;
    int x = 12, y = 9;
    DoMagnetic(state, area, {100, 100}, 10, &border, x, y, 200, 300);
    EXPECT_EQ(x, 8);  // the border's left edge lies on the area's
    EXPECT_EQ(y, 6);
    TskMagneticState right;
    x = 715;
    y = 300;
    DoMagnetic(right, area, {800, 400}, 10, &border, x, y, 200, 300);
    EXPECT_EQ(x + 300 + border.Right, 1024);  // the border's right edge lies on the area's
}

TEST(SkinFormMagnetic, HostileValuesStayDefined)
{
    TskMagneticState state;
    int x = INT_MAX, y = INT_MIN;
    const TskBorderExtents border{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    DoMagnetic(state, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}, INT_MAX, &border, x, y, INT_MAX, INT_MIN);
    SUCCEED();
}

TEST(SkinFormCaptionDblClick, Table)
{
    using A = TskCaptionDblClick;
    struct Case {
        bool sizeable;
        TskFormState state;
        bool rolledUp, rolledUpInMaximized, maximizeIcon;
        A expected;
    };
    const Case cases[] = {
        {true, fstMinimized, false, false, true, A::Restore},
        {true, fstNormal, false, false, true, A::Maximize},
        {true, fstNormal, false, false, false, A::ToggleRollUp},  // no maximize button: rolls up
        {true, fstNormal, true, false, true, A::ToggleRollUp},    // rolled up: rolls down
        {true, fstMaximized, false, false, true, A::Restore},
        {true, fstMaximized, true, true, true, A::ToggleRollUp},  // rolled up while maximized
        {false, fstNormal, false, false, true, A::ToggleRollUp},
        {false, fstMinimized, false, false, true, A::ToggleRollUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionDblClickAction(c.sizeable, c.state, c.rolledUp, c.rolledUpInMaximized, c.maximizeIcon), c.expected)
            << c.sizeable << " " << c.state << " " << c.rolledUp << " " << c.rolledUpInMaximized;
}

TEST(SkinFormMDIClientRect, LeavesWhatTheAlignedControlsTake)
{
    EXPECT_EQ(MDIClientRect(800, 600, {}), (TRect{0, 0, 800, 600}));
    const std::vector<TskAlignedControl> controls{
        {skaTop, {0, 0, 800, 24}},      {skaTop, {0, 24, 800, 50}},       {skaBottom, {0, 580, 800, 600}},
        {skaBottom, {0, 560, 800, 580}}, {skaLeft, {0, 50, 120, 560}},    {skaRight, {700, 50, 800, 560}},
        {skaOther, {10, 10, 20, 20}},
    };
    EXPECT_EQ(MDIClientRect(800, 600, controls), (TRect{120, 50, 700, 560}));
}

}  // namespace

TEST(SkinFormRollUpObjects, FollowTheRightEdgeOrWidenAcrossTheStretchedBand)
{
    struct Case {
        TRect skin;
        int leftX, rightX, dx;
        TRect expected;
    };
    const Case cases[] = {
        {{10, 2, 30, 20}, 40, 160, 100, {10, 2, 30, 20}},       // left of the band: stays
        {{170, 2, 190, 20}, 40, 160, 100, {270, 2, 290, 20}},   // right of it: follows the right edge
        {{160, 2, 190, 20}, 40, 160, 100, {260, 2, 290, 20}},   // starting on its right end
        {{20, 2, 170, 20}, 40, 160, 100, {20, 2, 270, 20}},     // across it: widens
        {{50, 2, 170, 20}, 40, 160, 100, {50, 2, 170, 20}},     // starting inside it: stays
        {{170, 2, 190, 20}, 160, 40, 100, {170, 2, 190, 20}},   // no band: the picture's own width
        {{170, 2, 190, 20}, 40, 160, -30, {140, 2, 160, 20}},   // a narrower form
        {{170, 2, INT_MAX - 5, 20}, 40, 160, 100, {270, 2, INT_MAX, 20}},  // saturates
    };
    for (const Case& c : cases)
        EXPECT_EQ(RollUpObjectRect(c.skin, c.leftX, c.rightX, c.dx), c.expected) << c.skin.Left << "," << c.skin.Right;
}
