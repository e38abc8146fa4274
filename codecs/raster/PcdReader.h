#pragma once
// Reads Kodak Photo-CD packs at the 768 x 512 resolution of an image pack (turned as the pack says),
// and the first 192 x 128 thumbnail of an overview pack. The Huffman-coded higher resolutions are not
// read. Failures raise EInvalidGraphic with the library's texts.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>

class TPcdReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 6144 bytes left and "PCD_OPA" at the start or "PCD" at byte 2048; the position is
    // kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties for resolution step imageIndex (0 is 192 x 128, each step doubles, steps
    // above 5 count as 5); false without a signature.
    bool ReadImageProperties(TStream& stream, unsigned imageIndex = 0);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
