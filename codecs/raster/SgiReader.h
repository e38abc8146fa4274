#pragma once
// Reads SGI images: one channel (grey), three (RGB) or four (RGB and alpha) planes of 8 or 16 bits,
// raw or run-length encoded, bottom row first. 16-bit samples are shown by their 8-bit value.
// Failures raise EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <vector>

struct TSgiHeader {
    std::uint16_t magic = 0;
    std::uint8_t storage = 0;
    std::uint8_t bytesPerChannel = 0;
    std::uint16_t dimension = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t channels = 0;

    static constexpr std::size_t kSize = 512;
    static constexpr std::uint16_t kMagic = 474;
    bool RunLength() const { return storage == 1; }
};

class TSgiReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 512 bytes left, the magic, 1 or 2 bytes per channel, 1 to 3 dimensions; the position
    // is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position; false for another magic.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Row r of channel c as 8-bit samples.
    void ReadSGIRow(TStream& stream, std::uint32_t r, unsigned c, std::uint8_t* target);
    void ReadTables(TStream& stream);

    TSgiHeader m_header;
    std::int64_t m_start = 0;
    std::vector<std::uint32_t> m_rowStarts;
    std::vector<std::uint32_t> m_rowLengths;
    std::vector<std::uint8_t> m_packed;
    std::vector<std::uint8_t> m_wide;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
