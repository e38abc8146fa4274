#pragma once
// The alpha bitmap's pixel work on 32-bit $AARRGGBB pixels with straight alpha: the three row
// kernels (copy, set alpha, blend source over target), nearest-neighbour stretching between two
// pixel surfaces, and the alpha tests and conversions.
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinPixels.h"

#include <cstdint>

namespace AlphaPixels {

// Which blend formula the process uses; chosen once at start by the MMX test. With MMX all four
// bytes blend with weights a and 256 - a; without, colour uses 255 - a and alpha becomes 255.
enum class TBlendFormula { Mmx, Plain };
TBlendFormula ProcessBlendFormula();
void SetProcessBlendFormula(TBlendFormula formula);  // tests force either branch

void CopyPixels(const std::uint32_t* source, std::uint32_t* target, int count);
void SetAlphaPixels(std::uint32_t* pixels, int count, std::uint8_t alpha);
void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count, TBlendFormula formula);
void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count);

// Copies (blend false) or blends source's sourceRect into target's destRect, scaling by nearest
// neighbour. Nothing happens for an empty sourceRect, a sourceRect not wholly inside source, or a
// destRect that misses target; the part of destRect outside target is clipped.
void StretchPixels(const TArgbImage& source, const TArgbImage& target, const TRect& destRect, const TRect& sourceRect,
                   bool blend);

void SetAlpha(const TArgbImage& image, std::uint8_t alpha);
void SetPixel(const TArgbImage& image, int x, int y, std::uint32_t value);
// True when some pixel's alpha lies strictly between 0 and 255.
bool HasPartialAlpha(const TArgbImage& image);
// alpha := (R + G + B) / 3 of the mask's pixel at the same place; pixels the mask lacks are left alone.
void AlphaFromMask(const TArgbImage& image, const TArgbImage& mask);
// Straight-alpha pixels as the layered-window call takes them: each colour channel times alpha / 255,
// rounded. count pixels from source to target (which may be the same).
void PremultiplyPixels(const std::uint32_t* source, std::uint32_t* target, int count);
// A glow's straight-alpha pixels laid over what lies beneath them at opacity / 255, as pixels a layered
// window shows alike whether or not the display blends translucent windows: opaque where the glow has
// any alpha, wholly transparent (and black) where it has none. Beneath's alpha is not read.
void LayGlowOver(const std::uint32_t* glow, const std::uint32_t* beneath, std::uint32_t* target, int count,
                 std::uint8_t opacity);

}  // namespace AlphaPixels
