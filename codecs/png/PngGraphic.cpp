#include "codecs/png/PngGraphic.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngStreamAdapter.h"
#include "toolkit/graphics/Bitmap.h"

TPngGraphic::TPngGraphic(std::unique_ptr<TPngContainer> png) : m_png(std::move(png)) {}

TPngGraphic::~TPngGraphic() = default;

void TPngGraphic::Assign(TPersistent* source)
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        // The key colour may be read through the bitmap's canvas, which takes the image into its DC;
        // the handle is asked for last, which takes it out again for GetDIBits.
        const bool transparent = bitmap->Transparent();
        const auto keyColor = static_cast<COLORREF>(ColorToRGB(bitmap->TransparentColor()));
        FromBitmapHandle(bitmap->Handle(), transparent, keyColor);
        return;
    }
    TGraphic::Assign(source);
}

void TPngGraphic::LoadFromStream(TStream* stream)
{
    ReleasingChunks();
    TPngStreamSource source(*stream);
    m_png->LoadFromStream(source);
    Changed(this);
}

void TPngGraphic::SaveToStream(TStream* stream)
{
    TPngStreamSink sink(*stream);
    m_png->SaveToStream(sink);
}

bool TPngGraphic::HasHeader() const
{
    return m_png->HasHeader();
}

TPngTransparency TPngGraphic::TransparencyKind() const
{
    return ::TransparencyKind(*m_png);
}

bool TPngGraphic::GetEmpty() const
{
    return m_png->ChunkItems().Count() == 0;
}

int TPngGraphic::GetWidth() const
{
    const TChunkIHDR* header = m_png->Header();
    return header ? static_cast<int>(header->Width) : 0;
}

int TPngGraphic::GetHeight() const
{
    const TChunkIHDR* header = m_png->Header();
    return header ? static_cast<int>(header->Height) : 0;
}

bool TPngGraphic::GetTransparent() const
{
    return TransparencyKind() != trNone;
}

TColor TPngGraphic::GetPixel(int x, int y)
{
    return static_cast<TColor>(GetPngPixel(*m_png, x, y));
}

void TPngGraphic::SetPixel(int x, int y, TColor color)
{
    const TChunkIHDR* header = m_png->Header();
    if (header && (header->ColorType == 0 || header->ColorType == 3))
        color = ColorToRGB(color);
    SetPngPixel(*m_png, x, y, static_cast<uint32_t>(color));
    Changed(this);
}
