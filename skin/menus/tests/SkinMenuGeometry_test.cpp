#include "skin/menus/SkinMenuGeometry.h"

#include <gtest/gtest.h>

namespace {

const TRect kWorkArea{0, 0, 1000, 800};

TskLevelPlacementInput Level(TRect anchor, int width, int height)
{
    TskLevelPlacementInput input;
    input.anchor = anchor;
    input.workArea = kWorkArea;
    input.width = width;
    input.height = height;
    input.itemsTop = 3;
    return input;
}

struct PlacementCase {
    const char* what;
    TskLevelPlacementInput input;
    TPoint expected;
};

TEST(SkinMenuGeometryTest, LevelsOpenWhereTheyFit)
{
    auto sub = [](TRect anchor, int w, int h) {
        auto input = Level(anchor, w, h);
        input.isSubLevel = true;
        return input;
    };
    auto up = [](TRect anchor, int w, int h) {
        auto input = Level(anchor, w, h);
        input.popupToUp = true;
        return input;
    };
    auto clipped = [](TRect anchor, int w, int h) {
        auto input = Level(anchor, w, h);
        input.clipped = true;
        return input;
    };
    const PlacementCase cases[] = {
        {"below a point", Level({100, 100, 100, 100}, 150, 200), {100, 100}},
        {"pulled left at the right edge", Level({950, 100, 950, 100}, 150, 200), {850, 100}},
        {"upper-half anchor without room below: ends at the bottom, beside the anchor",
         Level({100, 300, 200, 320}, 150, 600), {201, 200}},
        {"lower-half anchor without room below: above the anchor", Level({100, 700, 200, 720}, 150, 300), {100, 400}},
        {"upward when there is room", up({100, 500, 200, 520}, 150, 300), {100, 200}},
        {"upward without room, upper half: below", up({100, 100, 200, 120}, 150, 300), {100, 120}},
        {"sub-level: first item level with its parent item, to the right", sub({300, 200, 400, 220}, 150, 100), {401, 197}},
        {"sub-level at the right edge opens to the left", sub({800, 200, 900, 220}, 150, 100), {649, 197}},
        {"sub-level that would pass the bottom, upper half: pulled up", sub({300, 350, 400, 370}, 150, 500), {401, 300}},
        {"taller than the work area: at the top, beside the anchor", clipped({100, 100, 200, 120}, 150, 800), {201, 0}},
        {"sub-level of a wide level on a left monitor: never past the work area's left edge",
         [&] {
             auto input = sub({-1270, 200, -100, 220}, 150, 100);
             input.workArea = {-1280, 0, 0, 1024};
             return input;
         }(),
         {-1280, 197}},
    };
    for (const auto& c : cases) {
        const TPoint p = CalcLevelPosition(c.input);
        EXPECT_EQ(p.X, c.expected.X) << c.what;
        EXPECT_EQ(p.Y, c.expected.Y) << c.what;
    }
}

TEST(SkinMenuGeometryTest, AMenuTakesTheWorkAreaOfTheMonitorWhereItOpens)
{
    // The primary monitor, one left of it and one above it, each with a task bar at its bottom.
    const std::vector<TskMonitorArea> monitors = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
        {{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}},
        {{0, -900, 1600, 0}, {0, -900, 1600, -40}},
    };
    struct {
        const char* what;
        TPoint at;
        TRect expected;
    } cases[] = {
        {"on the primary", {500, 500}, {0, 0, 1920, 1040}},
        {"on the left monitor (negative X)", {-300, 200}, {-1280, 0, 0, 984}},
        {"on the monitor above (negative Y)", {100, -100}, {0, -900, 1600, -40}},
        {"in a gap below the left monitor: the nearest", {-100, 1060}, {-1280, 0, 0, 984}},
        {"far right of everything: the nearest", {2500, 10}, {0, 0, 1920, 1040}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkAreaAtPoint(monitors, c.at), c.expected) << c.what;
    EXPECT_EQ(WorkAreaAtPoint({}, {5, 5}), (TRect{})) << "no monitor known";
}

TEST(SkinMenuGeometryTest, OnlyMinusOneMinusOneIsAKeyboardRequest)
{
    const TRect control{-600, -300, -400, -280};  // on a monitor above and left of the primary
    struct {
        const char* what;
        TPoint requested;
        TPoint expected;
    } cases[] = {
        {"the keyboard's request: the control's centre", {-1, -1}, {-500, -290}},
        {"a right click left of the primary", {-550, 20}, {-550, 20}},
        {"a right click above the primary", {30, -290}, {30, -290}},
        {"a right click left of and above it", {-590, -285}, {-590, -285}},
        {"-1 on one axis only is a point", {-1, 40}, {-1, 40}},
    };
    for (const auto& c : cases) {
        const TPoint p = ContextMenuPosition(c.requested, control);
        EXPECT_EQ(p.X, c.expected.X) << c.what;
        EXPECT_EQ(p.Y, c.expected.Y) << c.what;
    }
}

TEST(SkinMenuGeometryTest, ItemsStackAndScrollModeKeepsRoomForTheMarkers)
{
    const std::vector<int> heights(8, 20);
    // A plain level of five rows with markers: 5 x 20 + 6 + 20 = 126 high, items rect inset by 3.
    const TRect items{3, 3, 97, 123};
    const TskLevelLayout layout = LayoutLevelItems(heights, items, true, 0);
    EXPECT_EQ(layout.visibleCount, 5);
    EXPECT_EQ(layout.itemRects[0], (TRect{3, 13, 97, 33}));
    EXPECT_TRUE(layout.visible[4]);
    EXPECT_FALSE(layout.visible[5]);

    const TskLevelLayout scrolled = LayoutLevelItems(heights, items, true, 3);
    EXPECT_FALSE(scrolled.visible[2]);
    EXPECT_TRUE(scrolled.visible[3]);
    EXPECT_TRUE(scrolled.visible[7]);
    EXPECT_EQ(scrolled.visibleCount, 5);
    EXPECT_EQ(LevelScrollEndIndex(heights, items), 3) << "the last five fit from index 3";

    const TskLevelLayout plain = LayoutLevelItems({20, 4, 20}, {3, 3, 50, 47}, false, 0);
    EXPECT_EQ(plain.visibleCount, 3);
    EXPECT_EQ(plain.itemRects[2], (TRect{3, 27, 50, 47}));
}

TEST(SkinMenuGeometryTest, ArrowKeysSkipWhatCannotBeSelectedAndWrapOnlyAtTheEnds)
{
    const std::vector<bool> selectable{true, false, true, true, false, false};
    struct {
        const char* what;
        int from;
        bool down;
        int expected;
    } cases[] = {
        {"down from none: the first", -1, true, 0},
        {"down skips a separator", 0, true, 2},
        {"down on the last enabled item, only disabled ones after it: stays", 3, true, 3},
        {"up from none: the last selectable", -1, false, 3},
        {"up skips a separator", 2, false, 0},
        {"up from the first wraps to the end and searches back", 0, false, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSelectableItem(selectable, c.from, c.down), c.expected) << c.what;
    EXPECT_EQ(NextSelectableItem({true, true, true}, 2, true), 0) << "down from the last wraps";
    EXPECT_EQ(NextSelectableItem({}, -1, true), -1);
}

TEST(SkinMenuGeometryTest, AnimationFramesAndTextRectangle)
{
    // A horizontal strip of 100 pixels in 4 frames: 25 wide, frame 1 at the strip's left edge.
    EXPECT_EQ(AnimationFrameRect({10, 0, 110, 20}, {0, 0, 60, 20}, 4, 1), (TRect{10, 0, 35, 20}));
    EXPECT_EQ(AnimationFrameRect({10, 0, 110, 20}, {0, 0, 60, 20}, 4, 4), (TRect{85, 0, 110, 20}));
    // Stacked when the strip is higher than the item.
    EXPECT_EQ(AnimationFrameRect({0, 20, 60, 100}, {0, 0, 60, 20}, 4, 2), (TRect{0, 40, 60, 60}));
    EXPECT_EQ(AnimationFrameRect({0, 20, 60, 100}, {0, 0, 60, 20}, 0, 2), (TRect{0, 20, 60, 100}));
    // The right margin of the skin (60 - 52 = 8) stays at any width.
    EXPECT_EQ(MenuItemTextRect({28, 0, 52, 22}, {0, 0, 60, 22}, 200), (TRect{28, 0, 192, 22}));
}

TEST(SkinMenuGeometryTest, ImagesGridOfFortyCellsInEightColumns)
{
    TskGridLayoutInput input;
    input.kinds.assign(40, TskGridItemKind::cell);
    input.cellWidth = 26;
    input.cellHeight = 26;
    input.columns = 8;
    input.start = {5, 5};
    input.headerHeight = 26;
    const std::vector<TRect> rects = LayoutImagesGrid(input);
    ASSERT_EQ(rects.size(), 40u);
    EXPECT_EQ(rects[7], (TRect{5 + 7 * 26, 5, 5 + 8 * 26, 31}));
    EXPECT_EQ(rects[8], (TRect{5, 32, 31, 58})) << "rows are 1 pixel apart";
    EXPECT_EQ(rects[39].Bottom - rects[0].Top, 5 * 26 + 4) << "five rows";
}

TEST(SkinMenuGeometryTest, HeadersAndButtonsStartRowsOfTheirOwn)
{
    using K = TskGridItemKind;
    TskGridLayoutInput input;
    input.kinds = {K::header, K::cell, K::cell, K::cell, K::header, K::cell, K::button};
    input.cellWidth = 20;
    input.cellHeight = 20;
    input.columns = 4;
    input.start = {5, 5};
    input.headerHeight = 15;
    const std::vector<TRect> r = LayoutImagesGrid(input);
    EXPECT_EQ(r[0], (TRect{5, 5, 85, 20})) << "a first header leaves no empty row above it";
    EXPECT_EQ(r[1], (TRect{5, 21, 25, 41}));
    EXPECT_EQ(r[4].Top, 42) << "a header after a half row starts a new row";
    EXPECT_EQ(r[5], (TRect{5, 58, 25, 78}));
    EXPECT_EQ(r[6], (TRect{5, 79, 85, 99}));

    const std::vector<K>& kinds = input.kinds;
    EXPECT_EQ(GridKeyTarget(kinds, r, -1, TskGridKey::down), 1) << "down from none skips a first header";
    EXPECT_EQ(GridKeyTarget(kinds, r, -1, TskGridKey::right), 1);
    EXPECT_EQ(GridKeyTarget(kinds, r, 1, TskGridKey::left), 6) << "left from the first cell wraps to the last";
    EXPECT_EQ(GridKeyTarget(kinds, r, 5, TskGridKey::left), 3) << "left skips a header";
    EXPECT_EQ(GridKeyTarget(kinds, r, 6, TskGridKey::right), 1) << "right from the last wraps";
    EXPECT_EQ(GridKeyTarget(kinds, r, 1, TskGridKey::down), 5) << "down: the cell below in the same column";
    EXPECT_EQ(GridKeyTarget(kinds, r, 5, TskGridKey::down), 6) << "a button row is reached from any column";
    EXPECT_EQ(GridKeyTarget(kinds, r, 3, TskGridKey::up), 3) << "nothing above in that column: stays";
    EXPECT_EQ(GridKeyTarget(kinds, r, 6, TskGridKey::up), 5);
    EXPECT_EQ(GridKeyTarget({}, {}, -1, TskGridKey::down), -1);
}

}  // namespace
