#pragma once
// PNG pictures read through the raster library (Clipferry's PNG reader; the recorder has its own
// codec). Saving does what the toolkit's bitmap does.
#include "codecs/raster/RasterGraphic.h"

class TPNGGraphic : public TRasterGraphic {
public:
    void LoadFromStream(TStream* stream) override;
    bool CanLoad(TStream* stream) override;
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override;
};
