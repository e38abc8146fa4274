#pragma once
// Golden pictures of the skin galleries: golden/<name>.png under the source tree, compared with a
// tolerance for the pixels of text that Wine's fonts draw differently. CV_UPDATE_GOLDEN=1 writes
// them instead; look at them before committing.
#include "rtl/String.h"

class TBitmap;

// Share of the pixels whose channels differ by more than channelTolerance (both made 24-bit).
double DifferingShare(TBitmap& a, TBitmap& b, int channelTolerance);

// Compares actual with golden/<name>.png (at most 2 % of the pixels off by more than 48); a
// failing picture is saved as <name>.actual.png in the working directory.
void ExpectLooksLikeGolden(TBitmap& actual, const String& name);
