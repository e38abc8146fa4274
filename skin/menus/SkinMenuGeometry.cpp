#include "skin/menus/SkinMenuGeometry.h"

#include <algorithm>

TPoint CalcLevelPosition(const TskLevelPlacementInput& in)
{
    const TRect& a = in.anchor;
    const TRect& r = in.workArea;
    const int w = in.width;
    const int h = in.height;
    const int middle = r.Top + RectHeight(r) / 2;
    bool moved = false;
    int y = 0;
    if (in.clipped) {
        y = r.Top;
    } else if (in.isSubLevel) {
        if (a.Top - in.itemsTop + h > r.Bottom)
            y = middle > a.Top ? r.Bottom - h : std::max(r.Top, a.Bottom + in.itemsTop - h);
        else
            y = a.Top - in.itemsTop;
    } else if (in.popupToUp) {
        if (a.Top - h < r.Top) {
            if (middle > a.Top) {
                y = a.Bottom;
                if (y + h > r.Bottom) {
                    y = r.Bottom - h;
                    moved = true;
                }
            } else {
                y = r.Top;
                moved = true;
            }
        } else {
            y = a.Top - h;
        }
    } else if (a.Bottom + h > r.Bottom) {
        if (middle > a.Top) {
            y = r.Bottom - h;
            moved = true;
        } else if (a.Top - h < r.Top) {
            y = r.Top;
            moved = true;
        } else {
            y = a.Top - h;
        }
    } else {
        y = a.Bottom;
    }

    int x = 0;
    if (!in.isSubLevel && !in.clipped && !moved)
        x = a.Left + w > r.Right ? r.Right - w : std::max(a.Left, r.Left);
    else
        // Flipped to the left of a wide parent it may not fit there either: it then covers the parent
        // rather than open past the monitor's left edge (beyond it may lie no screen at all).
        x = a.Right + w + 1 > r.Right ? std::max(a.Left - w - 1, r.Left) : a.Right + 1;
    return {x, y};
}

namespace {

// How far p lies outside r (0 inside), squared.
long long DistanceSquared(const TRect& r, TPoint p)
{
    const long long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
    const long long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
    return dx * dx + dy * dy;
}

}  // namespace

TRect WorkAreaAtPoint(const std::vector<TskMonitorArea>& monitors, TPoint p)
{
    const TskMonitorArea* nearest = nullptr;
    long long best = 0;
    for (const TskMonitorArea& monitor : monitors) {
        const long long d = DistanceSquared(monitor.bounds, p);
        if (!nearest || d < best) {
            nearest = &monitor;
            best = d;
        }
    }
    return nearest ? nearest->workArea : TRect{};
}

TPoint ContextMenuPosition(TPoint requested, const TRect& controlOnScreen)
{
    if (requested.X != -1 || requested.Y != -1)
        return requested;
    return {controlOnScreen.Left + RectWidth(controlOnScreen) / 2, controlOnScreen.Top + RectHeight(controlOnScreen) / 2};
}

TskLevelLayout LayoutLevelItems(const std::vector<int>& heights, const TRect& itemsRect, bool scrollMode,
                                int firstVisible)
{
    TskLevelLayout layout;
    const int count = static_cast<int>(heights.size());
    layout.itemRects.assign(heights.size(), TRect{});
    layout.visible.assign(heights.size(), !scrollMode);
    const int marker = scrollMode ? kMenuScrollMarkerHeight : 0;
    const int bottom = itemsRect.Bottom - marker;
    int y = itemsRect.Top + marker;
    for (int i = std::max(firstVisible, 0); i < count; ++i) {
        layout.itemRects[i] = {itemsRect.Left, y, itemsRect.Right, y + heights[i]};
        y += heights[i];
        if (y > bottom)
            break;
        layout.visible[i] = true;
        ++layout.visibleCount;
    }
    if (scrollMode) {
        for (int i = 0; i < count; ++i)
            layout.visible[i] = i >= firstVisible && i < firstVisible + layout.visibleCount;
    }
    return layout;
}

int LevelScrollEndIndex(const std::vector<int>& heights, const TRect& itemsRect)
{
    const int count = static_cast<int>(heights.size());
    const int top = itemsRect.Top + kMenuScrollMarkerHeight;
    int position = itemsRect.Bottom - kMenuScrollMarkerHeight;
    int fitted = 0;
    for (int i = count - 1; i >= 0; --i) {
        if (position - heights[i] < top)
            break;
        position -= heights[i];
        ++fitted;
    }
    // Even an item taller than the room gets a position of its own.
    return std::max(0, count - std::max(fitted, 1));
}

int NextSelectableItem(const std::vector<bool>& selectable, int selected, bool down)
{
    const int count = static_cast<int>(selectable.size());
    if (count == 0)
        return selected;
    if (down) {
        int start = selected + 1;
        if (start > count - 1)
            start = 0;
        for (int i = start; i < count; ++i) {
            if (selectable[i])
                return i;
        }
        return selected;
    }
    int start = selected < 0 ? count - 1 : selected - 1;
    if (start < 0)
        start = count - 1;
    for (int i = start; i >= 0; --i) {
        if (selectable[i])
            return i;
    }
    return selected;
}

TRect AnimationFrameRect(const TRect& strip, const TRect& skinRect, int frameCount, int frame)
{
    if (frameCount <= 0 || frame < 1)
        return strip;
    if (RectHeight(strip) > RectHeight(skinRect)) {
        const int h = RectHeight(strip) / frameCount;
        return {strip.Left, strip.Top + h * (frame - 1), strip.Right, strip.Top + h * frame};
    }
    const int w = RectWidth(strip) / frameCount;
    return {strip.Left + w * (frame - 1), strip.Top, strip.Left + w * frame, strip.Bottom};
}

TRect MenuItemTextRect(const TRect& textRect, const TRect& skinRect, int itemWidth)
{
    TRect r = textRect;
    r.Right = itemWidth - (RectWidth(skinRect) - textRect.Right);
    return r;
}

std::vector<TRect> LayoutImagesGrid(const TskGridLayoutInput& in)
{
    std::vector<TRect> rects;
    rects.reserve(in.kinds.size());
    const int rowWidth = in.columns * in.cellWidth;
    int x = in.start.X;
    int y = in.start.Y;
    auto newRowIfStarted = [&] {
        if (x != in.start.X) {
            y += in.cellHeight + 1;
            x = in.start.X;
        }
    };
    for (TskGridItemKind kind : in.kinds) {
        if (kind == TskGridItemKind::header || kind == TskGridItemKind::button) {
            newRowIfStarted();
            const int height = kind == TskGridItemKind::header ? in.headerHeight : in.cellHeight;
            rects.push_back({in.start.X, y, in.start.X + rowWidth, y + height});
            y += height + 1;
            x = in.start.X;
            continue;
        }
        rects.push_back({x, y, x + in.cellWidth, y + in.cellHeight});
        x += in.cellWidth;
        if (x + in.cellWidth > in.start.X + rowWidth) {
            x = in.start.X;
            y += in.cellHeight + 1;
        }
    }
    return rects;
}

namespace {

bool IsHeader(const std::vector<TskGridItemKind>& kinds, int i) { return kinds[i] == TskGridItemKind::header; }

int FirstNonHeader(const std::vector<TskGridItemKind>& kinds)
{
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        if (!IsHeader(kinds, i))
            return i;
    }
    return -1;
}

}  // namespace

int GridKeyTarget(const std::vector<TskGridItemKind>& kinds, const std::vector<TRect>& rects, int hot, TskGridKey key)
{
    const int count = static_cast<int>(kinds.size());
    if (count == 0 || static_cast<int>(rects.size()) != count)
        return hot;
    const int last = count - 1;
    switch (key) {
    case TskGridKey::left: {
        if (hot < 0 || hot == FirstNonHeader(kinds))
            return IsHeader(kinds, last) ? hot : last;
        for (int i = hot - 1; i >= 0; --i) {
            if (!IsHeader(kinds, i))
                return i;
        }
        return hot;
    }
    case TskGridKey::right: {
        if (hot >= 0 && hot < last) {
            for (int i = hot + 1; i < count; ++i) {
                if (!IsHeader(kinds, i))
                    return i;
            }
            return hot;  // only headers follow
        }
        const int first = FirstNonHeader(kinds);
        return first < 0 ? hot : first;
    }
    case TskGridKey::up: {
        if (hot < 0)
            return IsHeader(kinds, last) ? hot : last;
        for (int i = hot - 1; i >= 0; --i) {
            if (IsHeader(kinds, i) || rects[i].Top >= rects[hot].Top)
                continue;
            if (kinds[i] == TskGridItemKind::button || rects[i].Left == rects[hot].Left)
                return i;
        }
        return hot;
    }
    case TskGridKey::down: {
        if (hot < 0) {
            const int first = FirstNonHeader(kinds);
            return first < 0 ? hot : first;
        }
        for (int i = hot + 1; i < count; ++i) {
            if (IsHeader(kinds, i) || rects[i].Top <= rects[hot].Top)
                continue;
            if (kinds[i] == TskGridItemKind::button || rects[i].Left == rects[hot].Left)
                return i;
        }
        return hot;
    }
    }
    return hot;
}
