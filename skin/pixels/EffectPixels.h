#pragma once
// The effect bitmap's picture work on 24-bit pixels: the morphs between a control's normal and
// active pictures (progress k from 0 to 1), the inactive-form effects and the turns of tab pictures.
// Blends are computed in extended precision and rounded half to even, as the skins were tuned for.
// Every routine keeps to the pixels both images have: a wrong size or rectangle draws less, never
// outside a picture.
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinPixels.h"

#include <cstdint>

namespace EffectPixels {

// The morph kinds of the skin's "morphkind" words, in their stored order.
enum TMorphKind { mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush };
// The inactive effects of the FORMINFO word "inactiveeffect", in their stored order.
enum TInactiveEffect { ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert };

// Morphs change own (the picture at k = 0) towards other (the picture at k = 1); images of
// different sizes are left unchanged. k is clamped to 0..1; not-a-number counts as 0.
void Morph(const TBgrImage& own, const TBgrImage& other, long double k);
// Morph inside rect only, other read from (srcX, srcY) on; pixels outside either image are skipped.
void MorphRect(const TBgrImage& own, const TBgrImage& other, const TRect& rect, long double k, int srcX, int srcY);
void MorphGrad(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphHGrad(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphVGrad(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphLeftGrad(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphRightGrad(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphLeftSlide(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphRightSlide(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphPush(const TBgrImage& own, const TBgrImage& other, long double k);
void MorphByKind(TMorphKind kind, const TBgrImage& own, const TBgrImage& other, long double k);

void Brightness(const TBgrImage& image, long double k);
void Darkness(const TBgrImage& image, long double k);
void GrayScale(const TBgrImage& image);
// seed is the run-time library's random generator state, advanced once per pixel.
void Noise(const TBgrImage& image, int amount, std::uint32_t& seed);
void SplitBlur(const TBgrImage& image, int amount);
void Invert(const TBgrImage& image);

// The targets must have the turned size (Height x Width for the turns, the same size for the
// flip); otherwise nothing is drawn.
void RotateLeft(const TBgrImage& source, const TBgrImage& target);
void RotateRight(const TBgrImage& source, const TBgrImage& target);
void FlipVert(const TBgrImage& source, const TBgrImage& target);

// The run-time library's Random(range): 0 .. range - 1 (0 for a range below 1).
int RandInt(std::uint32_t& seed, int range);

}  // namespace EffectPixels
