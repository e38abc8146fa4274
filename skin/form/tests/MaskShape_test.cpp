#include "skin/form/MaskShape.h"

#include "skin/form/tests/SkinFormGeometryTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The frame of the test picture, as the form's layout grows it to width x height.
TskImageFrame FrameAt(const TskImageFrame& s, int dw, int dh)
{
    return {s.LT, {s.RT.X + dw, s.RT.Y}, {s.LB.X, s.LB.Y + dh}, {s.RB.X + dw, s.RB.Y + dh},
            {s.ClRect.Left, s.ClRect.Top, s.ClRect.Right + dw, s.ClRect.Bottom + dh}};
}

TskImageFrame TestMaskFrame()
{
    const TskFormInfo f = TestFrameInfo();
    return {f.lefttoppoint, f.righttoppoint, f.leftbottompoint, f.rightbottompoint, f.maskrectarea};
}

void Paint(TBgrBuffer& mask, int x, int y, bool black)
{
    std::memset(mask.View().Pixel(x, y), black ? 0 : 0xFF, 3);
}

// A window with rounded corners of the given radius, as the shipped shaped skin draws its mask (the bottom strip is 5 rows).
TBgrBuffer RoundedMask(int width, int height, int radius)
{
    TBgrBuffer mask(width, height, 0);
    for (int y = 0; y < radius; ++y)
        for (int x = 0; x < radius; ++x) {
            const int dx = radius - x, dy = radius - y;
            if (dx * dx + dy * dy > radius * radius) {
                Paint(mask, x, y, false);
                Paint(mask, width - 1 - x, y, false);
                Paint(mask, x, height - 1 - y, false);
                Paint(mask, width - 1 - x, height - 1 - y, false);
            }
        }
    return mask;
}

// The shape at a size, prepared or not, covers what the pixel layout of the mask covers.
void ExpectSameShape(const TskMaskShape& shape, TBgrBuffer& mask, const TskImageFrame& source, int dw, int dh)
{
    const int w = mask.View().Width + dw, h = mask.View().Height + dh;
    const TskImageFrame target = FrameAt(source, dw, dh);
    const auto pixels = SkinRegionRects(source, target, mask.View(), w, h);
    const auto shaped = shape.RectsAt(target, w);
    ASSERT_EQ(pixels.has_value(), shaped.has_value()) << w << "x" << h;
    if (pixels) {
        ASSERT_EQ(Covered(*pixels, w, h), Covered(*shaped, w, h)) << w << "x" << h;
    }
}

TEST(MaskShape, RoundedCornersArePreparedAndMatchTheLayoutAtEverySize)
{
    const TskImageFrame source = TestMaskFrame();
    TBgrBuffer mask = RoundedMask(kFrameW0, kFrameH0, 5);
    const TskMaskShape shape(mask.View(), source);
    EXPECT_TRUE(shape.Prepared());
    // Below, at and just past the mask's own size the layout runs; beyond it the prepared shape serves.
    const std::pair<int, int> growths[] = {{-30, -10}, {0, 0}, {1, 0}, {0, 1}, {1, 1},   {2, 7},
                                           {480, 430}, {1600, 910}, {3, 2000}, {900, 2}};
    for (const auto& [dw, dh] : growths)
        ExpectSameShape(shape, mask, source, dw, dh);
    // The rounded window stays seven rectangles however large it grows.
    const auto big = shape.RectsAt(FrameAt(source, 1600, 910), kFrameW0 + 1600);
    ASSERT_TRUE(big);
    EXPECT_EQ(*big, *SkinRegionRectsFromRuns(source, FrameAt(source, 1600, 910), CollectRowRuns(mask.View()), kFrameW0 + 1600));
}

TEST(MaskShape, RandomMasksWithStraightMiddlesMatchTheLayout)
{
    std::uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 30; ++round) {
        const int mw = 14 + static_cast<int>(next() % 20), mh = 12 + static_cast<int>(next() % 20);
        const int l = 2 + static_cast<int>(next() % 3), t = 2 + static_cast<int>(next() % 3);
        const int r = mw - 2 - static_cast<int>(next() % 3), b = mh - 2 - static_cast<int>(next() % 3);
        const TskImageFrame source{{l + 2, t}, {r - 3, t}, {l + 1, b}, {r - 1, b}, {l, t, r, b}};
        TBgrBuffer mask(mw, mh, 0);
        for (int y = 0; y < mh; ++y)
            for (int x = 0; x < mw; ++x)
                Paint(mask, x, y, (next() >> 16) % 3 != 0);
        // Straight middles: along the top and bottom middles a row keeps the colour it starts
        // with; the side middles repeat their first row.
        for (int y = 0; y < mh; ++y) {
            const bool top = y < t, bottom = y >= b;
            if (!top && !bottom)
                continue;
            const int from = top ? source.LT.X : source.LB.X, to = top ? source.RT.X : source.RB.X;
            const bool black = mask.View().Pixel(from, y)[0] == 0;
            for (int x = from; x < to; ++x)
                Paint(mask, x, y, black);
        }
        for (int y = source.LT.Y + 1; y < source.LB.Y; ++y)
            for (int x = 0; x < l; ++x)
                Paint(mask, x, y, mask.View().Pixel(x, source.LT.Y)[0] == 0);
        for (int y = source.RT.Y + 1; y < source.RB.Y; ++y)
            for (int x = r; x < mw; ++x)
                Paint(mask, x, y, mask.View().Pixel(x, source.RT.Y)[0] == 0);

        const TskMaskShape shape(mask.View(), source);
        EXPECT_TRUE(shape.Prepared()) << round;
        for (const auto& [dw, dh] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 9}, std::pair{53, 2}, std::pair{120, 77}})
            ExpectSameShape(shape, mask, source, dw, dh);
    }
}

TEST(MaskShape, PatternedMiddlesAndOtherLayoutsAreLaidOutEachTime)
{
    const TskImageFrame source = TestMaskFrame();
    // A notch in the top edge's middle repeats with each tile: nothing can be prepared.
    TBgrBuffer notched = RoundedMask(kFrameW0, kFrameH0, 5);
    Paint(notched, 100, 0, false);
    const TskMaskShape patterned(notched.View(), source);
    EXPECT_FALSE(patterned.Prepared());
    for (const auto& [dw, dh] : {std::pair{1, 1}, std::pair{250, 40}, std::pair{700, 500}})
        ExpectSameShape(patterned, notched, source, dw, dh);

    // A target that is no plain growth of the frame (its left corner moved) takes the layout too.
    TBgrBuffer mask = RoundedMask(kFrameW0, kFrameH0, 5);
    const TskMaskShape shape(mask.View(), source);
    ASSERT_TRUE(shape.Prepared());
    TskImageFrame moved = FrameAt(source, 200, 100);
    moved.LT.X += 3;
    const auto laid = SkinRegionRectsFromRuns(source, moved, CollectRowRuns(mask.View()), kFrameW0 + 200);
    EXPECT_EQ(shape.RectsAt(moved, kFrameW0 + 200), laid);
    // Nor does a width that disagrees with the frame.
    const TskImageFrame grown = FrameAt(source, 200, 100);
    EXPECT_EQ(shape.RectsAt(grown, kFrameW0 + 150),
              SkinRegionRectsFromRuns(source, grown, CollectRowRuns(mask.View()), kFrameW0 + 150));
}

TEST(MaskShape, EmptyAndBrokenMasksAreNotPrepared)
{
    const TskImageFrame source = TestMaskFrame();
    TBgrBuffer empty(0, 0, 0);
    const TskMaskShape none(empty.View(), source);
    EXPECT_FALSE(none.Prepared());
    // A client rectangle outside the mask.
    TBgrBuffer mask = RoundedMask(40, 30, 4);
    const TskMaskShape outside(mask.View(), source);
    EXPECT_FALSE(outside.Prepared());
    (void)outside.RectsAt(FrameAt(source, 10, 10), 50);
}

}  // namespace
