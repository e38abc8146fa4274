#pragma once
// The skinned page control's geometry as pure functions: how the system tab control's display and
// tab rectangles are bent to the skin's frame, where centred tabs sit, which tabs are cut off, where
// a tab's image and caption go and where a close button lands when a side tab's picture is turned.
// Tested without a window; the control feeds them the system control's answers.
#include "rtl/Types.h"

#include <vector>

// The side the tabs are on, in the order of the toolkit's TTabPosition.
enum TskTabSide { tsdTop, tsdBottom, tsdLeft, tsdRight };

// The frame of a skin "tab" entry: its skin and client rectangles (client relative to skin).
struct TskTabFrame {
    TRect SkinRect;
    TRect ClientRect;
    // CL, CT: the frame's left and top thickness; RB, BB: its right and bottom thickness.
    int Left() const { return ClientRect.Left; }
    int Top() const { return ClientRect.Top; }
    int Right() const;
    int Bottom() const;
};

// The display rectangle (where the pages go) from the system control's answer, for a control of
// clientWidth x clientHeight; frame is nullptr without a skin entry.
TRect AdjustDisplayRect(const TRect& answer, TskTabSide side, const TskTabFrame* frame, int clientWidth,
                        int clientHeight);
// A tab rectangle from the system control's answer (tab style only); centreOffset is added for
// centred top tabs.
TRect AdjustTabRect(const TRect& answer, TskTabSide side, bool multiLine, int centreOffset);
// How far centred fixed-width tabs move right: 0 without a fixed width, never below 0.
int TabCentreOffset(int controlWidth, int tabWidth, int visibleTabs);
// The frame around the display rectangle: grown by the skin frame's thickness on every side.
TRect FrameAroundDisplay(const TRect& display, const TskTabFrame& frame);
// The active tab stretched towards the pages by grow pixels (a taller active tab picture).
TRect ActiveTabFrameRect(const TRect& tab, TskTabSide side, int grow);
// Tabs cut off by the control's right edge (beyond width - 3) or scrolled out at the left.
int CutTabCount(const std::vector<TRect>& tabs, int controlWidth);
int ScrolledTabCount(const std::vector<TRect>& tabs);
// A close button's rectangle in an unturned tab picture of bitmapWidth x bitmapHeight, moved to
// where it lands once the picture is turned for a left or right tab (unchanged for other sides).
TRect TurnCloseButtonRect(const TRect& r, TskTabSide side, int bitmapWidth, int bitmapHeight);

// Where a tab's image and its one-line caption go, centred together in width x height.
struct TskTabContentLayout {
    TPoint Image;
    TRect Text;
};
TskTabContentLayout LayoutTabImageAndText(int width, int height, int offset, int imageWidth, int imageHeight,
                                          int textWidth, int textHeight);
