#pragma once
// The skin engine's portable rectangles and points at the GDI edge.
#include "skin/engine/SkinGeometry.h"

#include <windows.h>

inline TRect ToSkinRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
inline TPoint ToSkinPoint(const POINT& p) { return {p.x, p.y}; }
