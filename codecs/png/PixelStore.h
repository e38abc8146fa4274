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

// Zero-filled heap memory. A large store lets go of its block into a small pool that the next store
// of about its size takes again, cleared: fresh pages cost a fault each (tens of microseconds on a
// virtual machine under Wine), far more than clearing them, and pictures are decoded one after another
// at the same few sizes (a skin's, a screen's). Small stores come zeroed from calloc as they are.
class THeapPixelMemory : public TPixelMemory {
public:
    // Raises std::bad_alloc when the memory cannot be had.
    explicit THeapPixelMemory(size_t bytes);
    ~THeapPixelMemory() override;
    THeapPixelMemory(const THeapPixelMemory&) = delete;
    THeapPixelMemory& operator=(const THeapPixelMemory&) = delete;
    uint8_t* Bits() override { return m_bytes; }

    // Stores from this size on go through the pool; the pool keeps at most kPoolBlocks blocks and
    // kPoolBytes in all.
    static constexpr size_t kPooledFrom = size_t{256} << 10;
    static constexpr size_t kPoolBlocks = 4;
    static constexpr size_t kPoolBytes = size_t{64} << 20;
    // Lets go of the pool's blocks (tests, and a program that wants its memory back).
    static void EmptyPool();

private:
    uint8_t* m_bytes = nullptr;
    size_t m_capacity = 0;  // the block's size, at least the store's
};

// Gives zero-filled pixels for the description, or nullptr when they cannot be had.
using TPixelMemoryFactory = std::function<std::unique_ptr<TPixelMemory>(const TDibInfo& info, size_t bytes)>;

std::unique_ptr<TPixelMemory> MakeHeapPixelMemory(const TDibInfo& info, size_t bytes);

// The largest pixel store (pixels and alpha plane together) that a header may ask for. A header of
// 65535 x 65535 would want 12 GB; such a file is refused, not left to exhaust the memory.
constexpr uint64_t kMaxPixelStoreBytes = uint64_t{256} << 20;
