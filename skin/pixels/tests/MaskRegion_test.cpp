#include "skin/pixels/MaskRegion.h"

#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A mask from rows of text: 'X' black (inside the window), anything else white.
TBgrBuffer Mask(const std::vector<std::string>& rows)
{
    TBgrBuffer mask(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0xFF);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == 'X')
                std::fill_n(mask.View().Pixel(static_cast<int>(x), static_cast<int>(y)), 3, 0);
    return mask;
}

// Which pixels of a width x height area the rectangles cover, as rows of text.
std::vector<std::string> Coverage(const std::vector<TRect>& rects, int width, int height)
{
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const TRect& r : rects)
        for (int y = std::max(0, r.Top); y < std::min(height, r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(width, r.Right); ++x)
                rows[y][x] = 'X';
    return rows;
}

std::uint32_t IntAt(const std::vector<std::uint8_t>& block, std::size_t offset)
{
    return block[offset] | block[offset + 1] << 8 | block[offset + 2] << 16 | static_cast<std::uint32_t>(block[offset + 3]) << 24;
}

}  // namespace

TEST(MaskRegion, BlackRunsBecomeOneRectanglePerRunAndRow)
{
    struct Case { const char* name; std::vector<std::string> mask; int x, y; std::vector<TRect> runs; } cases[] = {
        {"no black pixel", {"....", "...."}, 0, 0, {}},
        {"a black row is one rectangle", {"XXXX"}, 0, 0, {{0, 0, 4, 1}}},
        {"one white pixel splits a run", {"XX.X"}, 0, 0, {{0, 0, 2, 1}, {3, 0, 4, 1}}},
        {"rows in order, moved by the offset", {".X..", "XX.X"}, 10, 20, {{11, 20, 12, 21}, {10, 21, 12, 22}, {13, 21, 14, 22}}},
    };
    for (const Case& c : cases) {
        TBgrBuffer mask = Mask(c.mask);
        std::vector<TRect> runs;
        CollectMaskRuns(mask.View(), c.x, c.y, runs);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST(MaskRegion, OnlyPureBlackIsInside)
{
    TBgrBuffer mask(3, 1, 0);
    mask.View().Pixel(1, 0)[2] = 1;  // a red of 1 is outside
    std::vector<TRect> runs;
    CollectMaskRuns(mask.View(), 0, 0, runs);
    EXPECT_EQ(runs, (std::vector<TRect>{{0, 0, 1, 1}, {2, 0, 3, 1}}));
}

TEST(MaskRegion, RegionDataHasTheSystemLayout)
{
    const std::vector<std::uint8_t> block = RegionDataBlock({{1, 2, 3, 4}, {-5, 6, 7, 8}}, {0, 0, 10, 20});
    ASSERT_EQ(block.size(), 32u + 2 * 16);
    EXPECT_EQ(IntAt(block, 0), 32u);  // header size
    EXPECT_EQ(IntAt(block, 4), 1u);   // RDH_RECTANGLES
    EXPECT_EQ(IntAt(block, 8), 2u);   // count
    EXPECT_EQ(IntAt(block, 12), 0u);
    EXPECT_EQ(IntAt(block, 24), 10u);  // bound right
    EXPECT_EQ(IntAt(block, 28), 20u);
    EXPECT_EQ(IntAt(block, 32), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(IntAt(block, 48)), -5);
    EXPECT_EQ(IntAt(block, 60), 8u);
    EXPECT_EQ(RegionDataBlock({}, {0, 0, 1, 1}).size(), 32u);
}

TEST(MaskRegion, ShapedWindowAtANewSize)
{
    // A 6 x 5 mask with rounded corners; client (2, 2, 4, 3); corners are rectangles on the client.
    const TBgrBuffer maskBuffer = Mask({
        "..XX..",
        ".XXXX.",
        "XXXXXX",
        ".XXXX.",
        "..XX..",
    });
    TBgrBuffer mask = maskBuffer;
    const TskImageFrame source{{2, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 2, 4, 3}};
    auto resized = [&](int w, int h) {
        const int dw = w - 6, dh = h - 5;
        return TskImageFrame{{2, 2}, {4 + dw, 2}, {2, 3 + dh}, {4 + dw, 3 + dh}, {2, 2, 4 + dw, 3 + dh}};
    };

    auto same = SkinRegionRects(source, resized(6, 5), mask.View(), 6, 5);
    ASSERT_TRUE(same);
    EXPECT_EQ(Coverage(*same, 6, 5), (std::vector<std::string>{"..XX..", ".XXXX.", "XXXXXX", ".XXXX.", "..XX.."}));

    auto larger = SkinRegionRects(source, resized(9, 7), mask.View(), 9, 7);
    ASSERT_TRUE(larger);
    EXPECT_EQ(Coverage(*larger, 9, 7),
              (std::vector<std::string>{"..XXXXX..", ".XXXXXXX.", "XXXXXXXXX", "XXXXXXXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX.."}));
}

TEST(MaskRegion, TooSmallForTheCornersGivesNoRegion)
{
    TBgrBuffer mask(6, 5, 0);
    const TskImageFrame source{{2, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 2, 4, 3}};
    TskImageFrame target = source;
    target.RT.X = target.LT.X - 1;  // one less than the fixed corner
    EXPECT_FALSE(SkinRegionRects(source, target, mask.View(), 5, 5));
    target.RT.X = target.LT.X;  // equal still builds
    EXPECT_TRUE(SkinRegionRects(source, target, mask.View(), 6, 5));
}

TEST(MaskRegion, AMaskWithoutBlackGivesAnEmptyShape)
{
    TBgrBuffer mask(6, 5, 0xFF);
    const TskImageFrame frame{{2, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 2, 2, 3}};  // no client either
    auto rects = SkinRegionRects(frame, frame, mask.View(), 6, 5);
    ASSERT_TRUE(rects);
    EXPECT_TRUE(rects->empty());
}

TEST(MaskRegion, TilesOfAPixelOrTwoGiveTheSameShapeFromRunsAsFromPixels)
{
    // Edges of two-pixel tiles with gaps (a comb) and of whole black tiles; client (3, 2, 5, 4).
    const TBgrBuffer maskBuffer = Mask({
        ".X.X.X..",
        "XXXXXXXX",
        "X.XXXX.X",
        "XXXXXXXX",
        "XX.X.XXX",
        "..X..X..",
    });
    TBgrBuffer mask = maskBuffer;
    const TskImageFrame source{{3, 2}, {5, 2}, {3, 4}, {5, 4}, {3, 2, 5, 4}};
    for (auto [w, h] : {std::pair{8, 6}, std::pair{61, 40}, std::pair{96, 33}}) {
        const int dw = w - 8, dh = h - 6;
        const TskImageFrame target{{3, 2}, {5 + dw, 2}, {3, 4 + dh}, {5 + dw, 4 + dh}, {3, 2, 5 + dw, 4 + dh}};
        const auto fromPixels = SkinRegionRects(source, target, mask.View(), w, h);
        const auto fromRuns = SkinRegionRectsFromRuns(source, target, CollectRowRuns(mask.View()), w);
        ASSERT_TRUE(fromPixels && fromRuns);
        EXPECT_EQ(Coverage(*fromRuns, w, h), Coverage(*fromPixels, w, h)) << w << " x " << h;
        if (w > 8) {
            EXPECT_EQ(Coverage(*fromPixels, w, h)[0].substr(0, 8), ".X.X.X.X") << "the comb repeats along the top";
        }
    }
}
