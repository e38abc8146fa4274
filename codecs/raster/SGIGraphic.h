#pragma once
// SGI pictures: grey, RGB and RGB with alpha, raw or run-length encoded.
#include "codecs/raster/RasterGraphic.h"
#include "codecs/raster/SgiReader.h"

class TSGIGraphic : public TReaderGraphic<TSgiReader> {};
