#pragma once
// The soft-edge work behind the glow and reflection texts, on 32-bit pixels: the stack blur (a
// triangular kernel by running sums, a fixed cost per pixel whatever the radius) and the steps that
// turn a blurred red text coverage into a coloured, translucent glow or a fading reflection.
#include "skin/pixels/SkinPixels.h"

#include <cstdint>

namespace BlurPixels {

// Blurs blue, green and red with radius r (nothing when r <= 0); every alpha becomes 255.
// Radii above kMaxBlurRadius blur as kMaxBlurRadius: the running sums must stay in 32 bits.
constexpr int kMaxBlurRadius = 2000;
void BlurBitmap(const TArgbImage& image, int radius);

// A $00BBGGRR colour as an opaque $FFRRGGBB pixel.
constexpr std::uint32_t ColorToARGB(std::uint32_t color)
{
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// Every pixel becomes the glow colour with its red value as alpha.
void GlowFromRed(const TArgbImage& image, std::uint32_t color);
// The reflection of a text th rows high: rows below th clear, the others the colour with alpha
// red x (0.7 - (th - y) / th), then the picture turned upside down. th <= 0 clears everything.
void ReflectionFromRed(const TArgbImage& image, int textHeight, std::uint32_t color);
// Rows y and Height - 1 - y exchanged.
void FlipRows(const TArgbImage& image);

}  // namespace BlurPixels
