#include "encoder/EncoderParams.h"

int DibRowBytes(int width, TPixelLayout layout)
{
    const int bits = layout == TPixelLayout::Rgb24 ? 24 : layout == TPixelLayout::Rgb32 ? 32 : 16;
    return (width * bits + 31) / 32 * 4;
}
