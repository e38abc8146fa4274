#pragma once
// Photoshop pictures: the merged image of the file.
#include "codecs/raster/PsdReader.h"
#include "codecs/raster/RasterGraphic.h"

class TPSDGraphic : public TReaderGraphic<TPsdReader> {};
