#pragma once
// Where the MDI tabs bar puts its tabs, which tab a point hits, where a dragged tab would drop, and
// how the bar's remembered tab indexes follow a tab that goes. Portable: the bar on the toolkit
// turns these into its tabs' rectangles and flags.
#include "rtl/Types.h"

#include <vector>

// The room the windows button takes at the bar's left, and the hidden-tabs button at its right.
constexpr int kMDITabsButtonWidth = 15;

struct TskMDITabPlace {
    TRect Rect;  // in bar coordinates; empty for a hidden tab
    bool Visible = false;
};

struct TskMDITabsLayoutInput {
    int Count = 0;
    int BarWidth = 0;
    int TabHeight = 0;        // the bar's height less the strip under the tabs
    int DefaultTabWidth = 100;
    int MinTabWidth = 0;      // 0: tabs shrink without limit and never hide
    int DragIndex = -1;       // the dragged tab while dragging, else -1
    int DragDX = 0;           // how far the mouse moved since the press
};

struct TskMDITabsLayout {
    std::vector<TskMDITabPlace> Tabs;
    int HiddenCount = 0;
};

// The tabs side by side after the windows button, as wide as the bar allows up to the default
// width; below MinTabWidth the tabs that do not fit are hidden. The dragged tab follows the mouse,
// kept inside the bar.
TskMDITabsLayout CalcMDITabRects(const TskMDITabsLayoutInput& input);

// The first visible tab whose rectangle holds the point, all four edges included; -1 for none.
int MDITabIndexAt(const std::vector<TskMDITabPlace>& tabs, int x, int y);

// Where the dragged tab (moved by dx) would be dropped: dragged right, the last visible tab after it
// whose middle lies left of its right edge; dragged left, the first visible tab before it whose middle
// lies right of its left edge; -1 for none, for no move or a drag index outside the tabs.
int MDITabDropIndex(const std::vector<TskMDITabPlace>& tabs, int dragIndex, int dx);

// A remembered index once the tab at `removed` has left the list: -1 when it was that tab (or was
// -1), one less when it stood after it.
constexpr int IndexAfterRemoval(int index, int removed)
{
    if (index < 0 || index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}
