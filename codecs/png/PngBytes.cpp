#include "codecs/png/PngBytes.h"

#include <zlib.h>

uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t count)
{
    // zlib's CRC-32 is the PNG one, taken and given complemented; it works a word at a time.
    const auto* p = static_cast<const Bytef*>(bytes);
    uLong value = ~crc & 0xFFFFFFFFu;
    while (count > 0) {
        const uInt part = static_cast<uInt>(count < 0x40000000u ? count : 0x40000000u);
        value = crc32(value, p, part);
        p += part;
        count -= part;
    }
    return ~static_cast<uint32_t>(value);
}

uint32_t SwapBytes32(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

uint16_t SwapBytes16(uint16_t value)
{
    return static_cast<uint16_t>((value >> 8) | (value << 8));
}

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

uint16_t ReadBigEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

void WriteBigEndian32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

void WriteBigEndian16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 8);
    bytes[1] = static_cast<uint8_t>(value);
}
