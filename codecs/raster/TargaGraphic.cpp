#include "codecs/raster/TargaGraphic.h"

#include <memory>

void TTargaGraphic::SaveToStream(TStream* stream)
{
    // Pictures of fewer than 8 or an unknown number of bits go out through a converted copy, so that
    // saving leaves the picture as it was.
    TBitmap* picture = this;
    std::unique_ptr<TBitmap> copy;
    const TPixelFormat format = PixelFormat();
    if (format != pf8bit && format != pf15bit && format != pf16bit && format != pf24bit && format != pf32bit
        && !Empty()) {
        copy = std::make_unique<TBitmap>();
        copy->Assign(this);
        copy->SetPixelFormat(format == pf1bit || format == pf4bit ? pf8bit : pf24bit);
        picture = copy.get();
    }
    TTargaSource source;
    source.width = std::uint32_t(picture->Width());
    source.height = std::uint32_t(picture->Height());
    switch (picture->PixelFormat()) {
    case pf8bit: source.bytesPerPixel = 1; break;
    case pf15bit:
    case pf16bit: source.bytesPerPixel = 2; break;
    case pf32bit: source.bytesPerPixel = 4; break;
    default: source.bytesPerPixel = 3; break;
    }
    if (source.bytesPerPixel == 1 && !picture->Empty())
        for (const RGBQUAD& entry : picture->ColorTable())
            source.palette.push_back(TPaletteEntry{entry.rgbRed, entry.rgbGreen, entry.rgbBlue});
    source.row = [picture](std::uint32_t y) { return static_cast<const std::uint8_t*>(picture->ScanLine(int(y))); };
    source.progress = [this](TRasterProgressStage stage, const TRasterRect& area, const String& text) {
        const TProgressStage stages[] = {psStarting, psRunning, psEnding};
        Progress(this, stages[int(stage)], 0, false, RECT{area.left, area.top, area.right, area.bottom}, text);
    };
    WriteTarga(*stream, source);
}
