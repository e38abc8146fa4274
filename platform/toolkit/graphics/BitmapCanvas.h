#pragma once
// The canvas of a TBitmap: a memory DC that keeps its state (stretch mode, tools) for the life of
// the bitmap, into which the bitmap's current image is selected whenever the canvas is used.
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

class TBitmap;

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* bitmap) : m_bitmap(bitmap) {}
    ~TBitmapCanvas() override;

    // Takes the image out of the DC before the bitmap replaces or frees it.
    void DetachImage();

protected:
    void CreateHandle() override;

private:
    TBitmap* m_bitmap;
    TOwnedDC m_dc;
    HGDIOBJ m_oldBitmap = nullptr;
    HPALETTE m_oldPalette = nullptr;
};
