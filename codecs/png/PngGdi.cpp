#include "codecs/png/PngGdi.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/DibPixelMemory.h"
#include "codecs/png/PngBlend.h"
#include "codecs/png/PngPixels.h"
#include "toolkit/graphics/Graphic.h"
#include "toolkit/objects/Owned.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// A memory context with one bitmap selected, both freed at the end of the scope.
class TScratchBitmap {
public:
    TScratchBitmap(HDC compatibleWith, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(compatibleWith)), m_bitmap(bitmap)
    {
        if (m_dc.Get() && m_bitmap.Get())
            m_old = ::SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~TScratchBitmap()
    {
        if (m_old)
            ::SelectObject(m_dc.Get(), m_old);
    }
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;

    bool Valid() const { return m_old != nullptr; }
    HDC DC() const { return m_dc.Get(); }

private:
    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

std::unique_ptr<TPixelMemory> TDibPngContainer::CreatePixelMemory(const TDibInfo& info, size_t)
{
    return TDibPixelMemory::Create(info);
}

void DrawStore(HDC dc, TChunkIHDR& header, const RECT& rect)
{
    if (!header.HasPixels())
        return;
    ::StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                    static_cast<int>(header.Width), static_cast<int>(header.Height), header.DibBits(),
                    AsBitmapInfo(header.DibInfo), DIB_RGB_COLORS, SRCCOPY);
}

namespace {

// A top-down DIB section (the top row first) with the colours given as its table (two at most);
// nullptr, with nothing left behind, when it or its pixels cannot be had.
HBITMAP CreateTopDownSection(HDC dc, int width, int height, WORD bitCount, std::initializer_list<RGBQUAD> colors,
                             void*& bits)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = bitCount;
    info.header.biCompression = BI_RGB;
    std::copy_n(colors.begin(), std::min<size_t>(colors.size(), 2), info.colors);
    bits = nullptr;
    HBITMAP section = ::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && !bits) {
        ::DeleteObject(section);
        return nullptr;
    }
    return section;
}

// A 1-bit picture of the key pixels (white) at the picture's size.
HBITMAP CreateKeyMask(HDC dc, const TPngContainer& png, int width, int height)
{
    void* bits = nullptr;
    HBITMAP mask = CreateTopDownSection(dc, width, height, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}, bits);
    if (mask)
        KeyMaskBits(png, static_cast<uint8_t*>(bits), (static_cast<size_t>(width) + 31) / 32 * 4);
    return mask;
}

}  // namespace

void DrawColorKeyed(HDC dc, const TPngContainer& png, const RECT& rect)
{
    TChunkIHDR* header = png.Header();
    if (!header || !header->HasPixels())
        return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int imageWidth = static_cast<int>(header->Width);
    const int imageHeight = static_cast<int>(header->Height);
    TScratchBitmap image(dc, ::CreateDIBitmap(dc, &AsBitmapInfo(header->DibInfo)->bmiHeader, CBM_INIT,
                                              header->DibBits(), AsBitmapInfo(header->DibInfo), DIB_RGB_COLORS));
    // The key pixels come from the picture, not from their colour: gamma or a 16-bit key can give
    // other pixels the key's colour in the store.
    TScratchBitmap keys(dc, CreateKeyMask(dc, png, imageWidth, imageHeight));
    TScratchBitmap mask(dc, ::CreateBitmap(w, h, 1, 1, nullptr));
    TScratchBitmap inverseMask(dc, ::CreateBitmap(w, h, 1, 1, nullptr));
    TScratchBitmap work(dc, ::CreateCompatibleBitmap(dc, w, h));
    if (!image.Valid() || !keys.Valid() || !mask.Valid() || !inverseMask.Valid() || !work.Valid())
        return;
    // Between 1-bit and colour bitmaps, white stands for 1 and black for 0 only with these colours.
    for (HDC scratch : {image.DC(), keys.DC(), mask.DC(), inverseMask.DC(), work.DC()}) {
        ::SetBkColor(scratch, RGB(255, 255, 255));
        ::SetTextColor(scratch, RGB(0, 0, 0));
    }
    ::StretchBlt(mask.DC(), 0, 0, w, h, keys.DC(), 0, 0, imageWidth, imageHeight, SRCCOPY);
    ::BitBlt(inverseMask.DC(), 0, 0, w, h, mask.DC(), 0, 0, NOTSRCCOPY);
    // The background where the key was, black elsewhere; then the image with black at the key.
    ::BitBlt(work.DC(), 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY);
    ::BitBlt(work.DC(), 0, 0, w, h, mask.DC(), 0, 0, SRCAND);
    constexpr DWORD kDestAndNotSource = 0x00220326;
    ::BitBlt(image.DC(), 0, 0, imageWidth, imageHeight, keys.DC(), 0, 0, kDestAndNotSource);
    ::StretchBlt(work.DC(), 0, 0, w, h, image.DC(), 0, 0, imageWidth, imageHeight, SRCPAINT);
    ::BitBlt(dc, rect.left, rect.top, w, h, work.DC(), 0, 0, SRCCOPY);
}

HBITMAP CreateKeyedBitmap(HDC dc, const TPngContainer& png, COLORREF& transparentColor)
{
    const TKeyedStore keyed = KeyedStore(png);
    transparentColor = keyed.TransparentColor;
    // A section of the store's own layout and colour table: a device bitmap turned back into a
    // palette format would map the key's colour onto a system colour shared with its neighbours.
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(dc, AsBitmapInfo(keyed.Info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits)
        std::memcpy(bits, keyed.Bits.data(), keyed.Bits.size());
    return section;
}

bool DrawAlphaBlended(HDC dc, const TPngContainer& png, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return true;
    void* bits = nullptr;
    TScratchBitmap work(nullptr, CreateTopDownSection(dc, width, height, 32, {}, bits));  // as the blend walks it
    if (!work.Valid())
        return false;
    ::BitBlt(work.DC(), 0, 0, width, height, dc, x, y, SRCCOPY);
    ::GdiFlush();  // GDI may still be writing into the section
    BlendPngPixels(png, static_cast<uint8_t*>(bits), width, height);
    ::BitBlt(dc, x, y, width, height, work.DC(), 0, 0, SRCCOPY);
    return true;
}

namespace {

// GetDIBits may not read a bitmap that a device context holds; only a free bitmap can be selected.
bool IsSelectedElsewhere(HDC dc, HBITMAP bitmap)
{
    const TSelectObject probe(dc, bitmap);
    return !probe.Previous() || probe.Previous() == HGDI_ERROR;
}

}  // namespace

int FillFromBitmap(TPngContainer& png, HBITMAP bitmap, bool transparent, COLORREF keyColor)
{
    BITMAP description{};
    const bool hasImage = bitmap && ::GetObjectW(bitmap, sizeof description, &description) &&
                          description.bmWidth != 0 && description.bmHeight != 0;
    const TOwnedDC dc(::CreateCompatibleDC(nullptr));
    if (hasImage && IsSelectedElsewhere(dc.Get(), bitmap))
        throw EInvalidGraphicOperation(L"The bitmap cannot be read while a device context holds it.");
    png.FreeChunks();
    if (!hasImage)
        return 0;  // an empty bitmap makes an empty picture
    const int bitsPerPixel = description.bmBitsPixel * description.bmPlanes;
    const bool colorTable = bitsPerPixel < 16;

    auto& header = static_cast<TChunkIHDR&>(*png.ChunkItems().Add(std::make_unique<TChunkIHDR>(png)));
    TChunkPLTE* palette = colorTable ? static_cast<TChunkPLTE*>(png.ChunkItems().Add(std::make_unique<TChunkPLTE>(png)))
                                     : nullptr;
    TChunktRNS* trns = transparent ? static_cast<TChunktRNS*>(png.ChunkItems().Add(std::make_unique<TChunktRNS>(png)))
                                   : nullptr;
    png.ChunkItems().Add(std::make_unique<TChunkIDAT>(png));
    png.ChunkItems().Add(std::make_unique<TChunkIEND>(png));

    header.Width = static_cast<uint32_t>(description.bmWidth);
    header.Height = static_cast<uint32_t>(std::abs(description.bmHeight));
    header.BitDepth = static_cast<uint8_t>(colorTable ? bitsPerPixel : 8);
    header.ColorType = colorTable ? 3 : 2;
    header.CompressionMethod = 0;
    header.InterlaceMethod = 0;
    header.AllocateDib();
    ::GetDIBits(dc.Get(), bitmap, 0, header.Height, header.DibBits(), AsBitmapInfo(header.DibInfo), DIB_RGB_COLORS);
    if (palette)
        palette->EntryCount = 1u << bitsPerPixel;
    if (trns)
        trns->SetKeyColor(keyColor);
    return bitsPerPixel;
}
