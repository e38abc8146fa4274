#pragma once
// Truevision Targa pictures: the one format of the library that also saves (run-length encoded).
#include "codecs/raster/RasterGraphic.h"

class TTargaGraphic : public TRasterGraphic {
public:
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    bool CanLoad(TStream* stream) override;
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override;
};
