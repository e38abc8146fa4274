#pragma once
// Portable bitmap, grey map and pixel map pictures (P1 to P6).
#include "codecs/raster/RasterGraphic.h"

class TPPMGraphic : public TRasterGraphic {
public:
    void LoadFromStream(TStream* stream) override;
    bool CanLoad(TStream* stream) override;
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override;
};
