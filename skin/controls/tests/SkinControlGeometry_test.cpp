// The entry geometry of the skinned-control bases: resize kinds, fitting a size, mapping skin
// rectangles onto a control of another size.
#include "skin/controls/SkinControlGeometry.h"

#include "skin/files/SkinDataControl.h"

#include <gtest/gtest.h>

namespace {

TskControlGeometry Geometry(TRect skin, TPoint lt, TPoint rt, TPoint lb, TPoint rb, TRect client = {})
{
    TskControlGeometry g;
    g.SkinRect = skin;
    g.LTPoint = lt;
    g.RTPoint = rt;
    g.LBPoint = lb;
    g.RBPoint = rb;
    g.ClRect = client;
    g.ResizeKind = g.GetResizeKind();
    return g;
}

TEST(SkinControlGeometry, ResizeKindFollowsTheFirstCornerPointThatIsGiven)
{
    const struct {
        TRect skin;
        TPoint rt, lb, rb;
        SkinResizeKind kind;
        const char* fault;
    } cases[] = {
        {{0, 0, 0, 20}, {5, 5}, {5, 5}, {5, 5}, skrNone, "an empty skin rectangle has no picture layout"},
        {{0, 0, 70, 20}, {60, 5}, {5, 15}, {60, 15}, skrBoth, "both right-bottom coordinates: nine parts"},
        {{0, 0, 70, 20}, {60, 5}, {5, 15}, {0, 15}, skrWidth, "a right-bottom X of 0 is not nine parts"},
        {{0, 0, 70, 20}, {0, 0}, {5, 15}, {60, 0}, skrHeight, "only a left-bottom point: three parts down"},
        {{0, 0, 70, 20}, {0, 3}, {0, 0}, {0, 0}, skrWidth, "one right-top coordinate is enough"},
        {{0, 0, 70, 20}, {0, 0}, {0, 0}, {0, 0}, skrFixed, "no points: fixed size"},
    };
    for (const auto& c : cases) {
        const TskControlGeometry g = Geometry(c.skin, {5, 5}, c.rt, c.lb, c.rb);
        EXPECT_EQ(g.ResizeKind, c.kind) << c.fault;
    }
}

TEST(SkinControlGeometry, FitToSkinKeepsWhatTheResizeKindLeavesFree)
{
    const TRect skin{10, 10, 80, 35};  // 70 x 25
    const struct {
        TPoint rt, lb, rb;
        int width, height;
        int wantWidth, wantHeight;
        TRect wantClient;
    } cases[] = {
        {{65, 5}, {5, 20}, {65, 20}, 100, 40, 100, 40, {5, 5, 95, 35}},  // nine parts: any size
        {{65, 5}, {0, 0}, {0, 0}, 100, 40, 100, 25, {5, 5, 95, 20}},     // free width: the skin's height
        {{0, 0}, {5, 20}, {0, 0}, 100, 40, 70, 40, {5, 5, 65, 35}},      // free height: the skin's width
        {{0, 0}, {0, 0}, {0, 0}, 100, 40, 70, 25, {5, 5, 65, 20}},       // fixed: the skin's size
    };
    for (const auto& c : cases) {
        TskControlGeometry g = Geometry(skin, {5, 5}, c.rt, c.lb, c.rb, {5, 5, 65, 20});
        int width = c.width, height = c.height;
        g.FitToSkin(width, height, true);
        EXPECT_EQ(width, c.wantWidth) << g.ResizeKind;
        EXPECT_EQ(height, c.wantHeight) << g.ResizeKind;
        EXPECT_EQ(g.NewClRect, c.wantClient) << g.ResizeKind;
    }
}

TEST(SkinControlGeometry, FitToSkinMovesTheCornerPointsOfNineParts)
{
    TskControlGeometry g = Geometry({0, 0, 70, 25}, {5, 5}, {65, 5}, {5, 20}, {65, 20}, {5, 5, 65, 20});
    int width = 170, height = 45;
    g.FitToSkin(width, height, true);
    EXPECT_EQ(g.NewLTPoint, (TPoint{5, 5}));
    EXPECT_EQ(g.NewRTPoint, (TPoint{165, 5}));
    EXPECT_EQ(g.NewLBPoint, (TPoint{5, 40}));
    EXPECT_EQ(g.NewRBPoint, (TPoint{165, 40}));
}

TEST(SkinControlGeometry, UnskinnedOrWithoutLayoutTheSizeStays)
{
    TskControlGeometry fixed = Geometry({0, 0, 70, 25}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    int width = 100, height = 40;
    fixed.FitToSkin(width, height, false);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 40);
    TskControlGeometry none = Geometry({}, {5, 5}, {5, 5}, {5, 5}, {5, 5});
    none.FitToSkin(width, height, true);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 40);
}

TEST(SkinControlGeometry, MapSkinRectAcrossFollowsTheStretchedMiddle)
{
    const TskControlGeometry g = Geometry({0, 0, 70, 20}, {5, 0}, {60, 0}, {0, 0}, {0, 0});
    ASSERT_EQ(g.ResizeKind, skrWidth);
    EXPECT_EQ(g.MapSkinRect({0, 0, 70, 20}, 100, 20), (TRect{0, 0, 100, 20}));
    EXPECT_EQ(g.MapSkinRect({62, 3, 68, 9}, 100, 20), (TRect{92, 3, 98, 9}));
    EXPECT_EQ(g.MapSkinRect({10, 3, 20, 9}, 100, 20), (TRect{10, 3, 20, 9}));
}

TEST(SkinControlGeometry, MapSkinRectDownFollowsTheStretchedMiddle)
{
    const TskControlGeometry g = Geometry({0, 0, 20, 70}, {0, 5}, {0, 0}, {3, 60}, {0, 0});
    ASSERT_EQ(g.ResizeKind, skrHeight);
    EXPECT_EQ(g.MapSkinRect({0, 0, 20, 70}, 20, 100), (TRect{0, 0, 20, 100}));
    EXPECT_EQ(g.MapSkinRect({3, 62, 9, 68}, 20, 100), (TRect{3, 92, 9, 98}));
    EXPECT_EQ(g.MapSkinRect({3, 10, 9, 20}, 20, 100), (TRect{3, 10, 9, 20}));
}

TEST(SkinControlGeometry, MapSkinRectOfNinePartsByCornerBoxes)
{
    // Skin 60 x 40, corners 10 wide and high; the control is 30 wider and 20 higher.
    const TskControlGeometry g = Geometry({0, 0, 60, 40}, {10, 10}, {50, 10}, {10, 30}, {50, 30});
    const struct {
        TRect r, want;
        const char* fault;
    } cases[] = {
        {{2, 2, 8, 8}, {2, 2, 8, 8}, "inside the left-top box it stays"},
        {{52, 2, 58, 8}, {82, 2, 88, 8}, "inside the right-top box it moves right"},
        {{2, 32, 8, 38}, {2, 52, 8, 58}, "inside the left-bottom box it moves down"},
        {{52, 32, 58, 38}, {82, 52, 88, 58}, "inside the right-bottom box it moves both ways"},
        {{2, 2, 10, 8}, {2, 2, 10, 8}, "touching the left-top box's right edge is not inside it, and no spanning rule moves it"},
        {{2, 2, 55, 35}, {2, 2, 85, 55}, "from the left-top to the right-bottom box it grows both ways"},
        {{2, 32, 55, 38}, {2, 52, 85, 58}, "along the bottom it grows across and moves down"},
        {{2, 2, 8, 35}, {2, 2, 8, 55}, "down the left side it grows down"},
        {{52, 2, 58, 35}, {82, 2, 88, 55}, "down the right side it moves right and grows down"},
        {{20, 20, 30, 25}, {20, 20, 30, 25}, "in the middle it stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.MapSkinRect(c.r, 90, 60), c.want) << c.fault;
}

TEST(SkinControlGeometry, CopyFromTakesTheEntryAndDecidesTheKind)
{
    TskDataSkinCustomControl entry(L"box");
    entry.skinrect = {0, 0, 30, 30};
    entry.lefttoppoint = {4, 4};
    entry.righttoppoint = {26, 4};
    entry.leftbottompoint = {4, 26};
    entry.rightbottompoint = {26, 26};
    entry.clientrect = {4, 4, 26, 26};
    entry.stretcheffect = true;
    entry.stretchtype = stVert;
    entry.topstretch = true;
    TskControlGeometry g;
    g.CopyFrom(entry);
    EXPECT_EQ(g.ResizeKind, skrBoth);
    EXPECT_EQ(g.ClRect, (TRect{4, 4, 26, 26}));
    EXPECT_TRUE(g.StretchEffect);
    EXPECT_TRUE(g.TopStretch);
    EXPECT_FALSE(g.LeftStretch);
    EXPECT_EQ(g.StretchType, 2);
}

}  // namespace
