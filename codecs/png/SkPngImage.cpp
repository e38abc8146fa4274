#include "codecs/png/SkPngImage.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/DibPixelMemory.h"
#include "codecs/png/PngBlend.h"
#include "codecs/png/PngEditing.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngGdi.h"
#include "codecs/png/PngContainer.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <vector>

namespace {

// A logical palette of the entries; nullptr when there are none.
HPALETTE MakePalette(const TRgbQuad* entries, uint32_t count)
{
    if (count == 0)
        return nullptr;
    std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (uint32_t i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue, 0};
    return ::CreatePalette(palette);
}

uint32_t TableEntries(const TChunkIHDR& header)
{
    const uint32_t used = header.DibInfo.bmiHeader.biClrUsed;
    return used > 0 && used <= 256 ? used : 1u << header.StoreBitsPerPixel();
}

}  // namespace

// The quiet container with the skin library's chunk classes; it keeps the canvas on the newest
// store and each header's palette in step with its colour table.
class TskPngImage::TData : public TDibPngContainer {
public:
    explicit TData(TskPngImage& image) : TDibPngContainer(SkinChunkRegistry(), true), m_image(image) {}

    void PixelStoreChanged(TChunkIHDR& header) override
    {
        TDibPixelMemory* memory = DibMemoryOf(header);
        m_image.m_canvas->SetHandle(memory->DibDC());
        if (!header.UsesColorTable)
            return;
        const uint32_t entries = 1u << header.StoreBitsPerPixel();
        HPALETTE palette = nullptr;
        if (header.ColorType == 3) {
            palette = ::CreateHalftonePalette(memory->DibDC());
        } else {
            const uint32_t levels = 1u << (header.BitDepth == 16 ? 8 : header.BitDepth);
            std::vector<TRgbQuad> grey(levels);
            for (uint32_t i = 0; i < levels; ++i) {
                const uint8_t level = ReadGamma()[i * 255 / (levels - 1)];
                grey[i] = TRgbQuad{level, level, level, 0};
            }
            palette = MakePalette(grey.data(), levels);
        }
        if (!palette)
            return;
        ::ResizePalette(palette, entries);
        ApplyPalette(header, palette, true);
    }

    void PixelStoreReplaced(TChunkIHDR& header) override
    {
        TDibPixelMemory* memory = DibMemoryOf(header);
        m_image.m_canvas->SetHandle(memory->DibDC());
        if (header.UsesColorTable)
            ApplyPalette(header, MakePalette(header.DibInfo.bmiColors, TableEntries(header)), false);
    }

    void PaletteLoaded(TChunkPLTE& palette) override
    {
        TChunkIHDR& header = palette.OwnerHeader();
        if (header.UsesColorTable && header.HasPixels())
            ApplyPalette(header, MakePalette(header.DibInfo.bmiColors, palette.EntryCount), true);
    }

    void GreyRampBuilt(TChunkIHDR& header) override
    {
        if ((header.ColorType == 0 || header.ColorType == 4) && header.UsesColorTable)
            ApplyPalette(header, MakePalette(header.DibInfo.bmiColors, 1u << header.StoreBitsPerPixel()), true);
    }

    static void ApplyPalette(TChunkIHDR& header, HPALETTE palette, bool copyEntries)
    {
        TDibPixelMemory* memory = DibMemoryOf(header);
        if (!palette || !memory || !header.UsesColorTable) {
            if (palette)
                ::DeleteObject(palette);
            return;
        }
        if (copyEntries) {
            PALETTEENTRY entries[256]{};
            const UINT count = std::min<UINT>(::GetPaletteEntries(palette, 0, 256, entries), 256);
            for (UINT i = 0; i < count; ++i)
                header.DibInfo.bmiColors[i] = TRgbQuad{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
            header.DibInfo.bmiHeader.biClrUsed = count;
        }
        memory->TakePalette(palette);
        // The section keeps its own copy of the table, which drawing into it uses.
        ::SetDIBColorTable(memory->DibDC(), 0, TableEntries(header), reinterpret_cast<RGBQUAD*>(header.DibInfo.bmiColors));
    }

private:
    TskPngImage& m_image;
};

TskPngImage::TskPngImage() : TPngGraphic(std::make_unique<TData>(*this)), m_canvas(std::make_unique<TCanvas>())
{
    m_canvas->OnChange = TNotifyEvent(this, &TskPngImage::CanvasChanged);
}

void TskPngImage::CanvasChanged(TObject*)
{
    // Drawing changed pixels behind the key plane's back: from now on the key is told by its colour.
    if (TChunkIHDR* header = Png().Header())
        header->KeyPlane.clear();
}

TskPngImage::~TskPngImage()
{
    m_canvas->SetHandle(nullptr);
    Png().FreeChunks();
}

void TskPngImage::ReleasingChunks()
{
    m_canvas->SetHandle(nullptr);  // the store it draws into goes
}

HPALETTE TskPngImage::GetPalette()
{
    TChunkIHDR* header = Png().Header();
    TDibPixelMemory* memory = header ? DibMemoryOf(*header) : nullptr;
    return memory ? memory->Palette() : nullptr;
}

void TskPngImage::SetPalette(HPALETTE palette)
{
    ApplyPalette(palette, true);
}

void TskPngImage::ApplyPalette(HPALETTE palette, bool copyEntries)
{
    if (TChunkIHDR* header = Png().Header())
        TData::ApplyPalette(*header, palette, copyEntries);
    else if (palette)
        ::DeleteObject(palette);
}

uint8_t* TskPngImage::AlphaRow(int y)
{
    TChunkIHDR* header = Png().Header();
    return header && y >= 0 ? header->AlphaRow(static_cast<uint32_t>(y)) : nullptr;
}

void TskPngImage::AddAlphaChannel()
{
    ::AddAlphaChannel(Png());
}

void TskPngImage::SetWidth(int width)
{
    ResizeImage(width, GetHeight());
}

void TskPngImage::SetHeight(int height)
{
    ResizeImage(GetWidth(), height);
}

void TskPngImage::ResizeImage(int width, int height)
{
    if (!Png().HasHeader())
        return;
    m_canvas->SetHandle(nullptr);
    ResizePixelStore(Png(), width, height);
    if (TDibPixelMemory* memory = DibMemoryOf(*Png().Header()))
        m_canvas->SetHandle(memory->DibDC());
    Changed(this);
}

void TskPngImage::Draw(TCanvas* canvas, const RECT& rect)
{
    TChunkIHDR* header = Png().Header();
    if (!header || !header->HasPixels())
        return;
    HDC dc = canvas->Handle();
    switch (TransparencyKind()) {
    case trNone:
        ::SetStretchBltMode(dc, COLORONCOLOR);
        DrawStore(dc, *header, rect);
        break;
    case trColorKey:
        DrawColorKeyed(dc, Png(), rect);
        break;
    case trAlpha: {
        const int left = std::min(rect.left, rect.right);
        const int top = std::min(rect.top, rect.bottom);
        // Stretched to the rectangle; a work bitmap that cannot be made leaves the target untouched.
        DrawAlphaBlended(dc, Png(), left, top, std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
        break;
    }
    }
}

void TskPngImage::Assign(TPersistent* source)
{
    if (!source) {
        m_canvas->SetHandle(nullptr);
        Png().FreeChunks();
        Changed(this);
        return;
    }
    if (auto* png = dynamic_cast<TskPngImage*>(source)) {
        CopyFromPng(*png);
        return;
    }
    TPngGraphic::Assign(source);
}

void TskPngImage::CopyFromPng(const TskPngImage& source)
{
    if (&source == this)
        return;
    m_canvas->SetHandle(nullptr);
    Png().CopyFrom(source.Png());
    // The copied headers' palettes follow their copied colour tables.
    if (TChunkIHDR* header = Png().Header(); header && header->HasPixels() && header->UsesColorTable)
        TData::ApplyPalette(*header, MakePalette(header->DibInfo.bmiColors, TableEntries(*header)), false);
    Changed(this);
}

void TskPngImage::FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor)
{
    m_canvas->SetHandle(nullptr);
    const int bitsPerPixel = FillFromBitmap(Png(), bitmap, transparent, keyColor);
    TChunkIHDR* header = Png().Header();
    if (header && bitsPerPixel < 16)
        TData::ApplyPalette(*header, MakePalette(header->DibInfo.bmiColors, 1u << bitsPerPixel), false);
    Changed(this);
}

void TskPngImage::AssignTo(TPersistent* dest)
{
    if (auto* png = dynamic_cast<TskPngImage*>(dest)) {
        png->CopyFromPng(*this);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(dest);
    TChunkIHDR* header = Png().Header();
    if (!bitmap || !header || !header->HasPixels()) {
        TGraphic::AssignTo(dest);
        return;
    }
    AssignToBitmap(*bitmap);
}

void TskPngImage::AssignToBitmap(TBitmap& bitmap)
{
    const TChunkIHDR& header = Png().HeaderChunk();
    const int width = GetWidth();
    const int height = GetHeight();
    if (TransparencyKind() == trAlpha) {
        // Premultiplied, as AlphaBlend wants it.
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(width, height);
        const auto* trns = Png().ChunkItems().FindByClass<TChunktRNS>();
        for (int y = 0; y < height; ++y) {
            auto* out = static_cast<uint8_t*>(bitmap.ScanLine(y));
            for (int x = 0; x < width; ++x, out += 4) {
                const TPngRgba pixel = PixelRgba(Png(), trns, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                out[0] = static_cast<uint8_t>(pixel.Blue * pixel.Alpha / 256);
                out[1] = static_cast<uint8_t>(pixel.Green * pixel.Alpha / 256);
                out[2] = static_cast<uint8_t>(pixel.Red * pixel.Alpha / 256);
                out[3] = pixel.Alpha;
            }
        }
        Changed(this);
        return;
    }
    TPixelFormat format = pfDevice;
    switch (header.BitDepth) {
    case 1: format = pf1bit; break;
    case 2:
    case 4: format = pf4bit; break;
    case 8:
    case 16:
        if (header.ColorType == 0 || header.ColorType == 2)
            format = pf24bit;
        else if (header.ColorType == 3)
            format = pf8bit;
        break;
    default: break;
    }
    if (format == pfDevice)
        throw Exception(L"");
    if (TransparencyKind() == trColorKey) {
        // Drawn, the key pixels would show whatever the bitmap held; they take a colour of their own.
        COLORREF transparentColor = 0;
        const HDC screen = ::GetDC(nullptr);
        const HBITMAP keyed = CreateKeyedBitmap(screen, Png(), transparentColor);
        ::ReleaseDC(nullptr, screen);
        if (!keyed)
            RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
        bitmap.SetHandle(keyed);
        bitmap.SetPixelFormat(format);
        bitmap.SetTransparentColor(static_cast<TColor>(transparentColor));
        bitmap.SetTransparent(true);
        return;
    }
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    Draw(bitmap.Canvas(), RECT{0, 0, width, height});
}
