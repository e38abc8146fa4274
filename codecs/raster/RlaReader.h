#pragma once
// Reads Alias/Wavefront run-length images in the "rgb" channel space: three 8-bit colour channels and
// an optional matte channel as alpha, rows in any order through their offset table, with the file's
// gamma applied towards the screen's 2.2. Failures raise EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <array>
#include <cstdint>
#include <string>

struct TRlaHeader {
    std::int16_t activeLeft = 0, activeRight = 0, activeBottom = 0, activeTop = 0;
    std::uint16_t channels = 0;
    std::uint16_t matteChannels = 0;
    std::uint16_t revision = 0;
    std::string gamma;
    std::string channelSpace;  // lower-cased
    std::uint16_t channelBits = 0;
    std::uint16_t matteBits = 0;

    static constexpr std::size_t kSize = 740;
    static constexpr std::uint16_t kRevision = 0xFFFE;
};

class TRlaReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 740 bytes left, revision 0xFFFE and channel space "rgb" or "xyz"; the position is
    // kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position; false for "xyz" files.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};

// The header's big-endian numbers in host order, its texts cut at their first NUL.
TRlaHeader SwapRLAHeader(const std::array<std::uint8_t, TRlaHeader::kSize>& bytes);
// A gamma text as a number, "." being the decimal separator whatever the locale; 1.0 for a text that
// is no number.
float ParseRlaGamma(const std::string& text);
