#pragma once
// Autodesk Animator cels and pictures.
#include "codecs/raster/AutodeskReader.h"
#include "codecs/raster/RasterGraphic.h"

class TAutodeskGraphic : public TReaderGraphic<TAutodeskReader> {};
