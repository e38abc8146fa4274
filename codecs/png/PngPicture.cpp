#include "codecs/png/PngPicture.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngGdi.h"
#include "codecs/png/PngContainer.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Picture.h"

#include <vector>

// The store's palette is made on demand and goes whenever a new store is made.
class TPngPicture::TData : public TDibPngContainer {
public:
    explicit TData(TPngPicture& picture) : TDibPngContainer(StandardChunkRegistry(), false), m_picture(picture) {}
    void PixelStoreChanged(TChunkIHDR&) override { m_picture.m_palette.Reset(); }

private:
    TPngPicture& m_picture;
};

TPngPicture::TPngPicture() : TPngGraphic(std::make_unique<TData>(*this)) {}

TPngPicture::~TPngPicture()
{
    Png().FreeChunks();  // while the palette that the stores reset is still there
}

TChunkIHDR& TPngPicture::HeaderChunk() const
{
    return Png().HeaderChunk();
}

void TPngPicture::SetWidth(int)
{
    RaisePngError<EPngError>(kPngTextCannotResize);
}

void TPngPicture::SetHeight(int)
{
    RaisePngError<EPngError>(kPngTextCannotResize);
}

HPALETTE TPngPicture::GetPalette()
{
    TChunkIHDR& header = HeaderChunk();
    if (header.ColorType != 0 && header.ColorType != 3)
        return nullptr;
    if (!m_palette.Get()) {
        std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
        auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = 256;
        for (int i = 0; i < 256; ++i) {
            const TRgbQuad& q = header.DibInfo.bmiColors[i];
            palette->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
        }
        m_palette.Reset(::CreatePalette(palette));
    }
    return m_palette.Get();
}

void TPngPicture::Draw(TCanvas* canvas, const RECT& rect)
{
    TChunkIHDR* header = Png().Header();
    if (!header)
        return;
    HDC dc = canvas->Handle();
    switch (TransparencyKind()) {
    case trNone: DrawStore(dc, *header, rect); break;
    case trColorKey:
        DrawColorKeyed(dc, Png(), rect);
        break;
    case trAlpha:
        // At the picture's own size: the rectangle gives only the place.
        if (header->HasPixels() &&
            !DrawAlphaBlended(dc, Png(), rect.left, rect.top, GetWidth(), GetHeight()))
            RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
        break;
    }
}

void TPngPicture::AssignTo(TPersistent* dest)
{
    if (auto* png = dynamic_cast<TPngPicture*>(dest)) {
        png->CopyFromPng(*this);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(dest);
    TChunkIHDR* header = Png().Header();
    if (!bitmap || !header || !header->HasPixels()) {
        TGraphic::AssignTo(dest);
        return;
    }
    const bool keyed = TransparencyKind() == trColorKey;
    COLORREF transparentColor = 0;
    const HDC screen = ::GetDC(nullptr);
    HBITMAP ddb = keyed ? CreateKeyedBitmap(screen, Png(), transparentColor)
                        : ::CreateDIBitmap(screen, &reinterpret_cast<const BITMAPINFO*>(&header->DibInfo)->bmiHeader,
                                           CBM_INIT, header->DibBits(),
                                           reinterpret_cast<const BITMAPINFO*>(&header->DibInfo), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (!ddb)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);  // the bitmap keeps what it held
    bitmap->SetHandle(ddb);
    switch (header->StoreBitsPerPixel()) {
    case 1: bitmap->SetPixelFormat(pf1bit); break;
    case 4: bitmap->SetPixelFormat(pf4bit); break;
    case 8: bitmap->SetPixelFormat(pf8bit); break;
    default: bitmap->SetPixelFormat(pf24bit); break;
    }
    if (keyed) {
        bitmap->SetTransparentColor(static_cast<TColor>(transparentColor));
        bitmap->SetTransparent(true);
    }
}

void TPngPicture::Assign(TPersistent* source)
{
    if (auto* png = dynamic_cast<TPngPicture*>(source)) {
        CopyFromPng(*png);
        return;
    }
    TPngGraphic::Assign(source);
}

void TPngPicture::CopyFromPng(const TPngPicture& source)
{
    if (&source == this)
        return;
    Png().CopyFrom(source.Png());
    Changed(this);
}

void TPngPicture::FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor)
{
    FillFromBitmap(Png(), bitmap, transparent, keyColor);
    Changed(this);
}

void TPngPicture::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette)
{
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    FromBitmapHandle(bitmap.Handle(), false, 0);
}

void TPngPicture::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette)
{
    TBitmap bitmap;
    bitmap.SetSize(GetWidth(), GetHeight());
    bitmap.Canvas()->StretchDraw(RECT{0, 0, GetWidth(), GetHeight()}, this);
    bitmap.SaveToClipboardFormat(format, data, palette);
}

void RegisterPngPictureFormat()
{
    static const bool registered = [] {
        TPicture::RegisterFileFormat(L"png", L"Portable Network Graphics", GraphicClassOf<TPngPicture>());
        return true;
    }();
    (void)registered;
}

namespace {

// The registration of the unit's start: any program that links the library reads ".png" with it.
const bool g_pngFormatRegistered = (RegisterPngPictureFormat(), true);

}  // namespace

// A linker takes a unit out of a static library only for a symbol that something asks for, and a
// program that loads pictures through TPicture asks for none of this one: the library's link options
// ask for this symbol, so that the unit and its registration come along into every program.
extern "C" const int cv_png_picture_unit = 0;
