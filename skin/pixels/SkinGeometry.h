#pragma once
// Rectangles and points as the skin data holds them, and the small geometry every skinned control
// uses. An empty rectangle (width or height <= 0) means "not given" throughout the skin data.
// Portable: the Windows side converts to and from RECT/POINT at its edge. TRect and TPoint (Right and
// Bottom just outside) are the runtime's, shared with the skin values.
#include "rtl/Types.h"

#include <cstdint>

// Widths wrap around like the 32-bit arithmetic the skins were made for, instead of overflowing
// into undefined behaviour on hostile coordinates.
constexpr int RectWidth(const TRect& r)
{
    return static_cast<int>(static_cast<std::uint32_t>(r.Right) - static_cast<std::uint32_t>(r.Left));
}
constexpr int RectHeight(const TRect& r)
{
    return static_cast<int>(static_cast<std::uint32_t>(r.Bottom) - static_cast<std::uint32_t>(r.Top));
}
inline void NullRect(TRect& r) { r = TRect{}; }
constexpr bool IsNullRect(const TRect& r) { return RectWidth(r) <= 0 || RectHeight(r) <= 0; }
constexpr bool RectsEqual(const TRect& a, const TRect& b) { return a == b; }
// A point with one zero coordinate counts as not given.
constexpr bool IsNullPoint(const TPoint& p) { return p.X == 0 || p.Y == 0; }
// Unlike the system's PtInRect, the right and bottom edges count as inside.
constexpr bool PointInRect(const TRect& r, const TPoint& p)
{
    return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}
// Both corners of r1 inside r2 by the system's PtInRect rule (right and bottom edges outside), so a
// rectangle is not inside an equal one.
constexpr bool RectInRect(const TRect& r1, const TRect& r2)
{
    auto inside = [&](int x, int y) { return r2.Left <= x && x < r2.Right && r2.Top <= y && y < r2.Bottom; };
    return inside(r1.Left, r1.Top) && inside(r1.Right, r1.Bottom);
}
constexpr int IntMax(int a, int b) { return a > b ? a : b; }
constexpr int IntMin(int a, int b) { return a < b ? a : b; }

// The common part of two rectangles; empty (all zero) when they do not meet.
constexpr TRect IntersectRects(const TRect& a, const TRect& b)
{
    const TRect r{IntMax(a.Left, b.Left), IntMax(a.Top, b.Top), IntMin(a.Right, b.Right), IntMin(a.Bottom, b.Bottom)};
    return r.Left < r.Right && r.Top < r.Bottom ? r : TRect{};
}
constexpr TRect OffsetRect(const TRect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
