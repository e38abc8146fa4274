#pragma once
// Reading and writing the little-endian fields of the picture file formats (BMP, ICO, metafiles).
#include <cstdint>
#include <vector>

namespace little_endian {

inline std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t Get32(const std::uint8_t* p)
{
    return Get16(p) | (static_cast<std::uint32_t>(Get16(p + 2)) << 16);
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace little_endian
