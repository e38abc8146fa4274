#pragma once
// Reads the portable bitmap, grey map and pixel map formats, plain (P1 to P3) and raw (P4 to P6).
// Samples are scaled from the file's maximum value to 8 bits; raw samples of a maximum above 255
// take two bytes, most significant first. Failures raise EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

#include <array>
#include <cstdint>

class TPortableMapReader {
public:
    TPortableMapReader(TColorManager& converter, TImageProperties& properties);

    // More than 10 bytes left, "P" and a digit from 1 to 6; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position; false without a "P".
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    struct THeader {
        int kind = 0;  // the digit of the magic
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t maximum = 1;
    };

    void Reset(TStream& stream);
    std::uint8_t NextChar();
    bool AtEnd();
    // The next decimal number, past white space and "#" comments to the end of their line.
    std::uint32_t NextNumber();
    // A plain bitmap's next pixel: one "0" or "1", with or without white space between them.
    std::uint8_t NextBit();
    // The next sample of the body, scaled to 8 bits.
    std::uint8_t NextSample(const THeader& header);
    bool ReadHeader(THeader& header);
    void CheckSize(const THeader& header);
    void ReadRow(const THeader& header, std::uint8_t* line);

    TColorManager& m_converter;
    TImageProperties& m_properties;
    TStream* m_stream = nullptr;
    std::array<std::uint8_t, 4096> m_buffer{};
    std::size_t m_index = 0;
    std::size_t m_filled = 0;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
