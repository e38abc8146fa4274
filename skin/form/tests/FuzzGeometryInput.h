#pragma once
// The fuzz targets' reader of geometry from the fuzzer's bytes: 32-bit values, mostly small
// coordinates (so that the interesting geometry is reached), sometimes any int at all.
#include "rtl/Types.h"

#include <cstdint>
#include <cstring>

class TFuzzGeometryInput {
public:
    // Small coordinates lie in (-smallRange, smallRange).
    TFuzzGeometryInput(const std::uint8_t* data, std::size_t size, int smallRange = 2048)
        : m_data(data), m_size(size), m_smallRange(smallRange)
    {
    }
    int Int()
    {
        std::int32_t v = 0;
        const std::size_t n = m_size < 4 ? m_size : 4;
        std::memcpy(&v, m_data, n);
        m_data += n;
        m_size -= n;
        return v;
    }
    int Coordinate()
    {
        const int v = Int();
        return (v & 3) == 0 ? v : (v >> 2) % m_smallRange;
    }
    TPoint Point() { return {Coordinate(), Coordinate()}; }
    TRect Rect() { return {Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Int()); }
    bool Bool() { return (Int() & 1) != 0; }
    std::size_t Left() const { return m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    int m_smallRange;
};
