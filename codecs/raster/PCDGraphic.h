#pragma once
// Kodak Photo-CD pictures at 768 x 512, or an overview pack's first thumbnail.
#include "codecs/raster/PcdReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPCDGraphic : public TReaderGraphic<TPcdReader> {};
