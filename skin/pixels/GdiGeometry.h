#pragma once
// The skin engine's portable rectangles and points at the GDI edge, and the header of its DIBs.
#include "skin/pixels/SkinGeometry.h"

#include <windows.h>

inline TRect ToSkinRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
inline TPoint ToSkinPoint(const POINT& p) { return {p.x, p.y}; }

// The header of a top-down, uncompressed DIB section of the given depth.
inline BITMAPINFO TopDownDibInfo(int width, int height, WORD bitCount)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
