#pragma once
// PNG pictures read through the raster library (Clipferry's PNG reader; the recorder has its own
// codec). Saving does what the toolkit's bitmap does.
#include "codecs/raster/PngReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPNGGraphic : public TReaderGraphic<TPngReader> {};
