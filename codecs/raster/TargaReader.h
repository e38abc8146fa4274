#pragma once
// Reads and writes Truevision Targa files. The reader is the portable heart of TTargaGraphic: a file
// it cannot show as stored raises EInvalidGraphic with the library's texts ("Targa" in place of %s).
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <functional>

struct TTargaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    std::uint8_t imageType = 0;
    std::uint16_t firstEntry = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t mapEntryBits = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixelDepth = 0;
    std::uint8_t descriptor = 0;

    static constexpr std::size_t kSize = 18;
    bool TopDown() const { return descriptor & 0x20; }
    bool RightToLeft() const { return descriptor & 0x10; }
    bool RunLength() const { return imageType >= 9 && imageType <= 11; }
    bool Gray() const { return imageType == 3 || imageType == 11; }
    bool ColorMapped() const { return imageType == 1 || imageType == 9; }
};

class TTargaReader {
public:
    TTargaReader(TColorManager& converter, TImageProperties& properties);

    // More than 18 bytes left and a header of a kind this reader knows; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    void CheckHeader(const TTargaHeader& header, std::uint64_t bytesLeft) const;
    TRasterPalette ReadPalette(TStream& stream, const TTargaHeader& header) const;
    std::vector<std::uint8_t> ReadPixels(TStream& stream, const TTargaHeader& header) const;

    TColorManager& m_converter;
    TImageProperties& m_properties;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};

// A picture to save: rows of bytesPerPixel bytes per pixel (1 with a palette of up to 256 entries,
// 2 for 15-bit, 3 for 24-bit, 4 for 32-bit), top row first.
struct TTargaSource {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytesPerPixel = 0;
    TRasterPalette palette;
    std::function<const std::uint8_t*(std::uint32_t row)> row;
    std::function<void(TRasterProgressStage, const TRasterRect&, const String&)> progress;
};

// Writes the picture as a run-length file (image types 9 and 10), or uncompressed (types 1 and 2).
// An empty picture writes nothing.
void WriteTarga(TStream& stream, const TTargaSource& source, bool runLength = true);
