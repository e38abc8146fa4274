#pragma once
// A raster image held as a GDI bitmap: a DIB section for every explicit pixel format, so that
// ScanLine reaches the pixels in memory, or a device-dependent bitmap for pfDevice until pixels
// are needed. Rows are addressed top row first, whatever the orientation of the DIB.
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphic.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <memory>
#include <vector>

class TCanvas;
class TBitmapCanvas;
struct TDibImage;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    // A TBitmap source is copied with its pixels, palette and transparency; other graphics are
    // asked to convert themselves (AssignTo).
    void Assign(TPersistent* source) override;

    // Drawing on the canvas draws on the bitmap. It lives as long as the bitmap.
    TCanvas* Canvas();

    // The handle stays the bitmap's. Asking for it takes the image out of the canvas's DC, so that
    // it can be handed to any API; an image whose handle was asked for is deleted with the bitmap,
    // never passed on to another bitmap (see below).
    HBITMAP Handle();
    // Takes ownership of bitmap (nullptr empties the bitmap and resets the pixel format to pfDevice).
    void SetHandle(HBITMAP bitmap);
    // Hands the image over to the caller; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    bool HandleAllocated() const { return static_cast<bool>(m_handle); }
    TBitmapHandleType HandleType() const { return m_isDib || !m_handle ? bmDIB : bmDDB; }
    void SetHandleType(TBitmapHandleType handleType);

    TPixelFormat PixelFormat() const { return m_pixelFormat; }
    // Converts the pixels (GDI picks the nearest palette entry when the depth goes down).
    void SetPixelFormat(TPixelFormat pixelFormat);
    // Keeps the top-left part of the image; new pixels take the canvas brush colour.
    void SetSize(int width, int height);
    void SetWidth(int width) override { SetSize(width, m_height); }
    void SetHeight(int height) override { SetSize(m_width, height); }
    // The first byte of row y (top row 0). Raises EInvalidGraphic outside 0 .. Height - 1.
    void* ScanLine(int y);
    bool Monochrome() const { return m_pixelFormat == pf1bit; }
    void SetMonochrome(bool monochrome);

    // tmAuto takes the colour of the bottom-left pixel; setting a colour switches to tmFixed.
    TColor TransparentColor();
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return m_transparentMode; }
    void SetTransparentMode(TTransparentMode mode);

    // The bitmap takes ownership of palette; at 8 bits per pixel or less it becomes the colour table.
    void SetPalette(HPALETTE palette) override;
    // The colour table of a 1-, 4- or 8-bit image (empty for the other formats).
    std::vector<RGBQUAD> ColorTable();
    void SetColorTable(const std::vector<RGBQUAD>& entries);

    void LoadFromStream(TStream* stream) override;
    // Loads a whole BMP file (file header included) that is already in memory, without copying it.
    void LoadFromBmpBytes(const std::uint8_t* data, std::size_t size);
    void SaveToStream(TStream* stream) override;
    void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
    void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

    // The DIB sections of RGB pixels a bitmap makes, up to kPooledBelow bytes, are not deleted with
    // the bitmap but kept (at most kPoolSections, kPoolBytes in all) for the next bitmap of the same
    // size and depth, unless their handle was asked for: a skin's pictures, a dialog's images, made
    // again at the same shapes, cost a fresh section each otherwise (see DibSectionPool.h).
    static constexpr std::size_t kPooledBelow = std::size_t{256} << 10;
    static constexpr std::size_t kPoolSections = 64;
    static constexpr std::size_t kPoolBytes = std::size_t{4} << 20;
    // Deletes the kept sections.
    static void EmptySectionPool();

protected:
    void Draw(TCanvas* canvas, const RECT& rect) override;
    bool GetEmpty() const override { return m_width == 0 || m_height == 0; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    HPALETTE GetPalette() override;

private:
    friend class TBitmapCanvas;

    // Replaces the image by a new one of the format and size, filled with the canvas brush,
    // with as much of the old image as fits copied in (converted by GDI). Unfilled, the pixels
    // are left as the system gives them, for a caller that writes every byte.
    enum TNewPixels { npFilled, npUnfilled };
    void NewImage(TPixelFormat pixelFormat, int width, int height, const std::vector<RGBQUAD>* colorTable,
                  TNewPixels pixels = npFilled);
    void AdoptHandle(HBITMAP bitmap);
    // Lets go of the image: to the pool when it is a section of ours no one else has seen.
    void FreeImage();
    void ClearImage();
    void DibNeeded();
    // The image's pixels, or (when rows is given) its description with the rows in the file's
    // order (see DecodeBitmapFileRows).
    void LoadDib(const TDibImage& image, const std::uint8_t* rows = nullptr, bool topDown = false);
    TDibImage SaveDib();
    void CanvasChanged(TObject* sender);
    void DetachFromCanvas();

    TOwnedBitmap m_handle;
    // m_handle is a section this bitmap made (or took from the pool) and has handed to no one.
    bool m_ownSection = false;
    bool m_isDib = false;
    bool m_topDown = false;
    void* m_bits = nullptr;
    std::size_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    TPixelFormat m_pixelFormat = pfDevice;
    TOwnedPalette m_palette;
    std::unique_ptr<TBitmapCanvas> m_canvas;
    TColor m_transparentColor = clDefault;
    TTransparentMode m_transparentMode = tmAuto;
};
