#pragma once
// A header's pixels as a DIB section selected into its own memory device context, so that GDI can
// draw from them and, for the skin library's pictures, draw into them.
//
// A section is not deleted with its memory but kept in a pool that the next memory of the same width,
// height and depth takes again, cleared: a fresh section is fresh pages, a fault each (tens of
// microseconds on a virtual machine under Wine), and its release flushes the other cores' TLBs, far
// more than clearing it; pictures are decoded one after another at the same few sizes. Large ones (a
// screenshot's, a photo's) go to a pool of a few, small ones (icons, a skin's images) to one of many.
// Sections with a colour table are not pooled (their table is fixed at creation).
#include "codecs/png/PixelStore.h"
#include "toolkit/graphics/DibSectionPool.h"
#include "toolkit/objects/Owned.h"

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

    // Sections from this size on go through the large pool; it keeps at most kPoolSections sections
    // and kPoolBytes of pixels in all. The small pool keeps the smaller ones, as many as its limits say.
    static constexpr size_t kPooledFrom = size_t{256} << 10;
    static constexpr size_t kPoolSections = 4;
    static constexpr size_t kPoolBytes = size_t{64} << 20;
    static constexpr size_t kSmallPoolSections = 64;
    static constexpr size_t kSmallPoolBytes = size_t{4} << 20;
    // Deletes the pools' sections (tests, benches, and a program that wants its memory back).
    static void EmptyPool();

private:
    TDibPixelMemory() = default;

    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    TOwnedPalette m_palette;
    HPALETTE m_oldPalette = nullptr;
    uint8_t* m_bits = nullptr;
    TDibHeader m_header{};  // what the section was made for, its key in the pool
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
