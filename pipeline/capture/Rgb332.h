#pragma once
// The fixed palette of the capture source's 8-bit frames: three bits of red, three of green, two of
// blue in each index. The media type carries it, and frames are reduced to it from true colour, so
// that a frame means the same colours to every reader. Portable: no Windows types.
#include <array>
#include <cstddef>
#include <cstdint>

struct TPaletteColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

const std::array<TPaletteColor, 256>& Rgb332Palette();
// The palette index nearest to a colour.
std::uint8_t Rgb332Index(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Rows of 32-bit pixels (blue, green, red, unused bytes) into rows of palette indices.
void ReduceRowsToRgb332(const std::uint8_t* pixels, std::size_t pixelStride, std::uint8_t* indices,
                        std::size_t indexStride, std::size_t width, std::size_t rows);
