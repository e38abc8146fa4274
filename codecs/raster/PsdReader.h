#pragma once
// Reads the merged image of a Photoshop file (version 1): bitmap, grey, duotone, indexed, RGB with or
// without alpha, multichannel, CMYK and Lab pictures of 1 (bitmap only), 8 or 16 bits per channel,
// raw or PackBits. Layers, masks, resources and channels past the fourth play no part. Failures
// raise EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <functional>

struct TPsdHeader {
    std::uint16_t version = 0;
    std::uint16_t channels = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint16_t depth = 0;
    std::uint16_t mode = 0;

    static constexpr std::size_t kSize = 26;
};

class TPsdReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 26 bytes left, "8BPS" in any case and version 1; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the file at the stream's position; false without "8BPS".
    bool ReadImageProperties(TStream& stream);
    // Reads the merged image at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // The channels the picture is made of: 1, 3 or 4.
    unsigned PlanesUsed() const;
    void SetUpConverter();
    using TRowVisitor = std::function<void(unsigned plane, std::uint32_t y, const std::uint8_t* row)>;
    // Every row of the first planesUsed channels, in the file's order (channel after channel), as
    // rowBytes bytes. The data is checked against the file's size first; then ready() runs, before
    // anything of the picture's size is allocated.
    void ReadChannelRows(TStream& stream, const TPsdHeader& header, bool packBits, std::size_t rowBytes,
                         unsigned planesUsed, const std::function<void()>& ready, const TRowVisitor& visit) const;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
