#include "pipeline/capture/Rgb332.h"

namespace {

// The nearest of `levels` evenly spaced levels from 0 to 255.
unsigned Level(std::uint8_t value, unsigned levels)
{
    return (value * (levels - 1) + 127) / 255;
}

std::uint8_t Scaled(unsigned level, unsigned levels)
{
    return static_cast<std::uint8_t>((level * 255 + (levels - 1) / 2) / (levels - 1));
}

}  // namespace

const std::array<TPaletteColor, 256>& Rgb332Palette()
{
    static const std::array<TPaletteColor, 256> palette = [] {
        std::array<TPaletteColor, 256> colors;
        for (unsigned i = 0; i < 256; ++i)
            colors[i] = {Scaled(i >> 5, 8), Scaled((i >> 2) & 7, 8), Scaled(i & 3, 4)};
        return colors;
    }();
    return palette;
}

std::uint8_t Rgb332Index(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<std::uint8_t>(Level(red, 8) << 5 | Level(green, 8) << 2 | Level(blue, 4));
}

void ReduceRowsToRgb332(const std::uint8_t* pixels, std::size_t pixelStride, std::uint8_t* indices,
                        std::size_t indexStride, std::size_t width, std::size_t rows)
{
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* from = pixels + y * pixelStride;
        std::uint8_t* to = indices + y * indexStride;
        for (std::size_t x = 0; x < width; ++x, from += 4)
            to[x] = Rgb332Index(from[2], from[1], from[0]);
    }
}
