#pragma once
// The pixel store's layout is a device-independent bitmap's, so that the pictures can hand it to GDI
// as it stands; these records mirror BITMAPINFOHEADER and RGBQUAD byte for byte.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TRgbQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

struct TDibHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

struct TDibInfo {
    TDibHeader bmiHeader;
    TRgbQuad bmiColors[256];
};
static_assert(sizeof(TDibHeader) == 40 && sizeof(TDibInfo) == 1064);

// Where the pixels live: plain memory here, a DIB section in the Windows pictures.
class TPixelMemory {
public:
    virtual ~TPixelMemory() = default;
    virtual uint8_t* Bits() = 0;
};

// Zero-filled through calloc: large blocks come zeroed from the system, and are not written twice.
class THeapPixelMemory : public TPixelMemory {
public:
    // Raises std::bad_alloc when the memory cannot be had.
    explicit THeapPixelMemory(size_t bytes);
    uint8_t* Bits() override { return m_bytes.get(); }

private:
    struct TFree {
        void operator()(uint8_t* bytes) const;
    };
    std::unique_ptr<uint8_t[], TFree> m_bytes;
};

// Gives zero-filled pixels for the description, or nullptr when they cannot be had.
using TPixelMemoryFactory = std::function<std::unique_ptr<TPixelMemory>(const TDibInfo& info, size_t bytes)>;

std::unique_ptr<TPixelMemory> MakeHeapPixelMemory(const TDibInfo& info, size_t bytes);

// The largest pixel store (pixels and alpha plane together) that a header may ask for. A header of
// 65535 x 65535 would want 12 GB; such a file is refused, not left to exhaust the memory.
constexpr uint64_t kMaxPixelStoreBytes = uint64_t{256} << 20;
