#pragma once
// CompuServe GIF pictures: the first image of the file.
#include "codecs/raster/GifReader.h"
#include "codecs/raster/RasterGraphic.h"

class TGIFGraphic : public TReaderGraphic<TGifReader> {};
