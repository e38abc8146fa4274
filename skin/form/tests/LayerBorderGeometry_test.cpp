// The layered border's geometry: the layer around the form, the strips and their windows' places,
// the grip's zones and the resizes a drag on them gives.
#include "skin/form/LayerBorderGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A 60 x 60 shadow picture whose client rectangle is (10, 10, 50, 50), corners 10 in.
TskLayerFrameShape Shadow(TRect grip = {})
{
    TskLayerFrameShape s;
    s.PictureWidth = s.PictureHeight = 60;
    s.LT = {10, 10};
    s.RT = {50, 10};
    s.LB = {10, 50};
    s.RB = {50, 50};
    s.ClientRect = {10, 10, 50, 50};
    s.BorderRect = grip;
    return s;
}

TEST(LayerBorderGeometry, TheLayerLiesAroundTheFormAndItsWindowsAtTheStrips)
{
    const TRect form{100, 100, 500, 400};
    const TRect layer = LayerBounds(Shadow(), form);
    EXPECT_EQ(layer, (TRect{90, 90, 510, 410}));  // X 90, Y 90, W 420, H 320
    const TskLayerStrips strips = LayerStrips(Shadow(), layer);
    EXPECT_EQ(strips.TopHeight, 10);
    EXPECT_EQ(strips.BottomHeight, 10);
    EXPECT_EQ(strips.SideHeight, 300);
    EXPECT_EQ(strips.LeftWidth, 10);
    EXPECT_EQ(strips.RightWidth, 10);
    EXPECT_EQ(strips.Top, (TPoint{90, 90}));
    EXPECT_EQ(strips.Left, (TPoint{90, 100}));
    EXPECT_EQ(strips.Right, (TPoint{500, 100}));
    EXPECT_EQ(strips.Bottom, (TPoint{90, 400}));
}

TEST(LayerBorderGeometry, TopAndBottomAsHighAsThePictureLeaveNoSideStrips)
{
    TskLayerFrameShape s = Shadow();
    s.LT.Y = s.RT.Y = 40;
    s.LB.Y = s.RB.Y = 20;
    EXPECT_EQ(LayerStrips(s, {0, 0, 60, 60}).SideHeight, 0);
}

TEST(LayerBorderGeometry, GripExtentsComeFromTheBorderRect)
{
    EXPECT_EQ(LayerGripExtents(Shadow()).Left, 0);
    const TskBorderExtents e = LayerGripExtents(Shadow({4, 6, 58, 52}));
    EXPECT_EQ(e.Left, 6);
    EXPECT_EQ(e.Top, 4);
    EXPECT_EQ(e.Right, 8);
    EXPECT_EQ(e.Bottom, 2);
}

TEST(LayerBorderGeometry, HitZones)
{
    const TRect f{100, 100, 500, 400};
    const TskBorderExtents g{6, 6, 6, 6};
    struct Case {
        TskLayerSide side;
        TPoint p;
        int zone;
    };
    const Case cases[] = {
        {sklLeft, {95, 200}, 1},   {sklLeft, {93, 200}, 0},    {sklRight, {505, 200}, 3},  {sklRight, {507, 200}, 0},
        {sklTop, {95, 95}, 5},     {sklTop, {102, 102}, 5},    {sklTop, {300, 96}, 2},     {sklTop, {501, 95}, 6}, {sklTop, {498, 95}, 2},
        {sklTop, {96, 101}, 5},    {sklTop, {300, 93}, 0},     {sklBottom, {95, 402}, 7},  {sklBottom, {300, 403}, 4},
        {sklBottom, {502, 402}, 8}, {sklBottom, {96, 390}, 1}, {sklBottom, {504, 390}, 3}, {sklBottom, {300, 390}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerHitZone(c.side, c.p, f, g), c.zone) << c.side << " " << c.p.X << "," << c.p.Y;
}

TEST(LayerBorderGeometry, ResizeByZoneWithTheLimits)
{
    const TRect f{100, 100, 500, 400};  // 400 x 300
    const TskSizeRange range{200, 150, 800, 600};
    struct Case {
        const char* what;
        int zone, dx, dy;
        std::optional<TRect> expected;
    };
    const Case cases[] = {
        {"left edge out", 1, -20, 0, TRect{80, 100, 500, 400}},
        {"left edge below the minimum: nothing", 1, 250, 0, std::nullopt},
        {"right edge stops at the minimum", 3, -250, 0, TRect{100, 100, 300, 400}},
        {"top edge", 2, 0, 10, TRect{100, 110, 500, 400}},
        {"bottom edge beyond the maximum", 4, 0, 400, TRect{100, 100, 500, 700}},
        {"no move", 3, 0, 5, std::nullopt},
        {"top-left", 5, -10, -10, TRect{90, 90, 500, 400}},
        {"top-left with the width clamped: nothing at all", 5, 250, -10, std::nullopt},
        {"top-right with the width clamped", 6, -250, -10, TRect{100, 90, 300, 400}},
        {"bottom-left with the height clamped", 7, -10, -200, TRect{90, 100, 500, 250}},
        {"bottom-right", 8, 10, 20, TRect{100, 100, 510, 420}},
        {"corner without a move", 8, 0, 0, std::nullopt},
        {"no zone", 0, 10, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerResize(c.zone, f, c.dx, c.dy, range), c.expected) << c.what;
}

TEST(LayerBorderGeometry, AlphaScale)
{
    EXPECT_EQ(ScaleLayerAlpha(200, 128), 100);
    EXPECT_EQ(ScaleLayerAlpha(255, 255), 255);
    EXPECT_EQ(ScaleLayerAlpha(200, 0), 0);
    EXPECT_EQ(ScaleLayerAlpha(1, 128), 1);   // 0.502 rounds up
    EXPECT_EQ(ScaleLayerAlpha(1, 127), 0);   // 0.498 rounds down
}

TEST(LayerBorderGeometry, HostileShapesStayDefined)
{
    TskLayerFrameShape s;
    s.PictureWidth = INT_MAX;
    s.PictureHeight = INT_MIN;
    s.ClientRect = {INT_MIN, INT_MAX, INT_MAX, INT_MIN};
    s.BorderRect = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    s.LT = {INT_MAX, INT_MIN};
    const TRect layer = LayerBounds(s, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    (void)LayerStrips(s, layer);
    (void)LayerGripExtents(s);
    (void)LayerResize(5, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MIN, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    SUCCEED();
}

}  // namespace
