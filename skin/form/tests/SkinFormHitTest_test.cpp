// The hit-test codes of a skinned form: sizing zones at the edges of the built-in frame, of a skinned
// frame and of a shaped frame's mask, caption and objects, and the states in which there is no sizing.
#include "skin/form/SkinFormHitTest.h"
#include "skin/form/tests/SkinFormGeometryTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

TskHitState Sized(int w, int h)
{
    TskHitState s;
    s.Width = w;
    s.Height = h;
    return s;
}

TEST(DefaultHitTest, BorderZonesAreThreePixels)
{
    TskDefaultFrame frame;
    frame.Width = 400;
    frame.Height = 300;
    const TRect caption{20, 3, 329, 22};
    const TskHitState s = Sized(400, 300);
    const struct {
        TPoint p;
        TskHitCode code;
    } cases[] = {
        {{2, 2}, hcTopLeft},       {{3, 3}, hcObject},  {{25, 3}, hcCaption},       {{0, 0}, hcTopLeft},      {{398, 1}, hcTopRight},
        {{1, 298}, hcBottomLeft},  {{399, 299}, hcBottomRight}, {{2, 150}, hcLeft},     {{200, 2}, hcTop},
        {{200, 298}, hcBottom},    {{398, 150}, hcRight},     {{200, 150}, hcClient},   {{200, 10}, hcCaption},
        {{10, 10}, hcObject},      // the system-menu button, outside the caption rectangle
        {{200, 20}, hcCaption},    {{3, 100}, hcClient},     {{396, 100}, hcClient},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultHitTest(s, frame, caption, c.p), c.code) << c.p.X << "," << c.p.Y;
}

TEST(DefaultHitTest, HoveredObjectOrNoSizing)
{
    TskDefaultFrame frame;
    frame.Width = 400;
    frame.Height = 300;
    const TRect caption{20, 3, 329, 22};
    TskHitState s = Sized(400, 300);
    s.ObjectHovered = true;
    EXPECT_EQ(DefaultHitTest(s, frame, caption, {0, 0}), hcObject) << "an object under the mouse takes the border";
    EXPECT_EQ(DefaultHitTest(s, frame, caption, {200, 150}), hcObject);
    for (auto change : {&TskHitState::Maximized, &TskHitState::Minimized, &TskHitState::RolledUp}) {
        TskHitState t = Sized(400, 300);
        t.*change = true;
        EXPECT_EQ(DefaultHitTest(t, frame, caption, {0, 0}), hcObject);
        EXPECT_EQ(DefaultHitTest(t, frame, caption, {200, 10}), hcCaption);
        EXPECT_EQ(DefaultHitTest(t, frame, caption, {200, 150}), hcClient);
    }
    s = Sized(400, 300);
    s.Sizeable = false;
    EXPECT_EQ(DefaultHitTest(s, frame, caption, {1, 150}), hcObject);
}

// The 320 x 170 skin frame at 800 x 600, its hit-test corners 8 px in.
TskFormLayout Layout800() { return CalcSkinLayout(TestFrameInfo(), kFrameW0, kFrameH0, 800, 600); }

TEST(SkinHitTest, SizingZonesNearTheEdge)
{
    const TskFormLayout l = Layout800();  // client (5, 30, 795, 595)
    const std::vector<TRect> captions{{34, 1, 690, 29}};
    const TskHitState s = Sized(800, 600);
    const struct {
        TPoint p;
        TskHitCode code;
    } cases[] = {
        {{0, 0}, hcTopLeft},      {{8, 8}, hcObject},         // 8 px in: beyond the probe of 5
        {{4, 4}, hcTopLeft},      {{796, 3}, hcTopRight},     {{3, 596}, hcBottomLeft},  {{797, 597}, hcBottomRight},
        {{400, 2}, hcTop},        {{400, 598}, hcBottom},     {{2, 300}, hcLeft},        {{797, 300}, hcRight},
        {{400, 300}, hcClient},   {{400, 15}, hcCaption},     {{720, 15}, hcObject},     // the buttons' place
        {{6, 300}, hcClient},     // one pixel into the client area, its probes all inside
        {{400, 596}, hcBottom},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, c.p), c.code) << c.p.X << "," << c.p.Y;
}

TEST(SkinHitTest, StatesWithoutSizing)
{
    const TskFormLayout l = Layout800();
    const std::vector<TRect> captions{{34, 1, 690, 29}};
    for (auto change : {&TskHitState::RolledUp, &TskHitState::Minimized}) {
        TskHitState s = Sized(800, 600);
        s.*change = true;
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {400, 10}), hcCaption) << "only caption objects answer caption";
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {0, 0}), hcObject) << "no sizing";
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {400, 300}), hcObject);
    }
    for (auto change : {&TskHitState::Maximized}) {
        TskHitState s = Sized(800, 600);
        s.*change = true;
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {0, 0}), hcObject);
        EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {400, 300}), hcClient);
    }
    TskHitState s = Sized(800, 600);
    s.Sizeable = false;
    EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {0, 300}), hcObject);
    s = Sized(800, 600);
    s.ObjectHovered = true;
    EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {0, 0}), hcObject) << "the hovered object keeps the mouse";
    EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {400, 10}), hcCaption);
    EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {400, 300}), hcClient);
    s.InSizeMove = true;
    EXPECT_EQ(SkinHitTest(s, l, 5, captions, nullptr, {0, 0}), hcTopLeft) << "not while the form is being sized";
}

// Mask strips of a form whose solid area is (10, 10, 90, 90) in a 100 x 100 window: the strips are
// black except for a 4-pixel rounded-off corner at each end.
TskMaskParts RoundedMask()
{
    TskMaskParts parts;
    parts.Area = {10, 10, 90, 90};
    parts.Top = TBgrBuffer(100, 10, 0);
    parts.Bottom = TBgrBuffer(100, 10, 0);
    parts.Left = TBgrBuffer(10, 80, 0);
    parts.Right = TBgrBuffer(10, 80, 0);
    auto white = [](TBgrBuffer& b, int x, int y) {
        std::uint8_t* p = b.View().Pixel(x, y);
        p[0] = p[1] = p[2] = 0xFF;
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 - y; ++x) {
            white(parts.Top, x, y);
            white(parts.Top, 99 - x, y);
            white(parts.Bottom, x, 9 - y);
            white(parts.Bottom, 99 - x, 9 - y);
        }
    parts.Built = true;
    return parts;
}

TEST(PointInMask, ReadsTheStripAroundTheSolidArea)
{
    TskMaskParts parts = RoundedMask();
    const struct {
        TPoint p;
        bool inside;
    } cases[] = {
        {{50, 50}, true},   {{0, 0}, false},   {{4, 0}, true},     {{3, 0}, false},   {{0, 4}, true},
        {{99, 0}, false},   {{96, 0}, false},  {{95, 0}, true},   {{0, 99}, false},   {{99, 99}, false}, {{50, 95}, true},
        {{5, 50}, true},    {{95, 50}, true},  {{10, 10}, true},   // the solid area's own corner
        // Beyond the form on every side: outside, read nowhere.
        {{-1, 50}, false},  {{100, 50}, false}, {{50, -1}, false}, {{50, 100}, false}, {{-5, -5}, false},
        {{INT_MAX, INT_MAX}, false}, {{INT_MIN, INT_MIN}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInMask(parts, c.p), c.inside) << c.p.X << "," << c.p.Y;
}

TEST(PointInMask, MissingStripsAreOutside)
{
    TskMaskParts parts;
    parts.Area = {10, 10, 90, 90};
    EXPECT_TRUE(PointInMask(parts, {50, 50}));
    EXPECT_FALSE(PointInMask(parts, {50, 5}));
    EXPECT_FALSE(PointInMask(parts, {5, 50}));
}

TEST(SkinHitTest, ShapedFrameSizesAtItsShape)
{
    TskFormInfo f;
    f.lefttoppoint = {20, 10};
    f.righttoppoint = {80, 10};
    f.leftbottompoint = {20, 90};
    f.rightbottompoint = {80, 90};
    f.clientrect = {10, 10, 90, 90};
    f.maskrectarea = {10, 10, 90, 90};
    f.hittestlefttoppoint = {6, 6};
    f.hittestrighttoppoint = {94, 6};
    f.hittestleftbottompoint = {6, 94};
    f.hittestrightbottompoint = {94, 94};
    const TskFormLayout l = CalcSkinLayout(f, 100, 100, 100, 100);
    TskMaskParts parts = RoundedMask();
    const TskHitState s = Sized(100, 100);
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {50, 50}), hcClient) << "inside the solid area: no probe";
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {50, 1}), hcTop);
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {50, 5}), hcObject) << "probes stay on black pixels";
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {3, 3}), hcTopLeft) << "a probe reaches the cut-off corner";
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {1, 50}), hcLeft);
    EXPECT_EQ(SkinHitTest(s, l, 3, {}, &parts, {98, 98}), hcBottomRight);
    // A hostile border width sends the probes far outside the form: they read nothing there.
    EXPECT_EQ(SkinHitTest(s, l, INT_MAX, {}, &parts, {50, 5}), hcTop);
    EXPECT_EQ(SkinHitTest(s, l, INT_MIN, {}, &parts, {50, 5}), hcTop);
}

TEST(ClientHitTest, SizeGripAndEdges)
{
    TskFormLayout l = Layout800();
    l.SizeGripRect = {780, 580, 795, 595};
    const TskHitState s = Sized(800, 600);
    EXPECT_EQ(ClientHitTest(s, l, 5, nullptr, {785, 585}), hcBottomRight);
    EXPECT_EQ(ClientHitTest(s, l, 5, nullptr, {400, 300}), hcClient);
    EXPECT_EQ(ClientHitTest(s, l, 5, nullptr, {400, 2}), hcTop);
    EXPECT_EQ(ClientHitTest(s, l, 5, nullptr, {0, 0}), hcTopLeft);
    EXPECT_EQ(ClientHitTest(s, l, 5, nullptr, {400, 20}), hcClient) << "the last answer is the client";
    for (auto change : {&TskHitState::Maximized, &TskHitState::RolledUp, &TskHitState::ObjectHovered}) {
        TskHitState t = Sized(800, 600);
        t.*change = true;
        EXPECT_EQ(ClientHitTest(t, l, 5, nullptr, {785, 585}), hcClient);
        EXPECT_EQ(ClientHitTest(t, l, 5, nullptr, {0, 0}), hcClient);
    }
    TskHitState t = Sized(800, 600);
    t.Sizeable = false;
    EXPECT_EQ(ClientHitTest(t, l, 5, nullptr, {0, 0}), hcClient);
}

TEST(MaskParts, BuiltAtTheNewSizeAndTurnedIntoRegionRectangles)
{
    // A 10 x 10 mask, solid in (2, 2, 8, 8), with white corners; corners stay fixed at 2 px.
    TBgrBuffer mask(10, 10, 0);
    for (TPoint p : {TPoint{0, 0}, TPoint{9, 0}, TPoint{0, 9}, TPoint{9, 9}}) {
        std::uint8_t* px = mask.View().Pixel(p.X, p.Y);
        px[0] = px[1] = px[2] = 0xFF;
    }
    const TskImageFrame source{{2, 2}, {8, 2}, {2, 8}, {8, 8}, {2, 2, 8, 8}};
    const TskImageFrame target{{2, 2}, {18, 2}, {2, 13}, {18, 13}, {2, 2, 18, 13}};
    auto parts = BuildMaskParts(source, target, mask.View(), 20);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Top.Width(), 20);
    EXPECT_EQ(parts->Top.Height(), 2);
    EXPECT_EQ(parts->Left.Height(), 11);
    EXPECT_EQ(parts->Bottom.Height(), 2);
    EXPECT_FALSE(PointInMask(*parts, {0, 0}));
    EXPECT_TRUE(PointInMask(*parts, {1, 0}));
    EXPECT_FALSE(PointInMask(*parts, {19, 0}));
    EXPECT_FALSE(PointInMask(*parts, {19, 14}));
    EXPECT_TRUE(PointInMask(*parts, {10, 14}));
    const std::vector<TRect> rects = MaskPartsRegionRects(*parts);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.front(), (TRect{1, 0, 19, 1})) << "the top row without its corners";
    EXPECT_EQ(rects.back(), (TRect{2, 2, 18, 13})) << "the solid area last";
    const TskImageFrame tooSmall{{2, 2}, {1, 2}, {2, 1}, {1, 1}, {2, 2, 1, 1}};
    EXPECT_FALSE(BuildMaskParts(source, tooSmall, mask.View(), 3));
}

}  // namespace

namespace {

TEST(MaskRuns, TheShapeFromRunsIsTheShapeFromPixels)
{
    // Masks of random black and white blobs, each laid out at sizes around and below its own.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 40; ++round) {
        const int mw = 12 + static_cast<int>(next() % 20), mh = 10 + static_cast<int>(next() % 20);
        TBgrBuffer mask(mw, mh, 0);
        for (int y = 0; y < mh; ++y)
            for (int x = 0; x < mw; ++x)
                if ((next() >> 16) % 3 == 0)
                    std::memset(mask.View().Pixel(x, y), 0xFF, 3);
        const int l = 2 + static_cast<int>(next() % 3), t = 2 + static_cast<int>(next() % 3);
        const int r = mw - 2 - static_cast<int>(next() % 3), b = mh - 2 - static_cast<int>(next() % 3);
        const TskImageFrame source{{l + 1, t}, {r - 1, t}, {l + 1, b}, {r - 1, b}, {l, t, r, b}};
        const TskMaskRuns runs = CollectRowRuns(mask.View());
        for (int w : {mw - 3, mw, mw + 7, 3 * mw + 1})
            for (int h : {mh, mh + 5, 2 * mh + 3}) {
                const int dx = w - mw, dy = h - mh;
                const TskImageFrame target{source.LT, {source.RT.X + dx, t}, {source.LB.X, b + dy},
                                           {source.RB.X + dx, b + dy}, {l, t, r + dx, b + dy}};
                const auto pixels = SkinRegionRects(source, target, mask.View(), w, h);
                const auto fromRuns = SkinRegionRectsFromRuns(source, target, runs, w);
                ASSERT_EQ(pixels.has_value(), fromRuns.has_value()) << round << " " << w << "x" << h;
                if (pixels) {
                    ASSERT_EQ(Covered(*pixels, w, h), Covered(*fromRuns, w, h)) << round << " " << w << "x" << h;
                }
            }
    }
}

TEST(MaskRuns, RowsWithTheSameRunsBecomeOneRectangle)
{
    TBgrBuffer mask(4, 6, 0xFF);
    for (int y = 0; y < 6; ++y)
        std::memset(mask.View().Pixel(1, y), 0, 6);  // columns 1 and 2 black on every row
    TskImagePlan plan;
    plan.Width = 8;
    plan.Height = 12;
    plan.Copies.push_back({{0, 0, 4, 6}, {0, 0, 8, 12}, {0, 0, 8, 12}});  // scaled by two
    std::vector<TRect> rects;
    CollectPlanRuns(plan, CollectRowRuns(mask.View()), 10, 20, rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (TRect{12, 20, 16, 32}));
}

}  // namespace
