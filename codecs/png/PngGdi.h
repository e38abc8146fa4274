#pragma once
// What both pictures do with GDI: keep the pixel store in a DIB section, draw it plainly, with a
// key colour or with per-pixel alpha, and fill it from a bitmap.
#include "codecs/png/PngContainer.h"

#include <windows.h>

class TChunkIHDR;

// A container whose headers keep their pixels in DIB sections.
class TDibPngContainer : public TPngContainer {
public:
    using TPngContainer::TPngContainer;
    std::unique_ptr<TPixelMemory> CreatePixelMemory(const TDibInfo& info, size_t bytes) override;
};

// The store stretched into rect (the colour table gives grey and palette colours).
void DrawStore(HDC dc, TChunkIHDR& header, const RECT& rect);
// The store stretched into rect; its key pixels show what lies beneath.
void DrawColorKeyed(HDC dc, const TPngContainer& png, const RECT& rect);
// The picture blended into width x height at (x, y), stretched when that differs from its size;
// false (the target untouched) when the work bitmap cannot be made.
bool DrawAlphaBlended(HDC dc, const TPngContainer& png, int x, int y, int width, int height);

// A DIB section of a keyed picture in the store's layout, whose key pixels alone show
// transparentColor (KeyedStore); null when it cannot be made.
HBITMAP CreateKeyedBitmap(HDC dc, const TPngContainer& png, COLORREF& transparentColor);

// Replaces the picture's chunks by IHDR, PLTE (below 16 bits per pixel), tRNS (when transparent),
// IDAT and IEND, with the bitmap's pixels: palette pictures below 16 bits per pixel, RGB above.
// Answers the bitmap's bits per pixel. A bitmap that a device context still holds is refused
// (EInvalidGraphicOperation) and the picture kept.
int FillFromBitmap(TPngContainer& png, HBITMAP bitmap, bool transparent, COLORREF keyColor);
