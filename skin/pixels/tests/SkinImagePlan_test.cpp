#include "skin/pixels/SkinImagePlan.h"

#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A skin picture of 30 x 24 whose entry lies at (4, 3) .. (16, 13): 12 x 10, client (3, 2, 9, 8)
// relative to it, and corners that are plain rectangles (the points sit on the client's corners).
const TRect kSkinRect{4, 3, 16, 13};
const TRect kClient{3, 2, 9, 8};
const TskImageFrame kFrame{{3, 2}, {9, 2}, {3, 8}, {9, 8}, kClient};

TskSkinImageLayout Layout()
{
    TskSkinImageLayout layout;
    layout.SkinRect = kSkinRect;
    layout.Frame = kFrame;
    return layout;
}

TskSkinImageArgs Args(int newW, int newH, const TskSkinImageLayout& layout = Layout())
{
    TskSkinImageArgs a;
    a.Source = layout.Frame;
    a.Target = layout.ResizedFrame(newW, newH);
    a.SkinRect = kSkinRect;
    a.NewWidth = newW;
    a.NewHeight = newH;
    return a;
}

// Where a tiled 9-part image takes pixel t along one axis: fixed before the client, tiled inside,
// fixed after it at the same distance from the end.
int TiledAxis(int t, int clientStart, int clientEnd, int size, int newSize)
{
    const int grow = newSize - size;
    if (t < clientStart)
        return t;
    if (t >= clientEnd + grow)
        return t - grow;
    return clientStart + (t - clientStart) % (clientEnd - clientStart);
}

TBgrBuffer Drawn(const TskImagePlan& plan, TBgrBuffer& picture)
{
    TBgrBuffer target(plan.Width, plan.Height, 0xEE);
    ExecutePlan(plan, picture.View(), target.View());
    return target;
}

// Compares every pixel of image with the expected origin (relative to the skin rectangle).
void ExpectOrigins(TBgrBuffer& image, const std::function<TOrigin(int, int)>& expected, const char* name)
{
    int failures = 0;
    for (int y = 0; y < image.Height() && failures < 5; ++y)
        for (int x = 0; x < image.Width() && failures < 5; ++x) {
            const TOrigin want = expected(x, y);
            const TOrigin got = OriginOf(image.View(), x, y);
            const TOrigin wantInPicture{want.X + kSkinRect.Left, want.Y + kSkinRect.Top};
            if (got != wantInPicture) {
                ADD_FAILURE() << name << ": pixel " << x << "," << y << " from " << got.X << "," << got.Y << ", wanted "
                              << wantInPicture.X << "," << wantInPicture.Y;
                ++failures;
            }
        }
}

}  // namespace

TEST(SkinImagePlan, OwnSizeReproducesTheSkinRectangle)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    for (bool stretch : {false, true})
        for (int type : {0, 1, 2}) {
            TskSkinImageArgs a = Args(12, 10);
            a.LeftStretch = a.TopStretch = a.RightStretch = a.BottomStretch = a.StretchEffect = stretch;
            a.StretchType = type;
            TBgrBuffer image = Drawn(PlanSkinImage(a, {30, 24}), picture);
            ExpectOrigins(image, [](int x, int y) { return TOrigin{x, y}; }, stretch ? "scaled" : "tiled");
        }
}

TEST(SkinImagePlan, TiledImagesRepeatEdgesAndClient)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    struct Case { int w, h; } cases[] = {
        {17, 15},  // last tiles cut
        {18, 16},  // spans exact multiples of the tile: the last pass copies nothing
        {40, 11},
        {13, 30},
    };
    for (const Case& c : cases) {
        TBgrBuffer image = Drawn(PlanSkinImage(Args(c.w, c.h), {30, 24}), picture);
        ExpectOrigins(image, [&](int x, int y) {
            return TOrigin{TiledAxis(x, kClient.Left, kClient.Right, 12, c.w), TiledAxis(y, kClient.Top, kClient.Bottom, 10, c.h)};
        }, "tiled");
    }
}

TEST(SkinImagePlan, ExactMultiplesPlanNoEmptyPass)
{
    const TskImagePlan plan = PlanSkinImage(Args(18, 10), {30, 24});  // top edge span 12 = two tiles of 6
    int topTiles = 0;
    for (const TskImageCopy& c : plan.Copies) {
        EXPECT_GT(RectWidth(c.Source), 0);
        EXPECT_GT(RectWidth(c.Target), 0);
        if (c.Target.Top == 0 && c.Target.Left >= 3 && c.Target.Right <= 15)
            ++topTiles;
    }
    EXPECT_EQ(topTiles, 2);
}

TEST(SkinImagePlan, LShapedCornersKeepTheirSections)
{
    // The top-left corner reaches 5 columns along the top edge and 4 rows down the left edge.
    TskSkinImageLayout layout = Layout();
    layout.Frame.LT = {5, 4};
    TskSkinImageArgs a = Args(20, 14);
    a.Source = layout.Frame;
    a.Target = layout.ResizedFrame(20, 14);
    TBgrBuffer picture = CoordinatePicture(30, 24);
    TBgrBuffer image = Drawn(PlanSkinImage(a, {30, 24}), picture);
    EXPECT_EQ(OriginOf(image.View(), 4, 0), (TOrigin{4 + 4, 0 + 3}));   // corner 1, beyond the client's left
    EXPECT_EQ(OriginOf(image.View(), 1, 3), (TOrigin{1 + 4, 3 + 3}));   // corner 2, below the top edge
    EXPECT_EQ(OriginOf(image.View(), 5, 0), (TOrigin{5 + 4, 0 + 3}));   // first top tile starts at LT.X
    EXPECT_EQ(OriginOf(image.View(), 9, 0), (TOrigin{5 + 4, 0 + 3}));   // tile width RT.X - LT.X = 4
}

TEST(SkinImagePlan, ScaledClientByStretchType)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    struct Case { int type; int w, h; TOrigin at00, at50; } cases[] = {
        // client 6 x 6 from (3, 2); new client 12 x 12
        {0, 18, 16, {3, 2}, {5, 2}},   // scaled both ways: target column 5 of 12 takes column 2 of 6
        {1, 18, 16, {3, 2}, {8, 2}},   // repeated side by side, rows scaled
        {2, 18, 16, {3, 2}, {5, 2}},   // scaled across, repeated downwards
    };
    for (const Case& c : cases) {
        TskSkinImageArgs a = Args(c.w, c.h);
        a.StretchEffect = true;
        a.StretchType = c.type;
        TBgrBuffer image = Drawn(PlanSkinImage(a, {30, 24}), picture);
        EXPECT_EQ(OriginOf(image.View(), 3, 2), (TOrigin{c.at00.X + 4, c.at00.Y + 3})) << c.type;
        EXPECT_EQ(OriginOf(image.View(), 3 + 5, 2), (TOrigin{c.at50.X + 4, c.at50.Y + 3})) << c.type;
    }
    TskSkinImageArgs a = Args(10, 16);
    a.StretchEffect = true;
    a.StretchType = 1;
    const TskImagePlan plan = PlanSkinImage(a, {30, 24});
    TBgrBuffer image = Drawn(plan, picture);
    // The clip keeps the client's right edge: column 7 is the right frame, not the client copy.
    EXPECT_EQ(OriginOf(image.View(), 7, 5).X, 9 + 4);
    EXPECT_EQ(OriginOf(image.View(), 7, 2).Y, 2 + 3);
}

TEST(SkinImagePlan, EmptySegmentsDrawNothingInsteadOfDividingByZero)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    TskSkinImageArgs a = Args(20, 14);
    a.Source.RT.X = a.Source.LT.X;  // no top edge to tile
    a.Source.ClRect.Right = a.Source.ClRect.Left;  // no client to tile
    TBgrBuffer image = Drawn(PlanSkinImage(a, {30, 24}), picture);
    EXPECT_EQ(image.View().Pixel(6, 0)[0], 0xEE);  // the top edge was not drawn
    for (bool stretch : {false, true}) {
        const TskImagePlan h = PlanHSkinImage(THPart::Full, 6, 6, kSkinRect, 30, stretch, {30, 24});  // empty middle
        EXPECT_EQ(h.Copies.size(), 2u) << stretch;
    }
}

TEST(SkinImagePlan, SkinRectanglesPartlyOutsideThePictureAreClipped)
{
    TBgrBuffer picture = CoordinatePicture(12, 9);  // the entry (4, 3) .. (16, 13) sticks out
    for (const TskImagePlan& plan : {PlanSkinImage(Args(20, 14), {12, 9}), PlanStretchImage(kSkinRect, kClient, 25, 20, true, {12, 9}),
                                     PlanHSkinImage(THPart::Full, 2, 2, kSkinRect, 40, false, {12, 9})}) {
        for (const TskImageCopy& c : plan.Copies) {
            EXPECT_GE(c.Source.Left, 0);
            EXPECT_GE(c.Source.Top, 0);
            EXPECT_LE(c.Source.Right, 12);
            EXPECT_LE(c.Source.Bottom, 9);
        }
        TBgrBuffer image(plan.Width, plan.Height);
        ExecutePlan(plan, picture.View(), image.View());  // the sanitizers watch the reads
    }
}

TEST(SkinImagePlan, HostileCoordinatesPlanNothingAndReturnAtOnce)
{
    TskSkinImageArgs a = Args(50, 50);
    a.Target.RT.X = 2000000000;  // a tile loop of two thousand million passes
    EXPECT_TRUE(PlanSkinImage(a, {30, 24}).Copies.empty());
    a = Args(50, 50);
    a.Source.LT.X = 1;
    a.Source.RT.X = 2;
    a.Target.LT.X = -100000000;  // tiles from far left of the image: only those inside are planned
    EXPECT_LT(PlanSkinImage(a, {30, 24}).Copies.size(), 200u);
    EXPECT_TRUE(PlanHSkinImage(THPart::Middle, 0, 0, {0, 0, 1, 1}, 1 << 30, false, {30, 24}).Copies.empty());
}

// A skin whose edges and client are tiles of one pixel: a full-screen image is a few repeating
// copies, not one copy per pixel, and draws what the tiles laid one by one would.
TEST(SkinImagePlan, TilesOfOnePixelPlanBoundedWork)
{
    TskSkinImageLayout layout = Layout();
    layout.Frame = {{3, 2}, {4, 2}, {3, 3}, {4, 3}, {3, 2, 4, 3}};
    auto args = [&](int w, int h, bool stretchEffect, int stretchType) {
        TskSkinImageArgs a = Args(w, h, layout);
        a.StretchEffect = stretchEffect;
        a.StretchType = stretchType;
        return a;
    };
    auto bounded = [](const TskImagePlan& plan) { return plan.Copies.size() <= 24u; };
    TBgrBuffer picture = CoordinatePicture(30, 24);
    const int w = 93, h = 71;
    struct Case {
        const char* name;
        bool stretchEffect;
        int stretchType;
    } cases[] = {{"tiled client", false, 0}, {"client repeated across", true, 1}, {"client repeated down", true, 2}};
    for (const Case& c : cases) {
        EXPECT_TRUE(bounded(PlanSkinImage(args(1920, 1080, c.stretchEffect, c.stretchType), {30, 24}))) << c.name;
        TBgrBuffer image = Drawn(PlanSkinImage(args(w, h, c.stretchEffect, c.stretchType), {30, 24}), picture);
        ExpectOrigins(image, [&](int x, int y) { return TOrigin{TiledAxis(x, 3, 4, 12, w), TiledAxis(y, 2, 3, 10, h)}; },
                      c.name);
    }
    const TskBorderPlans borders = PlanSkinBorderImages(args(1920, 1080, false, 0), 0, 0, {30, 24});
    for (const auto& strip : {borders.Top, borders.Bottom, borders.Left, borders.Right}) {
        ASSERT_TRUE(strip);
        EXPECT_TRUE(bounded(*strip));
    }
    const TskBorderPlans mask = PlanSkinMaskBorders(layout.Frame, layout.ResizedFrame(1920, 1080), {12, 10}, 1920);
    for (const auto& strip : {mask.Top, mask.Bottom, mask.Left, mask.Right}) {
        ASSERT_TRUE(strip);
        EXPECT_TRUE(bounded(*strip));
    }
    EXPECT_TRUE(bounded(PlanHSkinImage(THPart::Full, 5, 6, kSkinRect, 1920, false, {30, 24})));
    TBgrBuffer across = Drawn(PlanHSkinImage(THPart::Full, 5, 6, kSkinRect, 100, false, {30, 24}), picture);
    ExpectOrigins(across, [](int x, int y) { return TOrigin{x < 5 ? x : x >= 94 ? x - 88 : 5, y}; }, "3-part across");
    EXPECT_TRUE(bounded(PlanVSkinImage(4, 5, kSkinRect, 1080, false, {30, 24})));
    TBgrBuffer down = Drawn(PlanVSkinImage(4, 5, kSkinRect, 60, false, {30, 24}), picture);
    ExpectOrigins(down, [](int x, int y) { return TOrigin{x, y < 4 ? y : y >= 55 ? y - 50 : 4}; }, "3-part down");
}

TEST(SkinImagePlan, StretchImageKeepsTheFrameThickness)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    TBgrBuffer image = Drawn(PlanStretchImage(kSkinRect, kClient, 24, 20, true, {30, 24}), picture);
    EXPECT_EQ(OriginOf(image.View(), 2, 1), (TOrigin{2 + 4, 1 + 3}));      // top-left frame unscaled
    EXPECT_EQ(OriginOf(image.View(), 23, 19), (TOrigin{11 + 4, 9 + 3}));   // bottom-right frame unscaled
    EXPECT_EQ(OriginOf(image.View(), 3 + 17, 2 + 15), (TOrigin{8 + 4, 7 + 3}));  // last client pixel
}

TEST(SkinImagePlan, ThreePartImages)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    struct Case {
        const char* name;
        THPart part;
        int lo, ro, width;
        std::function<int(int)> column;  // source column (relative) of target column x
    } cases[] = {
        {"tiled over the whole width", THPart::Full, 0, 0, 30, [](int x) { return x % 12; }},
        {"left and right parts", THPart::Full, 2, 3, 25, [](int x) { return x < 2 ? x : x >= 22 ? x - 13 : 2 + (x - 2) % 7; }},
        {"no right part", THPart::NoRight, 2, 3, 25, [](int x) { return x < 2 ? x : 2 + (x - 2) % 7; }},
        // the middle alone starts at 0 and ends exactly at the right edge
        {"middle alone", THPart::Middle, 2, 3, 21, [](int x) { return 2 + x % 7; }},
    };
    for (const Case& c : cases) {
        TBgrBuffer image = Drawn(PlanHSkinImage(c.part, c.lo, c.ro, kSkinRect, c.width, false, {30, 24}), picture);
        ASSERT_EQ(image.Height(), 10) << c.name;
        ExpectOrigins(image, [&](int x, int y) { return TOrigin{c.column(x), y}; }, c.name);
    }
    TBgrBuffer scaled = Drawn(PlanHSkinImage(THPart::Full, 2, 3, kSkinRect, 21, true, {30, 24}), picture);
    EXPECT_EQ(OriginOf(scaled.View(), 2 + 15, 0).X, 2 + 6 + 4);  // 7 middle columns scaled to 16
    EXPECT_EQ(OriginOf(scaled.View(), 18, 0).X, 9 + 4);

    TBgrBuffer vertical = Drawn(PlanVSkinImage(2, 3, kSkinRect, 17, false, {30, 24}), picture);
    ASSERT_EQ(vertical.Width(), 12);
    ExpectOrigins(vertical, [](int x, int y) { return TOrigin{x, y < 2 ? y : y >= 14 ? y - 7 : 2 + (y - 2) % 5}; }, "vertical");
}

TEST(SkinImagePlan, BorderStripsAtTheNewSize)
{
    TBgrBuffer picture = CoordinatePicture(30, 24);
    const TskSkinImageArgs a = Args(20, 16);
    const TskBorderPlans plans = PlanSkinBorderImages(a, 0, 0, {30, 24});
    ASSERT_TRUE(plans.Top && plans.Bottom && plans.Left && plans.Right);
    EXPECT_EQ((std::pair{plans.Top->Width, plans.Top->Height}), (std::pair{20, 2}));
    EXPECT_EQ((std::pair{plans.Bottom->Width, plans.Bottom->Height}), (std::pair{20, 2}));
    EXPECT_EQ((std::pair{plans.Left->Width, plans.Left->Height}), (std::pair{3, 12}));
    EXPECT_EQ((std::pair{plans.Right->Width, plans.Right->Height}), (std::pair{3, 12}));
    TBgrBuffer top = Drawn(*plans.Top, picture);
    // The strip's tiles are laid from x = 0 and the corners drawn over them.
    auto stripColumn = [](int x) { return x < 3 ? x : x >= 17 ? x - 8 : 3 + x % 6; };
    ExpectOrigins(top, [&](int x, int y) { return TOrigin{stripColumn(x), y}; }, "top strip");
    TBgrBuffer left = Drawn(*plans.Left, picture);
    ExpectOrigins(left, [](int x, int y) { return TOrigin{x, 2 + y % 6}; }, "left strip");
    TBgrBuffer bottom = Drawn(*plans.Bottom, picture);
    ExpectOrigins(bottom, [&](int x, int y) { return TOrigin{stripColumn(x), 8 + y}; }, "bottom strip");

    // Without a top strip to draw, the side strips span what the old top strip left.
    TskSkinImageArgs noTop = a;
    noTop.Target.ClRect.Top = 0;
    const TskBorderPlans without = PlanSkinBorderImages(noTop, 5, 0, {30, 24});
    EXPECT_FALSE(without.Top);
    ASSERT_TRUE(without.Left);
    EXPECT_EQ(without.Left->Height, 16 - 2 - 5);
}

TEST(SkinImagePlan, MaskBordersCopyWithoutScaling)
{
    const TskImageFrame target = Layout().ResizedFrame(20, 16);
    const TskBorderPlans plans = PlanSkinMaskBorders(kFrame, target, {12, 10}, 20);
    ASSERT_TRUE(plans.Top && plans.Bottom && plans.Left && plans.Right);
    EXPECT_EQ((std::pair{plans.Left->Width, plans.Left->Height}), (std::pair{3, 12}));
    EXPECT_EQ((std::pair{plans.Right->Width, plans.Right->Height}), (std::pair{3, 12}));
    EXPECT_EQ((std::pair{plans.Top->Width, plans.Top->Height}), (std::pair{20, 2}));
    EXPECT_EQ((std::pair{plans.Bottom->Width, plans.Bottom->Height}), (std::pair{20, 2}));
    for (const auto* plan : {&*plans.Top, &*plans.Bottom, &*plans.Left, &*plans.Right})
        for (const TskImageCopy& c : plan->Copies) {
            EXPECT_EQ(RectWidth(c.Source), RectWidth(c.Target));
            EXPECT_EQ(RectHeight(c.Source), RectHeight(c.Target));
        }
}
