#pragma once
// What the skinned tree and list views make of their native scroll state: whether each external
// skin scroll bar shows, the range and page it mirrors, its steps, how far a bar's move scrolls the
// view, and where a column header section puts its image and caption. Pure functions of the values
// the views read from their windows, tested without a window.
#include "rtl/Types.h"

// A native scroll bar's range and position as the system reports them.
struct TskNativeScroll {
    int Min = 0;
    int Max = 0;
    int Position = 0;
};

// What an external bar is given: shown or not, and when shown its range (SetRange) and, where the
// view sets them, its steps.
struct TskBarMirror {
    bool Visible = false;
    int Min = 0;
    int Max = 0;
    int Position = 0;
    int PageSize = 0;
    bool SetsSteps = false;
    int SmallChange = 1;
    int LargeChange = 1;
};

// The tree's vertical bar: shown while the rows outnumber those in view (and the range names no
// more rows than the tree has); the page is the rows in view.
TskBarMirror TreeVerticalBar(const TskNativeScroll& scroll, int visibleCount, int itemCount, bool viewVisible);
// A horizontal bar over a pixel range (the tree, the list's report style): shown while the content
// is wider than the view; the page is the view's width.
TskBarMirror PixelHorizontalBar(const TskNativeScroll& scroll, int width, bool viewVisible);
// The icon styles' bars over pixel ranges, for either direction: extent is the view's height (vertical)
// or width (horizontal); both steps are half an item's height, at least 1.
TskBarMirror IconStyleBar(const TskNativeScroll& scroll, int extent, int itemHeight, bool viewVisible);
// The list style's horizontal bar, in columns: the page is the view's width in whole item widths
// (an item width of 0 counts as 1); shown while the items outnumber those on a page.
TskBarMirror ListStyleHorizontalBar(const TskNativeScroll& scroll, int width, int itemWidth, int itemCount,
                                    int countPerPage, bool viewVisible);
// The report style's vertical bar, in rows: the page and the large step are the rows per page.
TskBarMirror ReportVerticalBar(const TskNativeScroll& scroll, int countPerPage, bool viewVisible);

// The pixels a vertical bar's move of delta scrolls a list view: in the icon styles the bar counts
// pixels, in the others rows of itemHeight.
int ListVerticalScrollPixels(int delta, bool iconStyle, int itemHeight);

// The WParam of a thumb-position scroll message: the code in the low word, the position's low 16
// bits in the high word (the message has no room for more).
unsigned ThumbPositionParam(unsigned code, int position);

// Where a header section's caption (and image) go in its text area.
struct TskHeaderCaptionPlace {
    int ImageLeft = 0;   // meaningful with an image only
    int TextLeft = 0;
    int TextTop = 0;
};
// textWidth is that of the caption as drawn (after shortening); imageWidth 0 means no image. With an
// image the image and text form a group (10 pixels between them) that a shortened caption keeps at
// the left; alignment places the group or the text in the area.
TskHeaderCaptionPlace HeaderCaptionPlace(const TRect& area, int textWidth, int textHeight, int imageWidth,
                                         TAlignment alignment, bool shortened);
// The width a section's caption is shortened to: the area's width, less the image and its gap.
int HeaderCaptionWidth(const TRect& area, int imageWidth);
