#pragma once
// Helpers of the Windows picture tests: loading bytes into a graphic, a plain background to draw
// on, and colour comparisons.
#include "codecs/png/tests/PngTestFiles.h"
#include "toolkit/graphics/Bitmap.h"

#include <array>
#include <memory>

void LoadBytes(TGraphic& graphic, const TBytes& bytes);
// A 24-bit bitmap filled with one colour.
std::unique_ptr<TBitmap> Background(int width, int height, TColor color);
std::array<int, 3> RgbOf(TColor color);
// Whether every channel of got is within 1 of s blended over d at alpha a.
bool Blended(TColor got, TColor s, TColor d, int a);
