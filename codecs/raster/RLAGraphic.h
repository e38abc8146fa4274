#pragma once
// Alias/Wavefront run-length pictures.
#include "codecs/raster/RasterGraphic.h"
#include "codecs/raster/RlaReader.h"

class TRLAGraphic : public TReaderGraphic<TRlaReader> {};
