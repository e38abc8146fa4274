#pragma once
// Reads the first ordinary layer of a Paint Shop Pro file (version 3 and later): indexed or grey
// pictures of 1, 4 or 8 bits and 24-bit colour, with a colour layer's composite channel (its
// transparency) as alpha; raw, run-length or deflate channels. Failures raise EInvalidGraphic with
// the library's texts ("PSP" in place of %s).
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <array>
#include <cstdint>
#include <vector>

class TPspReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 36 bytes left, "Paint Shop Pro Image File" in any case and major version 3 or
    // later; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the general image attributes; false for another signature.
    bool ReadImageProperties(TStream& stream);
    // Reads the first ordinary layer at the stream's position into target. A file without layers
    // gives a blank picture of the stated size.
    void Load(TStream& stream, TRasterTarget& target);

private:
    struct TBlock {
        std::uint16_t id = 0;
        std::int64_t end = 0;  // of its data
    };
    // Channel planes by channel type: composite, red, green, blue; empty until read.
    using TPlanes = std::array<std::vector<std::uint8_t>, 4>;

    // The next block's header; false at the end of the stream or before a header without "~".
    bool NextBlockHeader(TStream& stream, TBlock& block) const;
    void ReadAttributes(TStream& stream);
    TRasterPalette ReadPalette(TStream& stream, const TBlock& block) const;
    // The first ordinary layer of a layer start block into planes; false when the block has none.
    bool ReadLayer(TStream& stream, const TBlock& layerStart, TPlanes& planes);
    void ReadChannel(TStream& stream, std::int64_t layerEnd, TPlanes& planes) const;
    void UnpackChannel(TStream& stream, std::uint32_t packedLength, std::vector<std::uint8_t>& plane) const;
    void TransferRows(const TPlanes& planes, TRasterTarget& target, TRasterRect& area);

    std::uint16_t m_compression = 0;
    std::size_t m_minRowBytes = 0;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
