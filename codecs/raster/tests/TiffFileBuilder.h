#pragma once
// Small TIFF files for the reader's tests: one image of 8-bit grey samples in one strip by default,
// any tag set, replaced or dropped, little- or big-endian.
#include "codecs/raster/tests/RasterTestFiles.h"

#include <cstdint>
#include <map>
#include <vector>

class TTiffFileBuilder {
public:
    TTiffFileBuilder(std::uint32_t width, std::uint32_t height, TBytes data, bool bigEndian = false);

    // Values of the field type (1 byte, 3 short, 4 long, 5 rational as numerator, denominator pairs).
    TTiffFileBuilder& Tag(std::uint16_t tag, std::uint16_t type, std::vector<std::uint32_t> values);
    // An entry whose value field holds valueField as it is (an offset, say), whatever its count.
    TTiffFileBuilder& RawTag(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t valueField);
    TTiffFileBuilder& Remove(std::uint16_t tag);
    // Strips at offsets into the data, with their byte counts.
    TTiffFileBuilder& Strips(const std::vector<std::uint32_t>& offsets, const std::vector<std::uint32_t>& byteCounts);
    TBytes Bytes() const;

private:
    struct TField {
        std::uint16_t type = 0;
        std::vector<std::uint32_t> values;
        bool raw = false;
        std::uint32_t count = 0;
        std::uint32_t valueField = 0;
    };

    bool m_bigEndian;
    TBytes m_data;
    std::map<std::uint16_t, TField> m_fields;
};
