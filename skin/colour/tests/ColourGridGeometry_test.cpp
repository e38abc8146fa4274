// The colour grids' cells: where they lie, which cell a click hits, the basic colours and the custom
// colours' rotation.
#include "skin/colour/ColourGridGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Show(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

TEST(ColourGridGeometry, BasicColoursAreFortyEightDistinctColours)
{
    EXPECT_EQ(std::set<TColor>(BasicColors.begin(), BasicColors.end()).size(), 48u);
    EXPECT_EQ(BasicColorCell(0x000000), 1);
    EXPECT_EQ(BasicColorCell(0x4F4280), 38);
    EXPECT_EQ(BasicColorCell(0xFF80FF), 48);
    EXPECT_FALSE(IsBasicColor(0x123456));
    EXPECT_FALSE(IsBasicColor(clBtnFace));
}

TEST(ColourGridGeometry, CellsAreCentredInTheClientArea)
{
    // 270 x 90 client, 12 x 4 cells: w = (270 - 24) / 12 = 20, h = (90 - 8) / 4 = 20; the block of
    // 264 x 88 is centred: left 5 + 135 - 132 = 8, top 20 + 45 - 44 = 21.
    const TColorGridLayout grid{{5, 20, 275, 110}, 12, 4};
    EXPECT_EQ(Show(grid.CellRect(1)), "9,22,29,42");
    EXPECT_EQ(Show(grid.CellRect(2)), "31,22,51,42");
    EXPECT_EQ(Show(grid.CellRect(13)), "9,44,29,64");
    EXPECT_EQ(Show(grid.FillRect(1, false)), "12,25,26,39");
    EXPECT_EQ(Show(grid.FillRect(1, true)), "13,26,25,38");
    EXPECT_EQ(Show(grid.FrameRect(1)), "8,21,30,43");
}

TEST(ColourGridGeometry, HitTest)
{
    const TColorGridLayout grid{{5, 20, 275, 110}, 12, 4};
    struct {
        const char* what;
        TPoint point;
        std::optional<int> cell;
    } cases[] = {
        {"first cell's corner", {9, 22}, 1},
        {"right edge lies outside", {29, 30}, std::nullopt},
        {"gap between cells", {30, 30}, std::nullopt},
        {"second cell", {31, 22}, 2},
        {"last cell", {260, 100}, 48},
        {"outside the grid", {2, 2}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.HitTest(c.point), c.cell) << c.what;
}

TEST(ColourGridGeometry, TooSmallGridHasNoCellsToHit)
{
    const TColorGridLayout grid{{0, 0, 20, 8}, 12, 4};
    EXPECT_LE(grid.CellWidth(), 0);
    for (int x = -5; x < 25; ++x)
        for (int y = -5; y < 12; ++y)
            EXPECT_FALSE(grid.HitTest({x, y}).has_value());
}

TEST(ColourGridGeometry, CustomColoursFillInRotation)
{
    TCustomColorSlots slots;
    EXPECT_EQ(slots.At(1), clWhite);
    EXPECT_EQ(slots.At(12), clWhite);
    for (int i = 1; i <= 13; ++i)
        slots.Add(i);
    EXPECT_EQ(slots.At(1), 13);
    EXPECT_EQ(slots.At(2), 2);
    EXPECT_EQ(slots.At(12), 12);
    EXPECT_EQ(slots.LastFilled(), 1);
}

}  // namespace
