#include "pipeline/system_filters/PcmStretch.h"

namespace {

int Sample(const uint8_t* at, unsigned bitsPerSample)
{
    if (bitsPerSample == 8)
        return at[0];
    return int16_t(uint16_t(at[0] | at[1] << 8));
}

void PutSample(uint8_t* at, int value, unsigned bitsPerSample)
{
    if (bitsPerSample == 8) {
        at[0] = uint8_t(value);
        return;
    }
    const auto bits = uint16_t(int16_t(value));
    at[0] = uint8_t(bits & 0xFF);
    at[1] = uint8_t(bits >> 8);
}

}  // namespace

bool StretchPcm(const uint8_t* from, size_t fromFrames, uint8_t* to, size_t toFrames, unsigned channels,
                unsigned bitsPerSample)
{
    if ((bitsPerSample != 8 && bitsPerSample != 16) || channels == 0 || fromFrames == 0 || toFrames == 0)
        return false;
    const size_t sampleBytes = bitsPerSample / 8;
    const size_t frameBytes = sampleBytes * channels;
    // Output frame j lies at j * (fromFrames - 1) / (toFrames - 1) of the input, in whole frames and a
    // fraction over `span`.
    const uint64_t span = toFrames > 1 ? toFrames - 1 : 1;
    for (size_t j = 0; j < toFrames; ++j) {
        const uint64_t place = uint64_t(j) * (fromFrames - 1);
        const size_t frame = size_t(place / span);
        const int64_t fraction = int64_t(place % span);
        const uint8_t* left = from + frame * frameBytes;
        const uint8_t* right = fraction ? left + frameBytes : left;
        for (unsigned c = 0; c < channels; ++c) {
            const int64_t a = Sample(left + c * sampleBytes, bitsPerSample);
            const int64_t b = Sample(right + c * sampleBytes, bitsPerSample);
            const int64_t between = a * int64_t(span) + (b - a) * fraction;
            // Rounded to the nearest, halves away from 0: the result stays between a and b.
            const int64_t half = int64_t(span) / 2;
            const int64_t value = between >= 0 ? (between + half) / int64_t(span) : -((-between + half) / int64_t(span));
            PutSample(to + j * frameBytes + c * sampleBytes, int(value), bitsPerSample);
        }
    }
    return true;
}
