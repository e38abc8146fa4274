#pragma once
// A bitmap in memory with the layout of the toolkit's DIB sections: what the tests, the fuzz targets
// and the bench read pictures into.
#include "codecs/raster/RasterTarget.h"

#include <functional>
#include <vector>

class TMemoryRasterTarget : public TRasterTarget {
public:
    void Clear() override;
    TRasterPixelFormat PixelFormat() const override { return m_format; }
    void SetPixelFormat(TRasterPixelFormat format) override;
    void SetPalette(const TRasterPalette& palette) override { m_palette = palette; }
    void SetSize(std::uint32_t width, std::uint32_t height) override;
    // Indexed formats take the nearest palette entry, as GDI does.
    void Fill(TRasterColor color) override;
    void SetTransparentColor(TRasterColor color) override;
    std::uint8_t* ScanLine(std::uint32_t y) override;
    void Progress(TRasterProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRasterRect& area,
                  const String& message) override;

    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    const TRasterPalette& Palette() const { return m_palette; }
    bool Transparent() const { return m_transparent; }
    TRasterColor TransparentColor() const { return m_transparentColor; }
    // The colour of a pixel, through the palette for the indexed formats.
    TRasterColor Pixel(std::uint32_t x, std::uint32_t y) const;
    // The raw value of a pixel of an indexed format.
    unsigned Index(std::uint32_t x, std::uint32_t y) const;
    // The alpha byte of a 32-bit pixel.
    std::uint8_t Alpha(std::uint32_t x, std::uint32_t y) const;

    std::function<void(TRasterProgressStage, std::uint8_t, const TRasterRect&, const String&)> OnProgress;

private:
    void Allocate();

    TRasterPixelFormat m_format = TRasterPixelFormat::Device;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::size_t m_stride = 0;
    std::vector<std::uint8_t> m_pixels;
    TRasterPalette m_palette;
    bool m_transparent = false;
    TRasterColor m_transparentColor = 0;
};
