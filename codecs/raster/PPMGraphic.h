#pragma once
// Portable bitmap, grey map and pixel map pictures (P1 to P6).
#include "codecs/raster/PortableMapReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPPMGraphic : public TReaderGraphic<TPortableMapReader> {};
