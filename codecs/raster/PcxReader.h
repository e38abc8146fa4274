#pragma once
// Reads ZSoft Paintbrush files and Word 5.x screen captures: one plane of 1, 2, 4 or 8 bits, four
// planes of 1 bit (16 colours) or three planes of 8 bits (true colour). Failures raise
// EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

#include <array>
#include <cstdint>
#include <vector>

struct TPcxHeader {
    std::uint8_t manufacturer = 0;
    std::uint8_t version = 0;
    std::uint8_t encoding = 0;
    std::uint8_t bitsPerPlane = 0;
    std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t dpiX = 0, dpiY = 0;
    std::array<std::uint8_t, 48> palette{};
    std::uint8_t planes = 0;
    std::uint16_t bytesPerLine = 0;
    std::uint16_t paletteInfo = 0;

    static constexpr std::size_t kSize = 128;
    // Paintbrush files (10) and Word screen captures (205).
    bool KnownMaker() const { return manufacturer == 10 || manufacturer == 205; }
};

class TPcxReader {
public:
    TPcxReader(TColorManager& converter, TImageProperties& properties);

    // More than 128 bytes left and a header this reader knows; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position; false for an unknown maker.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    TRasterPalette Palette(TStream& stream, const TPcxHeader& header, bool& trailingPalette) const;
    std::vector<std::uint8_t> ReadPlanes(TStream& stream, const TPcxHeader& header, std::uint64_t dataSize,
                                         std::size_t lineSize) const;

    TColorManager& m_converter;
    TImageProperties& m_properties;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
