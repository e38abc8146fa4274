#pragma once
// Pixel conversion of the colour converter, free of Windows: DIB rows of 32, 24 or 16 bits (5-6-5 or
// 5-5-5) or of 8-bit palette indexes to bottom-up 24-bit rows, each row padded to four bytes as DIBs are.
#include <cstddef>
#include <cstdint>

#include <array>

enum class TRgbSource { Rgb32, Rgb24, Rgb565, Rgb555, Rgb8 };

// The 256 colours of an 8-bit DIB, as stored after its header: blue, green, red and a spare byte each.
using TPalette = std::array<uint8_t, 256 * 4>;

size_t DibStride(int width, int bitsPerPixel);
int BitsPerPixel(TRgbSource source);

// topDown: the source's first row is the picture's top (a DIB with negative height). The output is
// always bottom-up. Both buffers must hold height rows of their stride. `palette` is read for Rgb8 only.
void ConvertToRgb24(TRgbSource source, const uint8_t* from, int width, int height, bool topDown, uint8_t* to,
                    const TPalette& palette);
