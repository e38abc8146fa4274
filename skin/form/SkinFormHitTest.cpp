#include "skin/form/SkinFormHitTest.h"

#include "skin/pixels/SkinGeometry.h"

#include <cstdint>

namespace {

// The system's PtInRect: right and bottom edges outside.
bool PtIn(const TRect& r, const TPoint& p) { return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom; }

// Probes stay in 64 bits: a hostile border width must not overflow a coordinate.
struct TProbe {
    long long X, Y;
};

bool ProbeIn(const TRect& r, const TProbe& p) { return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom; }

bool BlackAt(TBgrBuffer& strip, long long x, long long y)
{
    const TBgrImage image = strip.View();
    if (image.Empty() || x < 0 || y < 0 || x >= image.Width || y >= image.Height)
        return false;
    const std::uint8_t* pixel = image.Pixel(static_cast<int>(x), static_cast<int>(y));
    return (pixel[0] | pixel[1] | pixel[2]) == 0;
}

bool ProbeInMask(TskMaskParts& parts, const TProbe& p)
{
    const TRect& a = parts.Area;
    if (ProbeIn(a, p))
        return true;
    if (p.Y <= a.Top)
        return BlackAt(parts.Top, p.X, p.Y);
    if (p.Y < a.Bottom) {
        if (p.X > a.Left)
            return BlackAt(parts.Right, p.X - a.Right, p.Y - a.Top);
        return BlackAt(parts.Left, p.X, p.Y - a.Top);
    }
    return BlackAt(parts.Bottom, p.X, p.Y - a.Bottom);
}

// Near the form's edge (of its shape, with a mask): one of the four probes B pixels away leaves it.
bool NearEdge(int width, int height, int borderWidth, TskMaskParts* mask, const TPoint& p)
{
    const TProbe probes[] = {{p.X - static_cast<long long>(borderWidth), p.Y},
                             {p.X, p.Y - static_cast<long long>(borderWidth)},
                             {p.X + static_cast<long long>(borderWidth), p.Y},
                             {p.X, p.Y + static_cast<long long>(borderWidth)}};
    if (!mask) {
        const TRect form{0, 0, width, height};
        for (const TProbe& probe : probes)
            if (!ProbeIn(form, probe))
                return true;
        return false;
    }
    if (PtIn(mask->Area, p))
        return false;
    for (const TProbe& probe : probes)
        if (!ProbeInMask(*mask, probe))
            return true;
    return false;
}

// The corner and edge zones of a skinned frame; `otherwise` when the point is in none.
TskHitCode SizingZone(const TskFormLayout& l, int width, int height, const TPoint& p, TskHitCode otherwise)
{
    const TRect& c = l.ClientRectInWindow;
    if (p.X <= l.HLT.X && p.Y <= l.HLT.Y)
        return hcTopLeft;
    if (p.X >= l.HRT.X && p.Y <= l.HRT.Y)
        return hcTopRight;
    if (p.X <= l.HLB.X && p.Y >= l.HLB.Y)
        return hcBottomLeft;
    if (p.X >= l.HRB.X && p.Y >= l.HRB.Y)
        return hcBottomRight;
    if (PtIn({l.HLT.X, 0, l.HRT.X, c.Top}, p))
        return hcTop;
    if (PtIn({l.HLB.X, c.Bottom, l.HRB.X, height}, p))
        return hcBottom;
    if (PtIn({0, l.HLT.Y, c.Left, l.HLB.Y}, p))
        return hcLeft;
    if (PtIn({c.Right, l.HRT.Y, width, l.HRB.Y}, p))
        return hcRight;
    return otherwise;
}

}  // namespace

bool PointInMask(TskMaskParts& parts, const TPoint& p) { return ProbeInMask(parts, {p.X, p.Y}); }

TskHitCode DefaultHitTest(const TskHitState& s, const TskDefaultFrame& frame, const TRect& captionRect, const TPoint& p)
{
    auto inner = [&] {
        if (PtIn(captionRect, p))
            return hcCaption;
        if (PtIn(DefaultClientRect(frame), p))
            return hcClient;
        return hcObject;
    };
    if (s.Maximized || s.Minimized || s.RolledUp || !s.Sizeable)
        return inner();
    if (s.ObjectHovered)
        return hcObject;
    const long long w = s.Width, h = s.Height;
    const bool left = p.X <= 2, top = p.Y <= 2, right = p.X >= w - 2, bottom = p.Y >= h - 2;
    if (left && top)
        return hcTopLeft;
    if (right && top)
        return hcTopRight;
    if (left && bottom)
        return hcBottomLeft;
    if (right && bottom)
        return hcBottomRight;
    if (left)
        return hcLeft;
    if (top)
        return hcTop;
    if (bottom)
        return hcBottom;
    if (right)
        return hcRight;
    return inner();
}

TskHitCode SkinHitTest(const TskHitState& s, const TskFormLayout& layout, int borderWidth,
                       const std::vector<TRect>& captionObjects, TskMaskParts* mask, const TPoint& p)
{
    auto onCaption = [&] {
        for (const TRect& r : captionObjects)
            if (PtIn(r, p))
                return true;
        return false;
    };
    auto clientTest = [&] {
        if (PtIn(layout.ClientRectInWindow, p))
            return hcClient;
        return onCaption() ? hcCaption : hcObject;
    };
    if (s.RolledUp || s.Minimized)
        return onCaption() ? hcCaption : hcObject;
    if (s.ObjectHovered && !onCaption() && !PtIn(layout.ClientRectInWindow, p) && !s.InSizeMove)
        return hcObject;
    if (s.Maximized || !s.Sizeable)
        return clientTest();
    if (!NearEdge(s.Width, s.Height, borderWidth, mask, p))
        return clientTest();
    const TskHitCode zone = SizingZone(layout, s.Width, s.Height, p, hcNowhere);
    return zone == hcNowhere ? clientTest() : zone;
}

TskHitCode ClientHitTest(const TskHitState& s, const TskFormLayout& layout, int borderWidth, TskMaskParts* mask,
                         const TPoint& p)
{
    if (!s.Sizeable || s.Maximized || s.RolledUp || s.ObjectHovered)
        return hcClient;
    if (!IsNullRect(layout.SizeGripRect) && PtIn(layout.SizeGripRect, p))
        return hcBottomRight;
    if (!NearEdge(s.Width, s.Height, borderWidth, mask, p))
        return hcClient;
    return SizingZone(layout, s.Width, s.Height, p, hcClient);
}
