#pragma once
// The arithmetic of the skinned hint window, apart from any window: the line separators of a hint
// text, the window size fitted to the hint picture's frame and corners, the placement inside the
// monitor's work area, the alpha steps of the fade-in, and the cursor's visible height read from its
// mask bits.
#include "rtl/String.h"
#include "rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Each occurrence of separator becomes LF CR (in that order); an empty separator changes nothing.
String ExpandLineSeparators(String text, const String& separator);

// The hint picture's frame: its size, client rectangle and four corner points.
struct TskHintSkinFrame {
    int PictureWidth = 0;
    int PictureHeight = 0;
    TRect ClientRect;
    TPoint LeftTop, RightTop, LeftBottom, RightBottom;
};

// A window size with the frame's client rectangle and corners moved to it.
struct TskHintFit {
    int Width = 0;
    int Height = 0;
    TRect ClientRect;
    TPoint LeftTop, RightTop, LeftBottom, RightBottom;
};

// The size of a text area of width x height inside the frame: the frame around the client
// rectangle added (plus extraWidth), then grown until no right corner lies left of its left one and
// no bottom corner above its top one.
TskHintFit FitHintToSkin(int width, int height, const TskHintSkinFrame& frame, int extraWidth);

// The hint's rectangle at `at`, moved left (up) by its width (height) + 2 when it would pass the
// right (bottom) edge of limits. The left and top edges are not tested.
TRect PlaceHint(TPoint at, int width, int height, const TRect& limits);

// The alpha values a fade-in to alphaValue sets, one per step: steps of alphaValue div 15 (at
// least 1), the last one clamped to alphaValue. Empty for 0.
std::vector<int> FadeInAlphaSteps(int alphaValue);

// A cursor's mask as GetDIBits gives it: 1 bit per pixel, rows bottom first, each row padded to 32
// bits. The AND mask is the last width x rowBytes bytes, the XOR mask (present when height is at
// least twice the width) the block before it.
struct TskCursorMask {
    const std::uint8_t* Bits = nullptr;
    std::size_t Size = 0;
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    int HotSpotY = 0;
};

// The rows from the hot spot down to the cursor's lowest visible row; fallback (the system's cursor
// height) when the mask is not 1 bit per pixel or its bits are too few for its size.
int CursorHeightBelowHotSpot(const TskCursorMask& mask, int fallback);
