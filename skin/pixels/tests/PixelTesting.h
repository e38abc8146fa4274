#pragma once
// Small synthetic pictures for the pixel tests: every pixel a different, recognisable value.
#include "skin/pixels/SkinPixels.h"

#include <cstdint>
#include <random>

// A 24-bit picture whose pixel (x, y) holds blue x, green y and red seed, so a copied pixel tells
// where it came from.
inline TBgrBuffer CoordinatePicture(int width, int height, std::uint8_t seed = 7)
{
    TBgrBuffer buffer(width, height);
    const TBgrImage v = buffer.View();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = v.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = seed;
        }
    return buffer;
}

inline TBgrBuffer FilledBgr(int width, int height, std::uint8_t value) { return TBgrBuffer(width, height, value); }

inline TArgbBuffer RandomArgb(int width, int height, unsigned seed)
{
    TArgbBuffer buffer(width, height);
    std::mt19937 random(seed);
    const TArgbImage v = buffer.View();
    for (int i = 0; i < width * height; ++i)
        v.Bits[i] = random();
    return buffer;
}

// Where a pixel of a coordinate picture came from.
struct TOrigin {
    int X, Y;
    bool operator==(const TOrigin&) const = default;
};
inline TOrigin OriginOf(const TBgrImage& image, int x, int y) { return {image.Pixel(x, y)[0], image.Pixel(x, y)[1]}; }
