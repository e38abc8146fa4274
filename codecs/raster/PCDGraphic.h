#pragma once
// Kodak Photo-CD pictures at 768 x 512, or an overview pack's first thumbnail.
#include "codecs/raster/PcdReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPCDGraphic : public TReaderGraphic<TPcdReader> {
public:
    // The index is the resolution step to describe: 0 for 192 x 128, each step doubling.
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override
    {
        TRasterGraphic::ReadImageProperties(stream, imageIndex);
        return TPcdReader(Converter(), Properties).ReadImageProperties(*stream, imageIndex);
    }
};
