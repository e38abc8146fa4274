#pragma once
// The colour picture's portable pixel work on the platform's bitmaps: the rows of a 32-bit bitmap, and
// the indicators' outline as the platform's own circle draws it.
#include "skin/colour/ColourPicture.h"

class TBitmap;

// The rows of a 32-bit bitmap, top-down or bottom-up.
TPixelRows PixelRowsOf(TBitmap* bitmap);

// The pixels a white XOR circle of the indicators' size turns over, drawn once per process.
const TIndicatorOutline& PlatformIndicatorOutline();
