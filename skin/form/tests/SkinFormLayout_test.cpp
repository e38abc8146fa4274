// A skinned form's frame at a new size: the fixed corners stay, everything between them follows the
// right and bottom edges, and the caption buttons line up in their rectangle.
#include "skin/form/SkinFormLayout.h"

#include "skin/pixels/SkinGeometry.h"
#include "skin/form/tests/SkinFormGeometryTesting.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TskFormInfo FrameInfo() { return TestFrameInfo(); }
constexpr int kW0 = kFrameW0, kH0 = kFrameH0;

TEST(SkinFormLayout, MapsEveryResultToTheNewSize)
{
    const TskFormInfo info = FrameInfo();
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);
    ASSERT_TRUE(l.Valid);
    EXPECT_EQ(l.DX, 480);
    EXPECT_EQ(l.DY, 430);
    EXPECT_EQ(l.LT, (TPoint{40, 30}));
    EXPECT_EQ(l.RT, (TPoint{760, 30}));
    EXPECT_EQ(l.LB, (TPoint{40, 595}));
    EXPECT_EQ(l.RB, (TPoint{760, 595}));
    EXPECT_EQ(l.ClientRectInWindow, (TRect{5, 30, 795, 595}));
    EXPECT_EQ(l.CaptionRect, (TRect{34, 1, 690, 29}));
    EXPECT_EQ(l.ButtonsRect, (TRect{697, 1, 799, 29}));  // its left lies right of the middle
    EXPECT_EQ(l.HLT, (TPoint{8, 8}));
    EXPECT_EQ(l.HRT, (TPoint{792, 8}));
    EXPECT_EQ(l.HLB, (TPoint{8, 592}));
    EXPECT_EQ(l.HRB, (TPoint{792, 592}));
    EXPECT_EQ(l.MaskArea, (TRect{5, 30, 795, 595}));
    EXPECT_EQ(l.IconRect, (TRect{9, 7, 25, 23}));
    EXPECT_TRUE(IsNullRect(l.SizeGripRect));  // no size-grip area in the skin
}

TEST(SkinFormLayout, NoPictureNoLayout)
{
    EXPECT_FALSE(CalcSkinLayout(FrameInfo(), 0, kH0, 800, 600).Valid);
    EXPECT_FALSE(CalcSkinLayout(FrameInfo(), kW0, -1, 800, 600).Valid);
}

TEST(SkinFormLayout, ButtonsRectOnTheLeftHalfStays)
{
    TskFormInfo info = FrameInfo();
    info.buttonsrect = {100, 1, 160, 29};  // left 100 is not beyond 320 div 2
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).ButtonsRect, (TRect{100, 1, 160, 29}));
    info.buttonsrect = {161, 1, 200, 29};
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).ButtonsRect, (TRect{641, 1, 680, 29}));
}

TEST(SkinFormLayout, MainMenuFollowsTheStretchAndTheBottomCorner)
{
    TskFormInfo info = FrameInfo();
    info.mainmenurect = {5, 30, 300, 48};
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).MainMenuRect, (TRect{5, 30, 780, 48}));
    info.mainmenurect = {5, 166, 300, 169};  // its top-left in the lower-left corner region
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).MainMenuRect, (TRect{5, 596, 780, 599}));
    info.rightbottompoint = info.lefttoppoint;  // not a stretched skin: the menu strip stays
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).MainMenuRect, (TRect{5, 166, 300, 169}));
}

TEST(SkinFormLayout, SizeGripIsMappedWhenGiven)
{
    TskFormInfo info = FrameInfo();
    info.sizegriparea = {300, 166, 315, 169};
    EXPECT_EQ(CalcSkinLayout(info, kW0, kH0, 800, 600).SizeGripRect, (TRect{780, 596, 795, 599}));
}

TEST(SkinFormLayout, MapSkinRectByCornerRegions)
{
    const TskFormInfo info = FrameInfo();
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);  // dX 480, dY 430
    const struct {
        const char* where;
        TRect in, out;
    } cases[] = {
        {"inside the top-left corner: stays", {9, 7, 25, 23}, {9, 7, 25, 23}},
        {"inside the top-right corner: moves right", {285, 1, 319, 29}, {765, 1, 799, 29}},
        {"inside the bottom-left corner: moves down", {2, 166, 30, 169}, {2, 596, 30, 599}},
        {"inside the bottom-right corner: moves both ways", {290, 166, 310, 169}, {770, 596, 790, 599}},
        {"top-left to bottom-right: grows both ways", {10, 10, 300, 168}, {10, 10, 780, 598}},
        {"top-left to top-right: grows wider", {10, 10, 300, 20}, {10, 10, 780, 20}},
        {"bottom-left to bottom-right: grows wider and moves down", {10, 166, 300, 168}, {10, 596, 780, 598}},
        {"top-left to bottom-left: grows taller", {10, 10, 30, 168}, {10, 10, 30, 598}},
        {"top-right to bottom-right: moves right and grows taller", {290, 10, 300, 168}, {770, 10, 780, 598}},
        {"in the middle: stays", {100, 100, 200, 120}, {100, 100, 200, 120}},
        // The right and bottom edges of a corner region are outside it, as in the system's PtInRect.
        {"ending on the picture's right border: in no corner, stays", {285, 1, 320, 29}, {285, 1, 320, 29}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapSkinRect(info, l, c.in), c.out) << c.where;
}

TEST(SkinFormLayout, MapSkinRectWithoutCornersKeepsTheRectangle)
{
    TskFormInfo info = FrameInfo();
    info.lefttoppoint = info.righttoppoint = info.leftbottompoint = {};
    info.rightbottompoint = {kW0, kH0};  // the bottom-right region (320, 170, 320, 170) is empty too
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);
    EXPECT_EQ(MapSkinRect(info, l, {285, 1, 319, 29}), (TRect{285, 1, 319, 29}));
}

TEST(SkinFormLayout, HostileValuesSaturate)
{
    TskFormInfo info = FrameInfo();
    info.clientrect = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    info.rightbottompoint = {INT_MAX, INT_MAX};
    info.captionrect = {0, 0, INT_MAX, 10};
    const TskFormLayout l = CalcSkinLayout(info, 1, 1, INT_MAX, INT_MAX);
    EXPECT_EQ(l.ClientRectInWindow.Right, INT_MAX);
    EXPECT_EQ(l.RB, (TPoint{INT_MAX, INT_MAX}));
    EXPECT_EQ(l.CaptionRect.Right, INT_MAX);
    EXPECT_EQ(CalcSkinLayout(info, INT_MAX, INT_MAX, INT_MIN, INT_MIN).DX, INT_MIN);
}

// The caption buttons of the skins' objects, each 34 x 28 (the sysmenu 20 x 20).
std::vector<TskLayoutObject> CaptionObjects()
{
    using K = TskLayoutObject;
    return {
        {K::CaptionButton, cmSysMenu, 20, 20, {}},      {K::CaptionButton, cmMinimize, 34, 28, {}},
        {K::CaptionButton, cmMaximize, 34, 28, {}},     {K::CaptionButton, cmClose, 34, 28, {}},
        {K::Caption, cmDefault, 0, 0, {34, 1, 690, 29}}, {K::CaptionButton, cmDefault, 10, 28, {}},
        {K::Other, cmDefault, 0, 0, {1, 2, 3, 4}},
    };
}

TEST(SkinFormLayout, CaptionButtonsOnTheRightOfTheButtonsRect)
{
    TskFormInfo info = FrameInfo();
    info.buttonsoffset = 2;
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);  // buttons rect (697, 1, 799, 29)
    std::vector<TskLayoutObject> o = CaptionObjects();
    LayoutCaptionButtons(l, o);
    EXPECT_EQ(o[3].Rect, (TRect{765, 1, 799, 29})) << "close first, at the right end";
    EXPECT_EQ(o[2].Rect, (TRect{729, 1, 763, 29})) << "then maximize, buttons offset apart";
    EXPECT_EQ(o[1].Rect, (TRect{693, 1, 727, 29}));
    EXPECT_EQ(o[5].Rect, (TRect{681, 1, 691, 29})) << "cmDefault buttons last";
    EXPECT_EQ(o[0].Rect, (TRect{34, 5, 54, 25})) << "system menu at the caption's left, centred";
    EXPECT_EQ(o[4].Rect, (TRect{54, 1, 690, 29})) << "the caption's left moves past the system menu only";
    EXPECT_EQ(o[6].Rect, (TRect{1, 2, 3, 4}));
}

// A form without a system menu (a dialog) has no icon at the caption's left: its caption starts where
// the caption rectangle does, not where the skin drew it beside the icon.
TEST(SkinFormLayout, WithoutASystemMenuTheCaptionStartsAtTheCaptionRectsLeft)
{
    TskFormInfo info = FrameInfo();
    info.captionrect.Left = 6;
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);  // buttons rect (697, 1, 799, 29)
    std::vector<TskLayoutObject> o = CaptionObjects();
    o[0].Kind = TskLayoutObject::Other;  // the system menu hidden
    LayoutCaptionButtons(l, o);
    EXPECT_EQ(o[4].Rect, (TRect{6, 1, 690, 29}));

    info.buttonsrect = {};  // the buttons in the caption rectangle as well
    o = CaptionObjects();
    o[0].Kind = TskLayoutObject::Other;
    LayoutCaptionButtons(CalcSkinLayout(info, kW0, kH0, 800, 600), o);
    EXPECT_EQ(o[4].Rect, (TRect{6, 1, 578, 29}));
}

TEST(SkinFormLayout, CaptionButtonsInTheCaptionRectNarrowTheCaption)
{
    TskFormInfo info = FrameInfo();
    info.buttonsrect = {};
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);  // caption (34, 1, 690, 29)
    std::vector<TskLayoutObject> o = CaptionObjects();
    LayoutCaptionButtons(l, o);
    EXPECT_EQ(o[3].Rect, (TRect{656, 1, 690, 29}));
    EXPECT_EQ(o[5].Rect, (TRect{578, 1, 588, 29}));
    EXPECT_EQ(o[4].Rect, (TRect{54, 1, 578, 29}));
}

TEST(SkinFormLayout, CaptionButtonsOnTheLeft)
{
    TskFormInfo info = FrameInfo();
    info.buttonsrect = {};
    info.buttonsinleft = true;
    info.buttonsoffset = 1;
    const TskFormLayout l = CalcSkinLayout(info, kW0, kH0, 800, 600);
    std::vector<TskLayoutObject> o = CaptionObjects();
    LayoutCaptionButtons(l, o);
    EXPECT_EQ(o[3].Rect, (TRect{34, 1, 68, 29}));
    EXPECT_EQ(o[2].Rect, (TRect{69, 1, 103, 29}));
    EXPECT_EQ(o[1].Rect, (TRect{104, 1, 138, 29}));
    EXPECT_EQ(o[5].Rect, (TRect{139, 1, 149, 29}));
    EXPECT_EQ(o[0].Rect, (TRect{150, 1, 170, 21})) << "the system menu follows in the same run";
    EXPECT_EQ(o[4].Rect.Left, 172);
}

TEST(SkinFormLayout, NoBaseRectangleLaysOutNothing)
{
    TskFormInfo info = FrameInfo();
    info.buttonsrect = info.captionrect = {};
    std::vector<TskLayoutObject> o = CaptionObjects();
    LayoutCaptionButtons(CalcSkinLayout(info, kW0, kH0, 800, 600), o);
    EXPECT_TRUE(IsNullRect(o[3].Rect));
}

TEST(SkinFormLayout, DefaultCaptionButtons)
{
    using K = TskLayoutObject;
    std::vector<TskLayoutObject> o = {
        {K::CaptionButton, cmClose, 0, 0, {}},  {K::CaptionButton, cmMaximize, 0, 0, {}},
        {K::CaptionButton, cmMinimize, 0, 0, {}}, {K::CaptionButton, cmRollUp, 0, 0, {}},
        {K::CaptionButton, cmSysMenu, 0, 0, {}}, {K::Other, cmMinimizeToTray, 0, 0, {}},  // hidden: not placed
    };
    TskDefaultFrame frame;
    frame.Width = 400;
    frame.Height = 300;
    const TRect caption = LayoutDefCaptionButtons(frame, o);
    EXPECT_EQ(o[0].Rect, (TRect{380, 4, 397, 21}));
    EXPECT_EQ(o[1].Rect, (TRect{363, 4, 380, 21}));
    EXPECT_EQ(o[2].Rect, (TRect{346, 4, 363, 21}));
    EXPECT_EQ(o[3].Rect, (TRect{329, 4, 346, 21}));
    EXPECT_EQ(o[4].Rect, (TRect{3, 4, 20, 21}));
    EXPECT_TRUE(IsNullRect(o[5].Rect));
    EXPECT_EQ(caption, (TRect{20, 3, 329, 19}));
    EXPECT_EQ(DefaultClientRect(frame), (TRect{3, 22, 397, 297}));
}

}  // namespace
