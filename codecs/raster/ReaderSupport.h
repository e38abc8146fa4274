#pragma once
// What the format readers share beyond the target: numbers in either byte order, the room left in a
// stream, the fresh description a reader starts from, and the two things every reader works on.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <cstdint>

inline std::uint16_t LittleEndian16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

inline std::uint32_t LittleEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline std::uint16_t BigEndian16(const std::uint8_t* p)
{
    return std::uint16_t((p[0] << 8) | p[1]);
}

inline std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The bytes from the position to the end; 0 past the end.
inline std::uint64_t BytesLeft(TStream& stream)
{
    return std::uint64_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0));
}

// What a reader knows before it reads: nothing, and a gamma of 1.0.
inline void ResetProperties(TImageProperties& properties)
{
    properties = TImageProperties{};
    properties.GammaOfFile = 1.0f;
}

// A reader works on the graphic's colour manager and fills the graphic's description.
class TRasterReaderBase {
public:
    TRasterReaderBase(TColorManager& converter, TImageProperties& properties)
        : m_converter(converter), m_properties(properties)
    {
    }

protected:
    TColorManager& m_converter;
    TImageProperties& m_properties;
};
