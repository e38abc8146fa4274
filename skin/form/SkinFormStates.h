#pragma once
// The skinned form's window-state arithmetic as pure functions: its size limits, where a minimized
// form lies, where a form first shows on its monitor, the magnetic docking to the edges of an area,
// what a double click on the caption does, and the free part of an MDI main form's client area.
// The form (and the tests, without a window) call them with what they read of the form.
#include "rtl/Types.h"

#include <vector>

// The skinned form's own window state; the same numbers as the class library's TWindowState.
enum TskFormState { fstNormal = 0, fstMinimized = 1, fstMaximized = 2 };

// What the size limits depend on. The skin's values are read only when Skinned.
struct TskSizeLimitInput {
    bool FrameMode = true;  // the form paints its own frame (SupportNCArea)
    bool Skinned = false;
    int PictureWidth = 0, PictureHeight = 0;  // the skin's form picture
    int SkinClientHeight = 0;                 // the height of the skin's client rectangle
    int SkinFormMinWidth = 0;                 // the skin's "formminwidth"
    int CaptionHeight = 19;                   // the built-in frame's caption
    int MinWidth = 0, MinHeight = 0;          // the component's properties
    bool Minimized = false, RolledUp = false;
};
int SkinFormMinWidth(const TskSizeLimitInput& in);
int SkinFormMinHeight(const TskSizeLimitInput& in);
// The area's extent, or the MaxWidth / MaxHeight property when that is set and smaller.
int SkinFormMaxExtent(int areaExtent, int maxProperty);

// The place of a minimized form of width x height in area: the bottom-left place not held by another
// minimized form (taken lists their top-left corners), going right along the bottom row, then row by
// row upwards; when the area is full, the bottom-left place again.
TPoint MinimizedPosition(const TRect& area, int width, int height, const std::vector<TPoint>& taken);

enum TskPositionKind { skpkDefault, skpkScreenCenter, skpkDesktopCenter };
// Where a form of width x height first shows: given stays for skpkDefault; otherwise centred on the
// monitor's whole area or its work area.
TPoint PositionInMonitor(TskPositionKind kind, TPoint given, int width, int height, const TRect& monitorArea,
                         const TRect& workArea);

// A form dragged near an edge of the area sticks to it until the cursor leaves the place where it stuck
// by more than the magnetic size. One state per form, kept between the moves of a drag.
struct TskMagneticState {
    bool StuckLeft = false, StuckTop = false, StuckRight = false, StuckBottom = false;
    TPoint Cursor;  // where the cursor was when a side stuck, or when the move began
    void Unstick() { StuckLeft = StuckTop = StuckRight = StuckBottom = false; }
};
// How far the layered border reaches beyond the form on each side, when it is shown.
struct TskBorderExtents {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// Moves (x, y), the proposed top-left of a form of width x height, to the area's edges it comes near.
void DoMagnetic(TskMagneticState& state, const TRect& area, TPoint cursor, int magneticSize,
                const TskBorderExtents* border, int& x, int& y, int height, int width);

// What a double click on the caption of a form in frame mode does.
enum class TskCaptionDblClick { Restore, Maximize, ToggleRollUp };
TskCaptionDblClick CaptionDblClickAction(bool sizeable, TskFormState state, bool rolledUp, bool rolledUpInMaximized,
                                         bool maximizeIcon);

// Where an object of the roll-up picture lies on a client-painted form rolled up dx pixels wider than
// that picture (dx 0 unless leftX < rightX, the picture's stretched band): one at or right of rightX
// follows the right edge, one reaching from leftX or further left to rightX or further right widens.
TRect RollUpObjectRect(const TRect& skinRect, int leftX, int rightX, int dx);

// A visible aligned control of an MDI main form's client area (left/top/width/height in client units).
enum TskSideAlign { skaTop, skaBottom, skaLeft, skaRight, skaOther };
struct TskAlignedControl {
    TskSideAlign Align = skaOther;
    TRect Bounds;
};
// The part of the client area (clientWidth x clientHeight) that the aligned controls leave free.
TRect MDIClientRect(int clientWidth, int clientHeight, const std::vector<TskAlignedControl>& controls);
