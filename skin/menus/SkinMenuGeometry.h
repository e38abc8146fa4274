#pragma once
// The geometry of skinned popup menus as pure functions: where a level opens beside its anchor,
// how its items lie and scroll, which item the arrow keys reach, which frame of an item's animation
// strip shows, and how the images grid menu lays out and moves between its cells. Portable, so the
// native tests check it without a window.
#include "skin/pixels/SkinGeometry.h"

#include <vector>

// Scroll markers of a scrolling level are this high, above and below the items.
constexpr int kMenuScrollMarkerHeight = 10;

struct TskLevelPlacementInput {
    TRect anchor;          // screen rectangle the level opens beside (a point for context menus)
    TRect workArea;        // of the form's monitor
    int width = 0;
    int height = 0;
    int itemsTop = 0;      // items-rect top in the level: a sub-level's first item lines up with its parent
    bool isSubLevel = false;
    bool popupToUp = false;
    bool clipped = false;  // scrolls because it is taller than the work area (not by an item limit)
};

// The screen position of a level's top-left corner.
TPoint CalcLevelPosition(const TskLevelPlacementInput& input);

// A monitor's whole area and its work area, in virtual-screen coordinates (negative left of and
// above the primary monitor).
struct TskMonitorArea {
    TRect bounds;
    TRect workArea;
};
// The work area of the monitor that holds p, else of the monitor nearest to it; empty without monitors.
TRect WorkAreaAtPoint(const std::vector<TskMonitorArea>& monitors, TPoint p);

// Where a context menu asked for at `requested` (screen coordinates) opens: (-1, -1) is the
// keyboard's request, answered at the centre of the control's screen rectangle; every other point,
// negative ones on monitors left of or above the primary too, is where the mouse was.
TPoint ContextMenuPosition(TPoint requested, const TRect& controlOnScreen);

struct TskLevelLayout {
    std::vector<TRect> itemRects;  // one per item; items before the first visible one keep an empty rect
    std::vector<bool> visible;
    int visibleCount = 0;
};

// Items from firstVisible on, stacked from the items-rect top (below the upper marker in scroll
// mode) while they end inside the items rect (above the lower marker in scroll mode).
TskLevelLayout LayoutLevelItems(const std::vector<int>& heights, const TRect& itemsRect, bool scrollMode,
                                int firstVisible);

// The first visible index at which the last item is just visible.
int LevelScrollEndIndex(const std::vector<int>& heights, const TRect& itemsRect);

// The next selectable item from `selected` (-1 = none) downward or upward, wrapping only from the
// ends as the menus do; `selected` when no other item can be reached.
int NextSelectableItem(const std::vector<bool>& selectable, int selected, bool down);

// Frame k (1-based) of an animation strip: stacked when the strip is higher than the item, else side by side.
TRect AnimationFrameRect(const TRect& animateSkinRect, const TRect& skinRect, int frameCount, int frame);

// The text rectangle of an item drawn `itemWidth` wide: the skin's right margin is kept.
TRect MenuItemTextRect(const TRect& textRect, const TRect& skinRect, int itemWidth);

// --- Images grid menu ---------------------------------------------------------------------------

enum class TskGridItemKind { cell, header, button };

struct TskGridLayoutInput {
    std::vector<TskGridItemKind> kinds;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 1;
    TPoint start;
    int headerHeight = 0;
};

// Cells of one row touch; rows (and header and button rows) are 1 pixel apart.
std::vector<TRect> LayoutImagesGrid(const TskGridLayoutInput& input);

enum class TskGridKey { left, right, up, down };

// The item the key makes hot, from `hot` (-1 = none); headers are never hot.
int GridKeyTarget(const std::vector<TskGridItemKind>& kinds, const std::vector<TRect>& rects, int hot, TskGridKey key);
