#include "codecs/raster/MemoryRasterTarget.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

void ReportRowDone(TRasterTarget& target, TRasterRect& area, std::uint32_t y, std::uint32_t height)
{
    target.Progress(TRasterProgressStage::Running, std::uint8_t(std::uint64_t(y) * 100 / height), true, area, L"");
    ++area.top;
    ++area.bottom;
}

std::vector<std::uint8_t*> RasterRows(TRasterTarget& target, std::uint32_t height)
{
    std::vector<std::uint8_t*> rows(height);
    for (std::uint32_t y = 0; y < height; ++y)
        rows[y] = target.ScanLine(y);
    return rows;
}

std::uint64_t RasterRowBytes(TRasterPixelFormat format, std::uint64_t width)
{
    return (width * RasterPixelBits(format) + 31) / 32 * 4;
}

unsigned RasterPixelBits(TRasterPixelFormat format)
{
    switch (format) {
    case TRasterPixelFormat::Bits1: return 1;
    case TRasterPixelFormat::Bits4: return 4;
    case TRasterPixelFormat::Bits8: return 8;
    case TRasterPixelFormat::Bits15:
    case TRasterPixelFormat::Bits16: return 16;
    case TRasterPixelFormat::Bits24: return 24;
    case TRasterPixelFormat::Bits32: return 32;
    default: return 0;
    }
}

void TMemoryRasterTarget::Clear()
{
    m_format = TRasterPixelFormat::Device;
    m_width = m_height = 0;
    m_stride = 0;
    m_pixels.clear();
    m_palette.clear();
    m_transparent = false;
}

void TMemoryRasterTarget::SetPixelFormat(TRasterPixelFormat format)
{
    m_format = format;
    Allocate();
}

void TMemoryRasterTarget::SetSize(std::uint32_t width, std::uint32_t height)
{
    m_width = width;
    m_height = height;
    Allocate();
}

void TMemoryRasterTarget::Allocate()
{
    // The device format stands for 32 bits per pixel here, as on a true-colour screen.
    const TRasterPixelFormat format = m_format == TRasterPixelFormat::Device ? TRasterPixelFormat::Bits32 : m_format;
    m_stride = std::size_t(RasterRowBytes(format, m_width));
    m_pixels.assign(m_stride * m_height, 0);
}

void TMemoryRasterTarget::Fill(TRasterColor color)
{
    const std::uint8_t red = color & 0xFF;
    const std::uint8_t green = (color >> 8) & 0xFF;
    const std::uint8_t blue = (color >> 16) & 0xFF;
    const unsigned bits = RasterPixelBits(m_format);
    if (bits == 0 || bits > 8) {
        const std::size_t size = bits == 24 ? 3 : 4;
        for (std::uint32_t y = 0; y < m_height; ++y)
            for (std::uint32_t x = 0; x < m_width; ++x) {
                std::uint8_t* p = m_pixels.data() + y * m_stride + x * size;
                p[0] = blue;
                p[1] = green;
                p[2] = red;
            }
        return;
    }
    unsigned best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (unsigned i = 0; i < m_palette.size(); ++i) {
        const TPaletteEntry& e = m_palette[i];
        const long distance = std::labs(long(e.red) - red) + std::labs(long(e.green) - green) + std::labs(long(e.blue) - blue);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const unsigned perByte = 8 / bits;
    std::uint8_t byte = 0;
    for (unsigned k = 0; k < perByte; ++k)
        byte = static_cast<std::uint8_t>((byte << bits) | (best & ((1u << bits) - 1)));
    std::fill(m_pixels.begin(), m_pixels.end(), byte);
}

void TMemoryRasterTarget::SetTransparentColor(TRasterColor color)
{
    m_transparent = true;
    m_transparentColor = color;
}

std::uint8_t* TMemoryRasterTarget::ScanLine(std::uint32_t y)
{
    if (y >= m_height)
        throw EInvalidGraphic(L"Scan line index out of range");
    return m_pixels.data() + std::size_t(y) * m_stride;
}

void TMemoryRasterTarget::Progress(TRasterProgressStage stage, std::uint8_t percentDone, bool, const TRasterRect& area,
                                   const String& message)
{
    if (OnProgress)
        OnProgress(stage, percentDone, area, message);
}

unsigned TMemoryRasterTarget::Index(std::uint32_t x, std::uint32_t y) const
{
    const unsigned bits = RasterPixelBits(m_format);
    const std::uint8_t* row = m_pixels.data() + std::size_t(y) * m_stride;
    const std::size_t bit = std::size_t(x) * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

TRasterColor TMemoryRasterTarget::Pixel(std::uint32_t x, std::uint32_t y) const
{
    const unsigned bits = RasterPixelBits(m_format);
    if (bits >= 1 && bits <= 8) {
        const unsigned index = Index(x, y);
        if (index >= m_palette.size())
            return 0;
        const TPaletteEntry& e = m_palette[index];
        return RasterRGB(e.red, e.green, e.blue);
    }
    const std::size_t size = bits == 24 ? 3 : 4;
    const std::uint8_t* p = m_pixels.data() + std::size_t(y) * m_stride + x * size;
    return RasterRGB(p[2], p[1], p[0]);
}

std::uint8_t TMemoryRasterTarget::Alpha(std::uint32_t x, std::uint32_t y) const
{
    return m_pixels[std::size_t(y) * m_stride + std::size_t(x) * 4 + 3];
}
