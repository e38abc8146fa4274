#pragma once
// The colour converter's media types: what it reads from its input's type, and the RGB24 type it offers.
#include "pipeline/system_filters/RgbToRgb24.h"

#include <windows.h>
#include <strmif.h>

struct TRgbFormat {
    TRgbSource Source = TRgbSource::Rgb24;
    int Width = 0;
    int Height = 0;  // positive
    bool TopDown = false;
    TPalette Palette{};  // an 8-bit source's colours; unlisted ones are black
};

// False unless the type is RGB32, RGB24, RGB565 or RGB555 video with a VIDEOINFOHEADER, or RGB8 video
// whose format block holds the palette after it.
bool RgbFormatFromMediaType(const AM_MEDIA_TYPE& type, TRgbFormat& format);
// The bottom-up RGB24 type of the same picture, frame rate and bit rate; false when memory runs out.
bool MakeRgb24Type(const AM_MEDIA_TYPE& input, AM_MEDIA_TYPE& output);
