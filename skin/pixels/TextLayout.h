#pragma once
// Where a caption and its image go inside a button-like rectangle, how a text is shortened with
// "...", and which pixels the skin's dotted focus frame sets. Pure geometry; the canvas-bound
// routines measure and draw with it.
#include "rtl/String.h"
#include "skin/pixels/SkinGeometry.h"

#include <vector>

// Where the image stands relative to the caption.
enum TskButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct TskImageTextPlaces {
    int TextX = 0, TextY = 0;
    int GlyphX = 0, GlyphY = 0;
};

// Margin -1 centres the pair; any other margin keeps the image that far from its side.
void CalcImageAndTextLayout(TskButtonLayout layout, const TRect& r, int glyphW, int glyphH, int textW, int textH,
                            int spacing, int margin, int& textX, int& textY, int& glyphX, int& glyphY);

// Shortens text until text + "..." fits width (measured by measure(text)); a text that fits stays.
// The result may still be wider than width when even "..." does not fit.
template <typename Measure>
void FitTextToWidth(String& text, int width, Measure measure)
{
    if (measure(text) <= width)
        return;
    const String dots = L"...";
    while (!text.empty()) {
        text.pop_back();
        if (measure(text + dots) <= width)
            break;
    }
    text += dots;
}

// The pixels of the dotted focus frame on r's outermost pixels, walking once around (top edge left
// to right, right edge down, bottom edge right to left, left edge up), every other pixel from a dot
// at the left-top, or from a gap there when both the width and height less one are even.
std::vector<TPoint> SkinFocusRectPixels(const TRect& r);
