#pragma once
// Truevision Targa pictures: the one format of the library that also saves (run-length encoded).
#include "codecs/raster/RasterGraphic.h"
#include "codecs/raster/TargaReader.h"

class TTargaGraphic : public TReaderGraphic<TTargaReader> {
public:
    void SaveToStream(TStream* stream) override;
};
