#include "skin/controls/SkinTabGeometry.h"

#include "skin/pixels/SkinGeometry.h"

#include <algorithm>

int TskTabFrame::Right() const { return RectWidth(SkinRect) - ClientRect.Right; }
int TskTabFrame::Bottom() const { return RectHeight(SkinRect) - ClientRect.Bottom; }

TRect AdjustDisplayRect(const TRect& r, TskTabSide side, const TskTabFrame* frame, int clientWidth, int clientHeight)
{
    // The system control's own frame offsets (4 to 6 pixels) are taken out, the skin's put in.
    if (frame) {
        const int cl = frame->Left(), ct = frame->Top(), rb = frame->Right(), bb = frame->Bottom();
        switch (side) {
        case tsdTop: return {cl, r.Top - 6 + ct, clientWidth - rb, clientHeight - bb};
        case tsdBottom: return {cl, r.Top - 4 + ct, clientWidth - rb, r.Bottom + 4 - bb};
        case tsdLeft: return {r.Left + cl - 4, r.Top - 4 + ct, clientWidth - rb, clientHeight - bb};
        case tsdRight: return {cl, r.Top - 4 + ct, r.Right - rb + 4, clientHeight - bb};
        }
    }
    switch (side) {
    case tsdTop: return {1, r.Top - 5, clientWidth - 1, clientHeight - 1};
    case tsdBottom: return {1, 1, clientWidth - 1, r.Bottom + 3};
    case tsdLeft: return {r.Left - 3, r.Top - 5, clientWidth - 1, clientHeight - 1};
    case tsdRight: return {r.Left - 3, r.Top - 5, r.Right + 3, clientHeight - 1};
    }
    return r;
}

TRect AdjustTabRect(const TRect& answer, TskTabSide side, bool multiLine, int centreOffset)
{
    TRect r = answer;
    switch (side) {
    case tsdTop:
        if (!multiLine)
            r = OffsetRect(r, -2, 0);
        r = OffsetRect(r, centreOffset, -2);
        break;
    case tsdBottom:
        if (!multiLine)
            r = OffsetRect(r, -2, 0);
        r = OffsetRect(r, 0, 2);
        break;
    case tsdLeft: r = OffsetRect(r, -2, 0); break;
    case tsdRight: r = OffsetRect(r, 2, 0); break;
    }
    return r;
}

int TabCentreOffset(int controlWidth, int tabWidth, int visibleTabs)
{
    if (tabWidth == 0)
        return 0;
    return std::max(0, controlWidth / 2 - (tabWidth * visibleTabs) / 2);
}

TRect FrameAroundDisplay(const TRect& display, const TskTabFrame& frame)
{
    return {display.Left - frame.Left(), display.Top - frame.Top(), display.Right + frame.Right(),
            display.Bottom + frame.Bottom()};
}

TRect ActiveTabFrameRect(const TRect& tab, TskTabSide side, int grow)
{
    TRect r = tab;
    switch (side) {
    case tsdTop: r.Bottom += grow; break;
    case tsdBottom: r.Top -= grow; break;
    case tsdLeft: r.Right += grow; break;
    case tsdRight: r.Left -= grow; break;
    }
    return r;
}

int CutTabCount(const std::vector<TRect>& tabs, int controlWidth)
{
    return static_cast<int>(
        std::count_if(tabs.begin(), tabs.end(), [&](const TRect& r) { return r.Right > controlWidth - 3 || r.Right <= 0; }));
}

int ScrolledTabCount(const std::vector<TRect>& tabs)
{
    return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), [](const TRect& r) { return r.Right <= 0; }));
}

TRect TurnCloseButtonRect(const TRect& r, TskTabSide side, int bitmapWidth, int bitmapHeight)
{
    switch (side) {
    case tsdLeft: return {r.Top, bitmapWidth - r.Right, r.Bottom, bitmapWidth - r.Left};
    case tsdRight: return {bitmapHeight - r.Bottom, r.Left, bitmapHeight - r.Top, r.Right};
    default: return r;
    }
}

TskTabContentLayout LayoutTabImageAndText(int width, int height, int offset, int imageWidth, int imageHeight,
                                          int textWidth, int textHeight)
{
    const int x = width / 2 - (imageWidth + textWidth + 2) / 2;
    const int textLeft = x + imageWidth + 2;
    const int textTop = height / 2 + offset - textHeight / 2;
    return {{x, height / 2 + offset - imageHeight / 2}, {textLeft, textTop, textLeft + textWidth, textTop + textHeight}};
}
