#include "codecs/raster/RasterGraphic.h"

#include "rtl/FileStream.h"
#include "toolkit/graphics/Canvas.h"

namespace {

TPixelFormat ToolkitFormat(TRasterPixelFormat format)
{
    switch (format) {
    case TRasterPixelFormat::Bits1: return pf1bit;
    case TRasterPixelFormat::Bits4: return pf4bit;
    case TRasterPixelFormat::Bits8: return pf8bit;
    case TRasterPixelFormat::Bits15: return pf15bit;
    case TRasterPixelFormat::Bits16: return pf16bit;
    case TRasterPixelFormat::Bits24: return pf24bit;
    case TRasterPixelFormat::Bits32: return pf32bit;
    case TRasterPixelFormat::Custom: return pfCustom;
    default: return pfDevice;
    }
}

TRasterPixelFormat RasterFormat(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return TRasterPixelFormat::Bits1;
    case pf4bit: return TRasterPixelFormat::Bits4;
    case pf8bit: return TRasterPixelFormat::Bits8;
    case pf15bit: return TRasterPixelFormat::Bits15;
    case pf16bit: return TRasterPixelFormat::Bits16;
    case pf24bit: return TRasterPixelFormat::Bits24;
    case pf32bit: return TRasterPixelFormat::Bits32;
    case pfCustom: return TRasterPixelFormat::Custom;
    default: return TRasterPixelFormat::Device;
    }
}

}  // namespace

// The toolkit bitmap behind a reader; progress goes out as the graphic's OnProgress.
class TBitmapRasterTarget : public TRasterTarget {
public:
    explicit TBitmapRasterTarget(TRasterGraphic& graphic) : m_graphic(graphic) {}

    void Clear() override { m_graphic.SetHandle(nullptr); }
    TRasterPixelFormat PixelFormat() const override { return RasterFormat(m_graphic.PixelFormat()); }
    void SetPixelFormat(TRasterPixelFormat format) override { m_graphic.SetPixelFormat(ToolkitFormat(format)); }
    void SetPalette(const TRasterPalette& palette) override
    {
        if (palette.empty())
            return;
        // A LOGPALETTE with room for every entry.
        std::vector<std::uint8_t> memory(sizeof(LOGPALETTE) + palette.size() * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(palette.size());
        for (std::size_t i = 0; i < palette.size(); ++i)
            logical->palPalEntry[i] = PALETTEENTRY{palette[i].red, palette[i].green, palette[i].blue, 0};
        if (HPALETTE handle = ::CreatePalette(logical))
            m_graphic.SetPalette(handle);
    }
    void SetSize(std::uint32_t width, std::uint32_t height) override { m_graphic.SetSize(int(width), int(height)); }
    void Fill(TRasterColor color) override
    {
        TCanvas* canvas = m_graphic.Canvas();
        canvas->Lock();
        try {
            canvas->Brush()->SetColor(TColor(color));
            canvas->FillRect(RECT{0, 0, m_graphic.Width(), m_graphic.Height()});
        } catch (...) {
            canvas->Unlock();
            throw;
        }
        canvas->Unlock();
    }
    void SetTransparentColor(TRasterColor color) override
    {
        m_graphic.SetTransparentColor(TColor(color));
        m_graphic.SetTransparent(true);
    }
    std::uint8_t* ScanLine(std::uint32_t y) override { return static_cast<std::uint8_t*>(m_graphic.ScanLine(int(y))); }
    void Progress(TRasterProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRasterRect& area,
                  const String& message) override
    {
        const TProgressStage stages[] = {psStarting, psRunning, psEnding};
        m_graphic.Progress(&m_graphic, stages[int(stage)], percentDone, redrawNow,
                           RECT{area.left, area.top, area.right, area.bottom}, message);
    }

private:
    TRasterGraphic& m_graphic;
};

TRasterGraphic::TRasterGraphic() : m_converter(std::make_unique<TColorManager>()) {}

TRasterGraphic::~TRasterGraphic() = default;

void TRasterGraphic::Assign(TPersistent* source)
{
    if (auto* raster = dynamic_cast<TRasterGraphic*>(source))
        Properties = raster->Properties;
    TBitmap::Assign(source);
}

bool TRasterGraphic::CanLoadFile(const String& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    return CanLoad(&stream);
}

bool TRasterGraphic::CanLoad(TStream*)
{
    return false;
}

bool TRasterGraphic::ReadImageProperties(TStream*, unsigned)
{
    Properties = TImageProperties{};
    Properties.GammaOfFile = 1.0f;
    return false;
}

std::unique_ptr<TRasterTarget> TRasterGraphic::MakeTarget()
{
    return std::make_unique<TBitmapRasterTarget>(*this);
}
