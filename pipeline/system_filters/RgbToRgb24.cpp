#include "pipeline/system_filters/RgbToRgb24.h"

namespace {

// 5 or 6 bits widened to 8 by repeating the top bits, so full intensity stays full.
uint8_t Widen5(unsigned value)
{
    return uint8_t(value << 3 | value >> 2);
}

uint8_t Widen6(unsigned value)
{
    return uint8_t(value << 2 | value >> 4);
}

void ConvertRow(TRgbSource source, const uint8_t* from, int width, uint8_t* to, const TPalette& palette)
{
    for (int x = 0; x < width; ++x, to += 3) {
        switch (source) {
        case TRgbSource::Rgb32:
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            from += 4;
            break;
        case TRgbSource::Rgb24:
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            from += 3;
            break;
        case TRgbSource::Rgb565: {
            const unsigned word = unsigned(from[0]) | unsigned(from[1]) << 8;
            to[0] = Widen5(word & 0x1f);
            to[1] = Widen6(word >> 5 & 0x3f);
            to[2] = Widen5(word >> 11 & 0x1f);
            from += 2;
            break;
        }
        case TRgbSource::Rgb555: {
            const unsigned word = unsigned(from[0]) | unsigned(from[1]) << 8;
            to[0] = Widen5(word & 0x1f);
            to[1] = Widen5(word >> 5 & 0x1f);
            to[2] = Widen5(word >> 10 & 0x1f);
            from += 2;
            break;
        }
        case TRgbSource::Rgb8: {
            const uint8_t* colour = &palette[size_t(*from) * 4];
            to[0] = colour[0];
            to[1] = colour[1];
            to[2] = colour[2];
            from += 1;
            break;
        }
        }
    }
}

}  // namespace

size_t DibStride(int width, int bitsPerPixel)
{
    return (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4;
}

int BitsPerPixel(TRgbSource source)
{
    switch (source) {
    case TRgbSource::Rgb32: return 32;
    case TRgbSource::Rgb24: return 24;
    case TRgbSource::Rgb8: return 8;
    default: return 16;
    }
}

void ConvertToRgb24(TRgbSource source, const uint8_t* from, int width, int height, bool topDown, uint8_t* to,
                    const TPalette& palette)
{
    const size_t fromStride = DibStride(width, BitsPerPixel(source));
    const size_t toStride = DibStride(width, 24);
    for (int row = 0; row < height; ++row) {
        // Output row `row` counts from the bottom; so does a bottom-up source.
        const int fromRow = topDown ? height - 1 - row : row;
        uint8_t* out = to + size_t(row) * toStride;
        ConvertRow(source, from + size_t(fromRow) * fromStride, width, out, palette);
        for (size_t pad = size_t(width) * 3; pad < toStride; ++pad)
            out[pad] = 0;
    }
}
