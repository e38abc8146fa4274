#pragma once
// Where the main-menu bar puts things, as pure functions tested without a window: the items area,
// the MDI child buttons at its ends, one item's place after the item before it and whether it fits,
// the overflow arrow, and the order of the items when an MDI child's menu is merged in.
#include "rtl/Types.h"

#include <vector>

// The area the items and child buttons share: the skin's items rectangle stretched with the bar,
// or a 2-pixel margin without a skin.
TRect MenuBarItemsArea(bool skinned, const TRect& skinRect, const TRect& itemsRect, int barWidth, int barHeight);

// The four child buttons of a maximized MDI child, in the bar's list order: system menu, close,
// maximize (restore), minimize. A size of 0 x 0 stands for a button without a skin picture, which
// takes a square of the area's height.
struct TskChildButtonPlaces {
    TRect SysMenu, Close, Maximize, Minimize;
    TRect ItemsArea;  // what is left for the items
};
TskChildButtonPlaces PlaceChildButtons(const TRect& area, const TPoint sizes[4]);

// An item laid out after the item before it (previousRight 0: none), and whether it fits the area;
// the arrow's 5 pixels are kept free only while the bar scrolls its hidden items.
struct TskBarItemPlace {
    TRect Rect;
    bool Fits = true;
};
TskBarItemPlace PlaceBarItem(int previousRight, const TRect& area, int width, int height, bool scrollMenu);

// The 5-pixel strip at the area's right end where the overflow arrow lies.
TRect MenuBarOverflowArrowRect(const TRect& area);

// The bar's items when an MDI child's menu is merged into the main menu: every main item whose
// group index no child item has, and every child item, ordered by group index. Equal indexes keep
// their order, the main menu's items before the child's.
struct TskMergedBarItem {
    bool FromChild = false;
    int Index = 0;  // in its own menu
};
std::vector<TskMergedBarItem> MergeMenuBarItems(const std::vector<int>& mainGroups, const std::vector<int>& childGroups);
