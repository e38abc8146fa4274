#include "skin/mdi/MDITabsLayout.h"

#include "skin/pixels/SkinGeometry.h"

#include <algorithm>

TskMDITabsLayout CalcMDITabRects(const TskMDITabsLayoutInput& in)
{
    TskMDITabsLayout layout;
    if (in.Count <= 0)
        return layout;
    layout.Tabs.resize(in.Count);
    const int start = kMDITabsButtonWidth;
    const int height = std::max(0, in.TabHeight);
    // A bar narrower than its buttons gives tabs of no width, never of a negative one.
    int tabWidth = std::max(0, std::min((in.BarWidth - start) / in.Count, in.DefaultTabWidth));
    int limit = in.BarWidth;
    auto place = [&](int i) { return TRect{start + i * tabWidth, 0, start + (i + 1) * tabWidth, height}; };
    if (in.MinTabWidth > 0 && tabWidth < in.MinTabWidth) {
        tabWidth = in.MinTabWidth;
        const int fit = (in.BarWidth - 2 * kMDITabsButtonWidth) / tabWidth;
        for (int i = 0; i < in.Count; ++i) {
            TskMDITabPlace& tab = layout.Tabs[i];
            tab.Visible = i < fit;
            tab.Rect = tab.Visible ? place(i) : TRect{};
            layout.HiddenCount += tab.Visible ? 0 : 1;
        }
        limit = in.BarWidth - kMDITabsButtonWidth;
    } else {
        for (int i = 0; i < in.Count; ++i)
            layout.Tabs[i] = {place(i), true};
        if (tabWidth < in.DefaultTabWidth) {
            TRect& last = layout.Tabs.back().Rect;
            last.Right = std::max(in.BarWidth, last.Left);
        }
    }
    if (in.DragIndex >= 0 && in.DragIndex < in.Count && layout.Tabs[in.DragIndex].Visible) {
        TRect& r = layout.Tabs[in.DragIndex].Rect;
        r = OffsetRect(r, in.DragDX, 0);
        if (r.Right > limit)
            r = OffsetRect(r, limit - r.Right, 0);
        if (r.Left < 0)
            r = OffsetRect(r, -r.Left, 0);
    }
    return layout;
}

int MDITabIndexAt(const std::vector<TskMDITabPlace>& tabs, int x, int y)
{
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].Visible && PointInRect(tabs[i].Rect, {x, y}))
            return static_cast<int>(i);
    return -1;
}

int MDITabDropIndex(const std::vector<TskMDITabPlace>& tabs, int dragIndex, int dx)
{
    const int count = static_cast<int>(tabs.size());
    if (count == 0 || dx == 0 || dragIndex < 0 || dragIndex >= count)
        return -1;
    const TRect& dragged = tabs[dragIndex].Rect;
    auto middle = [](const TRect& r) { return r.Left + RectWidth(r) / 2; };
    int result = -1;
    if (dx > 0) {
        for (int i = dragIndex + 1; i < count; ++i)
            if (tabs[i].Visible && middle(tabs[i].Rect) < dragged.Right)
                result = i;
    } else {
        for (int i = dragIndex - 1; i >= 0; --i)
            if (tabs[i].Visible && middle(tabs[i].Rect) > dragged.Left)
                result = i;
    }
    return result;
}
