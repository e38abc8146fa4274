#include "skin/form/SkinFormStates.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// Hostile skins and forms give any int: the arithmetic runs in 64 bits and comes back clamped.
int Clamp(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }
std::int64_t Wide(int value) { return value; }

bool Taken(const std::vector<TPoint>& taken, std::int64_t x, std::int64_t y)
{
    return std::any_of(taken.begin(), taken.end(), [&](const TPoint& p) { return p.X == x && p.Y == y; });
}

}  // namespace

int SkinFormMinWidth(const TskSizeLimitInput& in)
{
    const bool minimized = in.Minimized;
    if (!in.FrameMode) {
        if (!in.Skinned)
            return 0;
        return in.MinWidth == 0 ? in.PictureWidth : std::min(in.PictureWidth, in.MinWidth);
    }
    if (!in.Skinned)
        return in.MinWidth > 0 ? in.MinWidth : 130;
    if (in.PictureWidth < in.MinWidth && !minimized)
        return in.MinWidth;
    if (in.SkinFormMinWidth > 0)
        return in.SkinFormMinWidth < in.MinWidth && !minimized ? in.MinWidth : in.SkinFormMinWidth;
    return in.PictureWidth;
}

int SkinFormMinHeight(const TskSizeLimitInput& in)
{
    const bool shrunk = in.RolledUp || in.Minimized;
    if (!in.FrameMode) {
        if (!in.Skinned)
            return 0;
        return in.MinHeight == 0 ? in.PictureHeight : std::min(in.PictureHeight, in.MinHeight);
    }
    const int frameOnly = in.Skinned ? Clamp(Wide(in.PictureHeight) - in.SkinClientHeight) : Clamp(Wide(in.CaptionHeight) + 6);
    return frameOnly >= in.MinHeight || shrunk ? frameOnly : in.MinHeight;
}

int SkinFormMaxExtent(int areaExtent, int maxProperty)
{
    return maxProperty != 0 && maxProperty < areaExtent ? maxProperty : areaExtent;
}

TPoint MinimizedPosition(const TRect& area, int width, int height, const std::vector<TPoint>& taken)
{
    // Each step must move to a new place, or a zero width or height would never leave a taken one.
    const std::int64_t stepX = std::max(width, 1);
    const std::int64_t stepY = std::max(height, 1);
    const std::int64_t bottomPlace = Wide(area.Bottom) - height;
    std::int64_t x = area.Left;
    std::int64_t y = bottomPlace;
    // Every step reaches a place not visited before, so after more steps than there are taken places
    // a free one has turned up: the bound only guards the arithmetic's promise.
    for (std::size_t steps = 0; Taken(taken, x, y) && steps <= taken.size(); ++steps) {
        x += stepX;
        if (x + stepX > area.Right) {
            x = area.Left;
            y -= stepY;
        }
        if (y < area.Top) {
            y = bottomPlace;
            break;
        }
    }
    return {Clamp(x), Clamp(y)};
}

TPoint PositionInMonitor(TskPositionKind kind, TPoint given, int width, int height, const TRect& monitorArea,
                         const TRect& workArea)
{
    if (kind == skpkDefault)
        return given;
    const TRect& area = kind == skpkScreenCenter ? monitorArea : workArea;
    // Integer halves truncate towards zero, as the placement has always done.
    const std::int64_t x = Wide(area.Left) + (Wide(area.Right) - area.Left) / 2 - Wide(width) / 2;
    const std::int64_t y = Wide(area.Top) + (Wide(area.Bottom) - area.Top) / 2 - Wide(height) / 2;
    return {Clamp(x), Clamp(y)};
}

namespace {

// One side of the docking: value is the coordinate that moves, edge the area's edge it comes near
// (for the right and bottom sides both already shifted by the form's extent), cursor and remembered
// the cursor coordinate along that axis.
void DockSide(std::int64_t& value, std::int64_t edge, std::int64_t extent, std::int64_t cursor, int& remembered,
              bool& stuck, std::int64_t magnetic)
{
    const std::int64_t reach = value + extent;
    const bool near = edge - magnetic < reach && reach < edge + magnetic;
    if (near && !stuck) {
        value = edge - extent;
        remembered = Clamp(cursor);
    } else if (stuck) {
        if (std::llabs(cursor - remembered) <= magnetic)
            value = edge - extent;
        else
            value = cursor + edge - extent - remembered;
    }
    stuck = near;
}

}  // namespace

void DoMagnetic(TskMagneticState& state, const TRect& area, TPoint cursor, int magneticSize,
                const TskBorderExtents* border, int& x, int& y, int height, int width)
{
    std::int64_t wx = x, wy = y, w = width, h = height;
    if (border) {
        wx -= border->Left;
        wy -= border->Top;
        w += border->Right;
        h += border->Bottom;
    }
    const std::int64_t m = magneticSize;
    DockSide(wx, area.Left, 0, cursor.X, state.Cursor.X, state.StuckLeft, m);
    DockSide(wy, area.Top, 0, cursor.Y, state.Cursor.Y, state.StuckTop, m);
    DockSide(wx, area.Right, w, cursor.X, state.Cursor.X, state.StuckRight, m);
    DockSide(wy, area.Bottom, h, cursor.Y, state.Cursor.Y, state.StuckBottom, m);
    if (border) {
        if (!state.StuckRight)
            wx += border->Left;
        if (!state.StuckBottom)
            wy += border->Top;
    }
    x = Clamp(wx);
    y = Clamp(wy);
}

TskCaptionDblClick CaptionDblClickAction(bool sizeable, TskFormState state, bool rolledUp, bool rolledUpInMaximized,
                                         bool maximizeIcon)
{
    if (sizeable) {
        if (state == fstMinimized)
            return TskCaptionDblClick::Restore;
        if (state == fstNormal && !rolledUp && maximizeIcon)
            return TskCaptionDblClick::Maximize;
        if (state == fstMaximized && !rolledUpInMaximized)
            return TskCaptionDblClick::Restore;
    }
    return TskCaptionDblClick::ToggleRollUp;
}

TRect RollUpObjectRect(const TRect& skinRect, int leftX, int rightX, int dx)
{
    TRect r = skinRect;
    if (leftX >= rightX || dx == 0)
        return r;
    if (r.Left >= rightX) {
        r.Left = Clamp(Wide(r.Left) + dx);
        r.Right = Clamp(Wide(r.Right) + dx);
    } else if (r.Left <= leftX && r.Right >= rightX) {
        r.Right = Clamp(Wide(r.Right) + dx);
    }
    return r;
}

TRect MDIClientRect(int clientWidth, int clientHeight, const std::vector<TskAlignedControl>& controls)
{
    std::int64_t top = 0, left = 0, bottom = clientHeight, right = clientWidth;
    bool anyBottom = false, anyRight = false;
    for (const TskAlignedControl& control : controls) {
        const TRect& b = control.Bounds;
        switch (control.Align) {
        case skaTop: top = std::max<std::int64_t>(top, Wide(b.Top) + (Wide(b.Bottom) - b.Top)); break;
        case skaLeft: left = std::max<std::int64_t>(left, Wide(b.Left) + (Wide(b.Right) - b.Left)); break;
        case skaBottom:
            bottom = anyBottom ? std::min<std::int64_t>(bottom, b.Top) : b.Top;
            anyBottom = true;
            break;
        case skaRight:
            right = anyRight ? std::min<std::int64_t>(right, b.Left) : b.Left;
            anyRight = true;
            break;
        case skaOther: break;
        }
    }
    return {Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
}
