#pragma once
// TskBitmap: a 32-bit top-down DIB section with straight alpha ($AARRGGBB) and its own memory DC,
// so the same pixels are written in memory and used by GDI. Drawing one TskBitmap onto the DC of
// another composes the pixels in memory (honouring alpha) instead of going through GDI; that is
// why every bitmap with a DC is known to a process-wide registry.
#include "rtl/Object.h"
#include "skin/pixels/SkinPixels.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TCanvas;
class TGraphic;

class TskBitmap : public TPersistent {
public:
    TskBitmap();
    ~TskBitmap() override;
    TskBitmap(const TskBitmap&) = delete;
    TskBitmap& operator=(const TskBitmap&) = delete;

    void Assign(TPersistent* source) override;

    // A new all-zero DIB of abs(w) x abs(h); a zero side or the present size changes nothing.
    // Raises EOutOfResources when the DIB or its DC cannot be made; the bitmap is then empty.
    void SetSize(int width, int height);
    bool Empty() const { return !m_dib; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t* Bits() const { return m_bits; }
    HDC DC() const { return m_dc.Get(); }
    TArgbImage Pixels() const { return {m_bits, m_width, m_height}; }
    // A canvas over DC, made on first use and kept on the DC across SetSize.
    TCanvas* Canvas();
    std::uint32_t* ScanLine(int y) const { return m_bits + static_cast<std::ptrdiff_t>(y) * m_width; }
    std::uint32_t* PixelAddress(int x, int y) const { return ScanLine(y) + x; }

    // Drawn by per-pixel alpha blending instead of copying.
    bool Alpha() const { return m_alpha; }
    void SetAlphaMode(bool alpha) { m_alpha = alpha; }

    void SetPixel(int x, int y, std::uint32_t value);
    // Every pixel's alpha byte.
    void SetAlpha(BYTE value);
    // Alpha mode on exactly when some pixel is partly transparent.
    void CheckAlpha();

    void Draw(TCanvas* canvas, int x, int y);
    void DrawToDC(HDC dc, int x, int y);
    void DrawRectToDC(HDC dc, int x, int y, const RECT& source);
    void StretchToDC(HDC dc, const RECT& dest, const RECT& source);
    void DrawTo(TskBitmap* target, int x, int y);
    void DrawRectTo(TskBitmap* target, int x, int y, const RECT& source);
    void StretchTo(TskBitmap* target, const RECT& dest, const RECT& source);
    // Draws graphic scaled into rect; what the graphic leaves fuchsia (255, 0, 255) stays as it was.
    void DrawGraphic(TGraphic* graphic, const RECT& rect);

    // The registered bitmap that owns dc, or nullptr.
    static TskBitmap* FindBitmapByDC(HDC dc);

protected:
    void AssignTo(TPersistent* dest) override;

private:
    void Clear();
    void CopyFromDC(HDC source, int width, int height);

    std::uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    TOwnedDC m_dc;
    TOwnedBitmap m_dib;
    HGDIOBJ m_originalBitmap = nullptr;
    std::unique_ptr<TCanvas> m_canvas;
    bool m_alpha = false;
};

// Alpha of every pixel of bitmap := the average of the mask pixel's red, green and blue.
void AlphaFromMask(TskBitmap* bitmap, TskBitmap* mask);
