#pragma once
// Plain pixel buffers the skin engine's picture work runs on: 24-bit rows of blue, green, red
// (the layout of a 24-bit top-down DIB, rows padded to 4 bytes) and 32-bit $AARRGGBB pixels with
// straight alpha. A view borrows memory (a DIB section's, or a buffer's); a buffer owns it.
#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes per row of a 24-bit DIB: 3 x width rounded up to a multiple of 4.
constexpr std::ptrdiff_t BgrStride(int width) { return 3 * static_cast<std::ptrdiff_t>(width) + (width % 4); }

struct TBgrImage {
    std::uint8_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    bool Empty() const { return !Bits || Width <= 0 || Height <= 0; }
    std::uint8_t* Row(int y) const { return Bits + y * Stride; }
    std::uint8_t* Pixel(int x, int y) const { return Row(y) + 3 * static_cast<std::ptrdiff_t>(x); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

struct TArgbImage {
    std::uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return !Bits || Width <= 0 || Height <= 0; }
    std::uint32_t* Row(int y) const { return Bits + static_cast<std::ptrdiff_t>(y) * Width; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

// Owning 24-bit buffer with DIB row layout; new pixels take the fill byte (0 black, 255 white).
class TBgrBuffer {
public:
    TBgrBuffer() = default;
    TBgrBuffer(int width, int height, std::uint8_t fill = 0)
        : m_width(width > 0 && height > 0 ? width : 0), m_height(width > 0 && height > 0 ? height : 0),
          m_bytes(static_cast<std::size_t>(BgrStride(m_width) * m_height), fill) {}
    TBgrImage View() { return {m_bytes.empty() ? nullptr : m_bytes.data(), m_width, m_height, BgrStride(m_width)}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

class TArgbBuffer {
public:
    TArgbBuffer() = default;
    TArgbBuffer(int width, int height, std::uint32_t fill = 0)
        : m_width(width > 0 && height > 0 ? width : 0), m_height(width > 0 && height > 0 ? height : 0),
          m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}
    TArgbImage View() { return {m_pixels.empty() ? nullptr : m_pixels.data(), m_width, m_height}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// A 24-bit pixel as one value: blue in the lowest byte, then green, then red.
constexpr std::uint32_t BgrPixelValue(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
inline void SetBgrPixelValue(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
}
