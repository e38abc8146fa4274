#pragma once
// Reads the first image of a TIFF file: strips or tiles, interleaved or planar samples, uncompressed
// or packed with fax codes, LZW, deflate, PackBits, ThunderScan or JPEG; bilevel, grey, palette, RGB
// (with alpha), CMYK, YCbCr (also raw subsampled) and CIE L*a*b* pictures of 1 to 16 bits, turned
// upright by their orientation. Offsets count from the position the file starts at, so a TIFF inside
// another file (an EPS preview, EpsReader.h) reads the same. Failures raise EInvalidGraphic with the
// library's texts, or the decoders' and colour manager's own.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/TiffDirectory.h"
#include "codecs/raster/TiffImageData.h"
#include "rtl/Stream.h"

#include <memory>
#include <vector>

class TDecoder;

class TTiffReader {
public:
    TTiffReader(TColorManager& converter, TImageProperties& properties);
    ~TTiffReader();

    // More than 8 bytes left, "II" or "MM", the magic 42 and a first directory inside the stream;
    // the position is kept.
    static bool CanLoad(TStream& stream);
    // Describes image imageIndex of the file that starts at the stream's position; false when the
    // header, the directory chain or the size is not one of a readable image.
    bool ReadImageProperties(TStream& stream, unsigned imageIndex = 0);
    // Reads the first image of the file at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    void SetUpConversion();
    TRasterPalette Palette() const;
    TTiffLayout Layout() const;
    std::unique_ptr<TDecoder> MakeDecoder(const TTiffLayout& layout);
    // The most a chunk's packed bytes can unpack to with the file's scheme.
    std::uint64_t MostUnpacked(std::uint64_t packedBytes, const TTiffChunk& chunk) const;
    // Converts row y of the file into the bitmap, where its orientation puts it (bitmapRows: every
    // row of a turned or mirrored bitmap).
    void TransferRow(std::uint32_t y, std::vector<const std::uint8_t*> planeRows, const TTiffLayout& layout,
                     TRasterTarget& target, const std::vector<std::uint8_t*>& bitmapRows);
    // Colour samples stored multiplied by their alpha, made straight in m_straightRows.
    std::vector<const std::uint8_t*> StraightAlpha(const std::vector<const std::uint8_t*>& planeRows,
                                                   const TTiffLayout& layout);

    TColorManager& m_converter;
    TImageProperties& m_properties;
    std::int64_t m_start = 0;
    std::unique_ptr<TTiffDirectory> m_directory;
    std::uint32_t m_orientation = 1;
    std::int32_t m_ycbcrPositioning = 1;
    std::vector<float> m_ycbcrCoefficients;
    // What the JPEG decoder is told about the strip or tile at hand.
    TImageProperties m_chunkProperties;
    bool m_associatedAlpha = false;  // the extra sample is premultiplied alpha
    unsigned m_alphaSample = 0;
    std::vector<std::vector<std::uint8_t>> m_straightRows;
    std::vector<std::uint8_t> m_turnedRow;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
