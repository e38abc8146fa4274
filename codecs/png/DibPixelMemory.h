#pragma once
// A header's pixels as a DIB section selected into its own memory device context, so that GDI can
// draw from them and, for the skin library's pictures, draw into them.
#include "codecs/png/PixelStore.h"
#include "toolkit/Owned.h"

#include <windows.h>

class TDibPixelMemory : public TPixelMemory {
public:
    // nullptr when the context or the section cannot be made.
    static std::unique_ptr<TDibPixelMemory> Create(const TDibInfo& info);
    ~TDibPixelMemory() override;

    uint8_t* Bits() override { return m_bits; }
    HDC DibDC() const { return m_dc.Get(); }
    HBITMAP DibHandle() const { return m_bitmap.Get(); }
    // The skin library's headers keep a logical palette, selected and realised into the context.
    HPALETTE Palette() const { return m_palette.Get(); }
    // Takes palette over; the previous one is deleted.
    void TakePalette(HPALETTE palette);

private:
    TDibPixelMemory() = default;

    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    TOwnedPalette m_palette;
    HPALETTE m_oldPalette = nullptr;
    uint8_t* m_bits = nullptr;
};

// The store's description as GDI takes it.
inline const BITMAPINFO* AsBitmapInfo(const TDibInfo& info)
{
    static_assert(sizeof(TDibHeader) == sizeof(BITMAPINFOHEADER) && sizeof(TRgbQuad) == sizeof(RGBQUAD));
    return reinterpret_cast<const BITMAPINFO*>(&info);
}
inline BITMAPINFO* AsBitmapInfo(TDibInfo& info)
{
    return reinterpret_cast<BITMAPINFO*>(&info);
}

// The header's memory, or nullptr when it has no pixels.
class TChunkIHDR;
TDibPixelMemory* DibMemoryOf(TChunkIHDR& header);
