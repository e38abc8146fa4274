#include "skin/form/LayerBorderGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int Clamp(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }
std::int64_t Width(const TRect& r) { return std::int64_t{r.Right} - r.Left; }
std::int64_t Height(const TRect& r) { return std::int64_t{r.Bottom} - r.Top; }
bool Empty(const TRect& r) { return Width(r) <= 0 || Height(r) <= 0; }
bool Inside(TPoint p, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return p.X >= left && p.X < right && p.Y >= top && p.Y < bottom;
}

}  // namespace

TskBorderExtents LayerGripExtents(const TskLayerFrameShape& s)
{
    if (Empty(s.BorderRect))
        return {};
    const TRect& cr = s.ClientRect;
    const TRect& br = s.BorderRect;
    return {Clamp(std::int64_t{cr.Left} - br.Left), Clamp(std::int64_t{cr.Top} - br.Top),
            Clamp(std::int64_t{br.Right} - cr.Right), Clamp(std::int64_t{br.Bottom} - cr.Bottom)};
}

TRect LayerBounds(const TskLayerFrameShape& s, const TRect& form)
{
    const std::int64_t x = std::int64_t{form.Left} - s.ClientRect.Left;
    const std::int64_t y = std::int64_t{form.Top} - s.ClientRect.Top;
    const std::int64_t w = Width(form) + s.PictureWidth - Width(s.ClientRect);
    const std::int64_t h = Height(form) + s.PictureHeight - Height(s.ClientRect);
    return {Clamp(x), Clamp(y), Clamp(x + w), Clamp(y + h)};
}

TskLayerStrips LayerStrips(const TskLayerFrameShape& s, const TRect& layer)
{
    TskLayerStrips strips;
    const std::int64_t w = Width(layer), h = Height(layer);
    strips.TopHeight = std::max({s.LT.Y, s.RT.Y, 0});
    strips.BottomHeight = Clamp(std::max<std::int64_t>(0, std::int64_t{s.PictureHeight} - std::min(s.LB.Y, s.RB.Y)));
    strips.SideHeight = Clamp(std::max<std::int64_t>(0, h - strips.TopHeight - strips.BottomHeight));
    strips.LeftWidth = std::max(s.ClientRect.Left, 0);
    strips.RightWidth = Clamp(std::max<std::int64_t>(0, std::int64_t{s.PictureWidth} - s.ClientRect.Right));
    const std::int64_t x = layer.Left, y = layer.Top;
    strips.Top = {Clamp(x), Clamp(y)};
    strips.Bottom = {Clamp(x), Clamp(y + h - strips.BottomHeight)};
    strips.Left = {Clamp(x), Clamp(y + strips.TopHeight)};
    strips.Right = {Clamp(x + w - strips.RightWidth), Clamp(y + strips.TopHeight)};
    return strips;
}

int LayerHitZone(TskLayerSide side, TPoint p, const TRect& f, const TskBorderExtents& g)
{
    const std::int64_t left = f.Left, top = f.Top, right = f.Right, bottom = f.Bottom;
    // A point beside the form (not above or below it) is on the left or right grip.
    auto sideZone = [&] {
        if (left - g.Left <= p.X && p.X < left)
            return 1;
        if (right < p.X && p.X <= right + g.Right)
            return 3;
        return 0;
    };
    switch (side) {
    case sklLeft: return p.X >= left - g.Left ? 1 : 0;
    case sklRight: return p.X <= right + g.Right ? 3 : 0;
    case sklTop:
        if (Inside(p, left - g.Left, top - g.Top, left + 3, top + 3))
            return 5;
        if (Inside(p, left, top - g.Top, right, top))
            return 2;
        if (Inside(p, right - 3, top - g.Top, right + g.Right, top + 3))
            return 6;
        return p.Y > top ? sideZone() : 0;
    case sklBottom:
        if (Inside(p, left - g.Left, bottom - 3, left + 3, bottom + g.Bottom))
            return 7;
        if (Inside(p, left, bottom, right, bottom + g.Bottom))
            return 4;
        if (Inside(p, right - 3, bottom - 3, right + g.Right, bottom + g.Bottom))
            return 8;
        return p.Y < bottom ? sideZone() : 0;
    }
    return 0;
}

std::optional<TRect> LayerResize(int zone, const TRect& f, int dx, int dy, const TskSizeRange& range)
{
    const std::int64_t fw = Width(f), fh = Height(f);
    auto clampWidth = [&](std::int64_t w) { return std::min<std::int64_t>(std::max<std::int64_t>(w, range.MinWidth), range.MaxWidth); };
    auto clampHeight = [&](std::int64_t h) { return std::min<std::int64_t>(std::max<std::int64_t>(h, range.MinHeight), range.MaxHeight); };
    const std::int64_t left = f.Left, top = f.Top;
    auto bounds = [](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
        return TRect{Clamp(x), Clamp(y), Clamp(x + w), Clamp(y + h)};
    };
    const std::int64_t growLeft = fw - dx, growRight = fw + dx, growTop = fh - dy, growDown = fh + dy;
    switch (zone) {
    case 1: {
        const std::int64_t w = clampWidth(growLeft);
        if (w != growLeft || dx == 0 || w == fw)
            return std::nullopt;  // a clamped width would move the right edge
        return bounds(left + dx, top, w, fh);
    }
    case 2: {
        const std::int64_t h = clampHeight(growTop);
        if (h != growTop || dy == 0 || h == fh)
            return std::nullopt;
        return bounds(left, top + dy, fw, h);
    }
    case 3: {
        const std::int64_t w = clampWidth(growRight);
        if (dx == 0 || w == fw)
            return std::nullopt;
        return bounds(left, top, w, fh);
    }
    case 4: {
        const std::int64_t h = clampHeight(growDown);
        if (dy == 0 || h == fh)
            return std::nullopt;
        return bounds(left, top, fw, h);
    }
    case 5:
    case 6:
    case 7:
    case 8: {
        const bool fromLeft = zone == 5 || zone == 7, fromTop = zone == 5 || zone == 6;
        const std::int64_t wantW = fromLeft ? growLeft : growRight, wantH = fromTop ? growTop : growDown;
        const std::int64_t w = clampWidth(wantW), h = clampHeight(wantH);
        if ((w == fw && h == fh) || (dx == 0 && dy == 0))
            return std::nullopt;
        // The edges that move with the cursor must not be clamped, or the opposite edges would move.
        if ((fromLeft && w != wantW) || (fromTop && h != wantH))
            return std::nullopt;
        return bounds(fromLeft ? left + dx : left, fromTop ? top + dy : top, w, h);
    }
    default: return std::nullopt;
    }
}

int ScaleLayerAlpha(int value, int scale)
{
    const std::int64_t product = std::int64_t{value} * scale;
    std::int64_t quotient = product / 255;
    const std::int64_t remainder = product % 255;
    // Round to the nearest; with 255 odd an exact half cannot occur for integers, but keep the rule.
    if (remainder * 2 > 255 || (remainder * 2 == 255 && quotient % 2 != 0))
        ++quotient;
    return Clamp(quotient);
}
