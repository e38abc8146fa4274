#pragma once
// The hit-test codes a skinned form answers to the system: sizing zones near its edges (of its
// shape, for a masked frame), caption, client area and its objects. Pure functions of the form's
// layout and state, so they are tested without a window.
#include "rtl/Types.h"
#include "skin/pixels/MaskRegion.h"
#include "skin/form/SkinFormLayout.h"

#include <vector>

// The system's hit-test codes (HTCLIENT ... HTOBJECT), by value.
enum TskHitCode : int {
    hcNowhere = 0,
    hcClient = 1,
    hcCaption = 2,
    hcLeft = 10,
    hcRight = 11,
    hcTop = 12,
    hcTopLeft = 13,
    hcTopRight = 14,
    hcBottom = 15,
    hcBottomLeft = 16,
    hcBottomRight = 17,
    hcObject = 19,
};

// A window point lies in the shape: in the solid area, or on a black pixel of the strip around it.
// A point beyond every strip (outside the form) is outside the shape.
bool PointInMask(TskMaskParts& parts, const TPoint& p);

// The form's state as the hit tests read it.
struct TskHitState {
    int Width = 0, Height = 0;  // the form's size
    bool Maximized = false, Minimized = false, RolledUp = false;
    bool Sizeable = true;
    bool ObjectHovered = false;  // an object is under the mouse
    bool InSizeMove = false;
};

// The built-in frame (3-pixel border): captionRect is where a press drags the form.
TskHitCode DefaultHitTest(const TskHitState& state, const TskDefaultFrame& frame, const TRect& captionRect, const TPoint& p);

// Frame mode with a skin, in window coordinates. captionObjects are the object rectangles of the
// caption objects of the current look; mask is null for a skin without a mask picture.
TskHitCode SkinHitTest(const TskHitState& state, const TskFormLayout& layout, int borderWidth,
                       const std::vector<TRect>& captionObjects, TskMaskParts* mask, const TPoint& p);

// Client-painted mode with a skin, in client coordinates (the whole form is the client).
TskHitCode ClientHitTest(const TskHitState& state, const TskFormLayout& layout, int borderWidth, TskMaskParts* mask,
                         const TPoint& p);
