#pragma once
// The pictures of a stored-skin image as the toolkit's bitmaps.
#include "skin/files/StoredSkinImage.h"

#include <memory>

class TBitmap;

// A BMP file of the image as a bitmap; an empty one (an absent picture) gives an empty bitmap.
// A file the bitmap reader refuses raises EInvalidGraphic.
std::unique_ptr<TBitmap> LoadSkinBitmap(const TBmpBytes& bmp);
