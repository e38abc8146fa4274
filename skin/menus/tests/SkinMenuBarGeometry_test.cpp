// The main-menu bar's geometry: the items area with and without a skin, the child buttons at its
// ends, an item's place and fit, and the order of a merged MDI child menu.
#include "skin/menus/SkinMenuBarGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinMenuBarGeometry, ItemsAreaStretchesTheSkinsItemsRectWithTheBar)
{
    EXPECT_EQ(MenuBarItemsArea(false, {}, {}, 300, 22), (TRect{2, 2, 298, 20}));
    // Skin 100 wide, items rect 4..96: the right margin of 4 stays at any width.
    EXPECT_EQ(MenuBarItemsArea(true, {0, 0, 100, 24}, {4, 1, 96, 23}, 300, 24), (TRect{4, 1, 296, 23}));
}

TEST(SkinMenuBarGeometry, ChildButtonsTakeTheEndsAndLeaveTheMiddleToTheItems)
{
    const TRect area{2, 2, 298, 20};
    const TPoint sizes[4] = {{16, 14}, {0, 0}, {16, 14}, {16, 14}};
    const TskChildButtonPlaces p = PlaceChildButtons(area, sizes);
    EXPECT_EQ(p.SysMenu, (TRect{2, 4, 18, 18}));  // centred: (18 - 14) / 2 = 2 below the top
    EXPECT_EQ(p.Close, (TRect{280, 2, 298, 20}));  // no picture: a square of the area's height
    EXPECT_EQ(p.Maximize, (TRect{262, 4, 278, 18}));
    EXPECT_EQ(p.Minimize, (TRect{244, 4, 260, 18}));
    EXPECT_EQ(p.ItemsArea, (TRect{20, 2, 242, 20}));
}

TEST(SkinMenuBarGeometry, AnItemFollowsTheOneBeforeAndFitsOnlyBeforeTheArrow)
{
    const TRect area{2, 2, 100, 20};
    struct Case {
        int previousRight, width;
        bool scrollMenu;
        TRect rect;
        bool fits;
    } cases[] = {
        {0, 40, true, {2, 2, 42, 20}, true},       // the first item starts at the area's left
        {42, 53, true, {42, 2, 95, 20}, true},     // ends exactly where the arrow begins
        {42, 54, true, {42, 2, 96, 20}, false},    // one pixel into the arrow's strip
        {42, 58, false, {42, 2, 100, 20}, true},   // no arrow without scrolling
        {42, 59, false, {42, 2, 101, 20}, false},
    };
    for (const Case& c : cases) {
        const TskBarItemPlace place = PlaceBarItem(c.previousRight, area, c.width, 18, c.scrollMenu);
        EXPECT_EQ(place.Rect, c.rect) << c.width;
        EXPECT_EQ(place.Fits, c.fits) << c.width;
    }
    EXPECT_EQ(MenuBarOverflowArrowRect(area), (TRect{95, 2, 100, 20}));
}

TEST(SkinMenuBarGeometry, MergeDropsTheMainItemsOfTheChildsGroupsAndKeepsEqualIndexesInOrder)
{
    struct Case {
        std::vector<int> main, child;
        std::vector<std::pair<bool, int>> expected;  // (from the child, index)
    } cases[] = {
        // The child's group 1 replaces the main item of group 1; the rest ordered by group.
        {{0, 1, 9}, {1, 5}, {{false, 0}, {true, 0}, {true, 1}, {false, 2}}},
        // Equal indexes the child does not share: main items first, each menu in its own order.
        {{3, 3, 0}, {}, {{false, 2}, {false, 0}, {false, 1}}},
        {{0, 2}, {2, 2, 1}, {{false, 0}, {true, 2}, {true, 0}, {true, 1}}},
        {{}, {4, 4}, {{true, 0}, {true, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<bool, int>> got;
        for (const TskMergedBarItem& item : MergeMenuBarItems(c.main, c.child))
            got.emplace_back(item.FromChild, item.Index);
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
