#pragma once
// Paint Shop Pro pictures: the first ordinary layer of the file.
#include "codecs/raster/PspReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPSPGraphic : public TReaderGraphic<TPspReader> {};
