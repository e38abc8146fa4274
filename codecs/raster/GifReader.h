#pragma once
// Reads the first image of a CompuServe GIF file (87a and 89a) into an 8-bit bitmap with the file's
// colour table as palette. Extensions are passed over: transparency, animation, comments and text
// play no part. Failures raise EInvalidGraphic with the library's texts ("GIF" in place of %s).
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>

class TGifReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // More than 22 bytes left and "GIF" in any case; the position is kept.
    static bool CanLoad(TStream& stream);
    // Fills the properties of the first image from the stream's position; false without "GIF".
    bool ReadImageProperties(TStream& stream);
    // Reads the first image at the stream's position into target. A file that ends before any image
    // leaves an empty 8-bit bitmap with the global palette.
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
