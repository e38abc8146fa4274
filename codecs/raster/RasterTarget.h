#pragma once
// What a format reader fills: the toolkit's bitmap on Windows, a block of memory in the tests, the
// fuzz targets and the bench. Rows are addressed top row first, in the bitmap's layout (BGR order,
// rows padded to 4 bytes, sub-byte pixels most significant first).
#include "codecs/raster/RasterTypes.h"
#include "rtl/String.h"

#include <cstdint>
#include <vector>

enum class TRasterProgressStage { Starting, Running, Ending };

struct TRasterRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class TRasterTarget {
public:
    virtual ~TRasterTarget() = default;
    // Drops the image: an empty bitmap of the device format.
    virtual void Clear() = 0;
    virtual TRasterPixelFormat PixelFormat() const = 0;
    virtual void SetPixelFormat(TRasterPixelFormat format) = 0;
    virtual void SetPalette(const TRasterPalette& palette) = 0;
    virtual void SetSize(std::uint32_t width, std::uint32_t height) = 0;
    virtual void Fill(TRasterColor color) = 0;
    virtual void SetTransparentColor(TRasterColor color) = 0;
    virtual std::uint8_t* ScanLine(std::uint32_t y) = 0;
    virtual void Progress(TRasterProgressStage stage, std::uint8_t percentDone, bool redrawNow, const TRasterRect& area,
                          const String& message) = 0;
};

// Bytes of one bitmap row of the format, padded to 4 bytes; 0 for the device and custom formats.
std::uint64_t RasterRowBytes(TRasterPixelFormat format, std::uint64_t width);
unsigned RasterPixelBits(TRasterPixelFormat format);
// Every row of the target's picture of height rows, fetched once: a reader that turns a picture
// writes across the rows, and each fetch of a bitmap row flushes GDI.
std::vector<std::uint8_t*> RasterRows(TRasterTarget& target, std::uint32_t height);
// Row y of height is in the target: the running report, redrawn, and the area moves down one row.
void ReportRowDone(TRasterTarget& target, TRasterRect& area, std::uint32_t y, std::uint32_t height);
