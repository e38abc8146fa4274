#pragma once
// Where the layered border of a skinned form lies, how its picture is cut into the four side strips,
// which resize zone the cursor is in over a strip, and the bounds a drag on a zone gives the form.
// Pure geometry on the skin's LAYERFRAME values: the border and the tests call it without a window.
#include "rtl/Types.h"
#include "skin/form/SkinFormStates.h"

#include <optional>

// The LAYERFRAME values the geometry reads.
struct TskLayerFrameShape {
    int PictureWidth = 0, PictureHeight = 0;
    TPoint LT, RT, LB, RB;  // the corner points
    TRect ClientRect;       // the part of the picture the form covers
    TRect BorderRect;       // the grip around it; empty: the border is no grip
};

// How far the grip reaches beyond the form on each side; all 0 without a grip.
TskBorderExtents LayerGripExtents(const TskLayerFrameShape& shape);

// The whole layer for a form with the given bounds: the picture stretched by the form's growth, its
// client rectangle lying exactly on the form.
TRect LayerBounds(const TskLayerFrameShape& shape, const TRect& form);

// The four strips of a layer of width x height, and where their windows go (layer at x, y).
struct TskLayerStrips {
    int TopHeight = 0, BottomHeight = 0, SideHeight = 0;  // SideHeight 0: no side strips
    int LeftWidth = 0, RightWidth = 0;
    TPoint Top, Bottom, Left, Right;  // top-left corners of the windows
};
TskLayerStrips LayerStrips(const TskLayerFrameShape& shape, const TRect& layer);

enum TskLayerSide { sklLeft, sklTop, sklRight, sklBottom };
// 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right.
int LayerHitZone(TskLayerSide side, TPoint cursor, const TRect& form, const TskBorderExtents& grip);

struct TskSizeRange {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};
// The form's new bounds for a drag of (dx, dy) on zone; nothing when the drag changes nothing or a
// limit would move the edge that must stay.
std::optional<TRect> LayerResize(int zone, const TRect& form, int dx, int dy, const TskSizeRange& range);

// value x scale / 255 to the nearest integer, halves to even.
int ScaleLayerAlpha(int value, int scale);
