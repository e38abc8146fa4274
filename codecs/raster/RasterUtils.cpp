#include "codecs/raster/RasterUtils.h"

#include <cstring>
#include <utility>

void ReverseWords(void* data, std::size_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < count; ++i, bytes += 2)
        std::swap(bytes[0], bytes[1]);
}

void ReverseLongs(void* data, std::size_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < count; ++i, bytes += 4) {
        std::swap(bytes[0], bytes[3]);
        std::swap(bytes[1], bytes[2]);
    }
}

std::uint32_t ReverseLong(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

std::uint8_t ReverseBitOrder(std::uint8_t value)
{
    value = static_cast<std::uint8_t>((value & 0xF0) >> 4 | (value & 0x0F) << 4);
    value = static_cast<std::uint8_t>((value & 0xCC) >> 2 | (value & 0x33) << 2);
    return static_cast<std::uint8_t>((value & 0xAA) >> 1 | (value & 0x55) << 1);
}

namespace {

void AddPrevious(std::uint8_t* row, std::size_t count, std::size_t samples)
{
    for (std::size_t i = samples; i < (count + 1) * samples; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + row[i - samples]);
}

std::uint8_t Mean2(unsigned a, unsigned b)
{
    return static_cast<std::uint8_t>((a + b + 1) / 2);
}

}  // namespace

void AddPrevious1(std::uint8_t* row, std::size_t count) { AddPrevious(row, count, 1); }
void AddPrevious3(std::uint8_t* row, std::size_t count) { AddPrevious(row, count, 3); }
void AddPrevious4(std::uint8_t* row, std::size_t count) { AddPrevious(row, count, 4); }

void UpsampleTwice(std::size_t width, std::size_t height, std::size_t pitch, std::uint8_t* plane)
{
    if (width == 0 || height == 0)
        return;
    const std::size_t wide = 2 * width;
    // Rows move down to twice their index, so the last row goes first and none is overwritten unread;
    // within a row the right end goes first for the same reason.
    for (std::size_t y = height; y-- > 0;) {
        const std::uint8_t* source = plane + y * pitch;
        std::uint8_t* target = plane + 2 * y * pitch;
        target[wide - 1] = source[width - 1];
        target[wide - 2] = source[width - 1];
        for (std::size_t x = width - 1; x-- > 0;) {
            const std::uint8_t left = source[x];
            const std::uint8_t right = source[x + 1];
            target[2 * x + 1] = Mean2(left, right);
            target[2 * x] = left;
        }
    }
    for (std::size_t y = 0; y + 1 < height; ++y) {
        const std::uint8_t* p = plane + 2 * y * pitch;
        const std::uint8_t* q = plane + (2 * y + 2) * pitch;
        std::uint8_t* t = plane + (2 * y + 1) * pitch;
        std::size_t c = 0;
        for (; c + 2 < wide; c += 2) {
            t[c] = Mean2(p[c], q[c]);
            t[c + 1] = static_cast<std::uint8_t>((p[c] + p[c + 2] + q[c] + q[c + 2] + 2) / 4);
        }
        for (; c < wide; ++c)
            t[c] = Mean2(p[c], q[c]);
    }
    std::memcpy(plane + (2 * height - 1) * pitch, plane + (2 * height - 2) * pitch, wide);
}
