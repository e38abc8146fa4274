#include "skin/menus/SkinMenuBarGeometry.h"

#include <algorithm>

TRect MenuBarItemsArea(bool skinned, const TRect& skinRect, const TRect& itemsRect, int barWidth, int barHeight)
{
    if (!skinned)
        return {2, 2, barWidth - 2, barHeight - 2};
    const int skinWidth = skinRect.Right - skinRect.Left;
    return {itemsRect.Left, itemsRect.Top, barWidth + itemsRect.Right - skinWidth, itemsRect.Bottom};
}

namespace {

// A button of the given size centred vertically in the area; no size: a square of the area's height.
TRect ButtonAt(int left, const TRect& area, TPoint size)
{
    const int areaHeight = area.Bottom - area.Top;
    if (size.X <= 0 || size.Y <= 0)
        return {left, area.Top, left + areaHeight, area.Bottom};
    const int top = area.Top + (areaHeight - size.Y) / 2;
    return {left, top, left + size.X, top + size.Y};
}

int ButtonWidth(const TRect& area, TPoint size) { return size.X > 0 && size.Y > 0 ? size.X : area.Bottom - area.Top; }

}  // namespace

TskChildButtonPlaces PlaceChildButtons(const TRect& area, const TPoint sizes[4])
{
    TskChildButtonPlaces places;
    TRect left = area;
    places.SysMenu = ButtonAt(left.Left, area, sizes[0]);
    left.Left = places.SysMenu.Right + 2;
    TRect* rightOnes[3] = {&places.Close, &places.Maximize, &places.Minimize};
    for (int i = 0; i < 3; ++i) {
        const int width = ButtonWidth(area, sizes[i + 1]);
        *rightOnes[i] = ButtonAt(left.Right - width, area, sizes[i + 1]);
        left.Right = rightOnes[i]->Left - 2;
    }
    places.ItemsArea = left;
    return places;
}

TskBarItemPlace PlaceBarItem(int previousRight, const TRect& area, int width, int height, bool scrollMenu)
{
    TskBarItemPlace place;
    const int left = previousRight != 0 ? previousRight : area.Left;
    place.Rect = {left, area.Top, left + width, area.Top + height};
    place.Fits = place.Rect.Right <= area.Right - (scrollMenu ? 5 : 0);
    return place;
}

TRect MenuBarOverflowArrowRect(const TRect& area) { return {area.Right - 5, area.Top, area.Right, area.Bottom}; }

std::vector<TskMergedBarItem> MergeMenuBarItems(const std::vector<int>& mainGroups, const std::vector<int>& childGroups)
{
    std::vector<TskMergedBarItem> merged;
    for (size_t i = 0; i < mainGroups.size(); ++i)
        if (std::find(childGroups.begin(), childGroups.end(), mainGroups[i]) == childGroups.end())
            merged.push_back({false, static_cast<int>(i)});
    for (size_t i = 0; i < childGroups.size(); ++i)
        merged.push_back({true, static_cast<int>(i)});
    auto group = [&](const TskMergedBarItem& item) {
        return item.FromChild ? childGroups[static_cast<size_t>(item.Index)] : mainGroups[static_cast<size_t>(item.Index)];
    };
    // Stable: the main items were listed first, so at an equal index they stay before the child's.
    std::stable_sort(merged.begin(), merged.end(),
                     [&](const TskMergedBarItem& a, const TskMergedBarItem& b) { return group(a) < group(b); });
    return merged;
}
