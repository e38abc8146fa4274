#pragma once
// ZSoft Paintbrush pictures and Word 5.x screen captures.
#include "codecs/raster/PcxReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPCXGraphic : public TReaderGraphic<TPcxReader> {};
