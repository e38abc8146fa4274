#pragma once
// Reads one PNG picture into a raster target, converting its rows through the graphic's colour
// manager. The portable heart of TPNGGraphic: every failure raises EInvalidGraphic with the reader's
// texts ("PNG" in place of %s), or the stream's read error for a file that ends early.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/LZ77Decoder.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TPngReader {
public:
    TPngReader(TColorManager& converter, TImageProperties& properties);

    // More than 8 bytes left and the next 8 the PNG signature; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the stream's position; false when it holds no PNG.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    struct THeader {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint8_t bitDepth = 0;
        std::uint8_t colorType = 0;
        std::uint8_t compression = 0;
        std::uint8_t filter = 0;
        std::uint8_t interlace = 0;
    };

    void ReadChunkHead();
    void ReadChunkBody();
    void SkipChunk();
    bool ChunkIs(const char* type) const;
    void CopyHeader();
    void LoadChunks();
    std::uint32_t SetupColorManager(std::uint8_t colorType, std::uint8_t bitDepth);
    void ReadImageData();
    void ReadRows(std::vector<std::uint8_t>& current, std::vector<std::uint8_t>& previous, std::uint32_t pixelBytes);
    void InflateRow(std::uint8_t* target, std::uint32_t count);
    void ReadBackgroundChunk();
    void ReadTransparencyChunk();
    void ReportRow(std::uint32_t nextRow);
    // A background or key sample of a grey image as the index of its grey palette entry.
    std::uint32_t GrayIndex(std::uint16_t sample) const;
    TRasterColor PaletteColor(std::uint32_t index) const;

    TColorManager& m_converter;
    TImageProperties& m_properties;
    TStream* m_stream = nullptr;
    TRasterTarget* m_target = nullptr;
    std::unique_ptr<TLZ77Decoder> m_decoder;

    std::uint32_t m_chunkLength = 0;
    std::array<char, 4> m_chunkType{};
    std::uint32_t m_runningCrc = 0;
    std::vector<std::uint8_t> m_raw;
    std::size_t m_inputOffset = 0;  // where the inflater goes on reading in m_raw
    std::uint32_t m_idatSize = 0;

    THeader m_header;
    std::uint32_t m_sourceBytesPerPixel = 0;
    TRasterPalette m_palette;
    bool m_hasPalette = false;
    // A grey image's key and background are palette indexes until the grey palette exists.
    std::optional<std::uint32_t> m_transparentIndex;
    std::optional<TRasterColor> m_transparentColor;
    std::optional<std::uint32_t> m_backgroundIndex;
    TRasterColor m_backgroundColor = 0xFFFFFF;
    bool m_imageDataRead = false;
    TRasterRect m_progressArea;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};

// The PNG predictor: the neighbour nearest to left + above - upper-left, ties in that order.
std::uint8_t PaethPredict(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft);
// Undoes a row's filter in place; previous is the row above (zeros for a pass's first row).
void UnfilterRow(std::uint8_t filter, std::uint8_t* line, const std::uint8_t* previous, std::size_t count,
                 std::size_t bytesPerPixel);
