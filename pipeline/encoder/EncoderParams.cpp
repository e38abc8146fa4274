#include "pipeline/encoder/EncoderParams.h"

int DibRowBytes(int width, TPixelLayout layout)
{
    const int bits = layout == TPixelLayout::Rgb24 ? 24 : layout == TPixelLayout::Rgb32 ? 32 : 16;
    return (width * bits + 31) / 32 * 4;
}

bool IsSupportedVideoInput(const TVideoInput& input)
{
    constexpr int kMinSide = 16, kMaxSide = 8192;
    return input.Width >= kMinSide && input.Width <= kMaxSide && input.Height >= kMinSide &&
           input.Height <= kMaxSide && input.FrameDuration >= 0;
}

bool IsSupportedAudioInput(const TAudioInput& input)
{
    const bool sampleKnown = input.Float ? input.BitsPerSample == 32
                                         : input.BitsPerSample == 8 || input.BitsPerSample == 16 ||
                                               input.BitsPerSample == 32;
    return sampleKnown && input.Channels >= 1 && input.Channels <= 8 && input.SampleRate >= 1000 &&
           input.SampleRate <= 384000;
}
