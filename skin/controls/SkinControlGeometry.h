#pragma once
// The geometry of a skinned control's entry: what it copies of a `TskDataSkinCustomControl`
// (skin rectangle, corner points, client rectangle, stretch keys), the resize kind that follows from
// the corner points, and those values moved to the control's current size. Pure functions of the
// entry and the size, shared by the windowed and the non-windowed bases and tested without a window.
#include "rtl/Types.h"

class TskDataSkinCustomControl;

// How an entry's picture follows the control's size: -1 no picture, 0 fixed size, 1 free in both
// directions (9 parts), 2 free width (3 parts across), 3 free height (3 parts down).
using SkinResizeKind = int;
constexpr SkinResizeKind skrNone = -1;
constexpr SkinResizeKind skrFixed = 0;
constexpr SkinResizeKind skrBoth = 1;
constexpr SkinResizeKind skrWidth = 2;
constexpr SkinResizeKind skrHeight = 3;

struct TskControlGeometry {
    // Copied from the entry.
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect SkinRect;  // in picture coordinates
    TRect ClRect;    // relative to SkinRect
    bool StretchEffect = false;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    int StretchType = 0;  // 0 stfull, 1 sthorz, 2 stvert
    SkinResizeKind ResizeKind = skrNone;

    // Moved to the current size by FitToSkin, in control coordinates.
    TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
    TRect NewClRect;

    // Copies the entry's values (not its pictures) and decides the resize kind.
    void CopyFrom(const TskDataSkinCustomControl& entry);
    // From the corner points; an empty SkinRect gives skrNone.
    SkinResizeKind GetResizeKind() const;
    // Fits a requested size to the entry by the resize kind and moves the points and the client
    // rectangle to it. Unskinned (or without a picture layout) nothing changes.
    void FitToSkin(int& width, int& height, bool skinned);
    // R, in skin coordinates (relative to SkinRect), mapped onto a control of width x height.
    TRect MapSkinRect(const TRect& r, int width, int height) const;
};
