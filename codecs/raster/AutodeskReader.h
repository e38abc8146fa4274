#pragma once
// Reads Autodesk Animator cels and pictures: 8-bit indices, top row first, with a palette of 6-bit
// values. Failures raise EInvalidGraphic with the library's texts ("Autodesk" in place of %s).
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>

class TAutodeskReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 32 bytes left, the identifier 0x9119, 8 bits per pixel and no compression; the
    // position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the header at the stream's position; false for another identifier.
    bool ReadImageProperties(TStream& stream);
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
