#pragma once
// Where on the screen a grab starts, apart from any window: the grab thread gives it the rectangle
// to grab and the virtual screen, the bounding box of every monitor. Monitors left of or above the
// primary one give the virtual screen negative coordinates. Portable: no Windows types.
#include <optional>

// Left and Top inclusive, Right and Bottom exclusive.
struct TGrabRect {
    long Left = 0;
    long Top = 0;
    long Right = 0;
    long Bottom = 0;
};

struct TGrabPoint {
    long X = 0;
    long Y = 0;
    bool operator==(const TGrabPoint&) const = default;
};

// The top-left corner to grab `area` from: a part left of or above the virtual screen is cut off at
// its edge, the width and height stay. None when the area is empty or shows nothing of the virtual
// screen (a window moved off every monitor): the last picture is then held.
std::optional<TGrabPoint> GrabOrigin(const TGrabRect& area, const TGrabRect& virtualScreen);
