#pragma once
// The gallery's comparison with its golden pictures in skins/gallery/golden/.
#include "rtl/String.h"

class TBitmap;

// Compares actual with golden/<name>.png: at most 2 % of the pixels may differ by more than 48 in a
// channel (text drawn with the fonts Wine has). A differing picture is saved as <name>.actual.png
// in the working folder to look at. CV_UPDATE_GOLDEN=1 writes the golden picture instead.
void ExpectGoldenPicture(TBitmap& actual, const String& name);
