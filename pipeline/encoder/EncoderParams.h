#pragma once
// What the encoder is fed and what it is asked to make; times are in 100-ns units, as DirectShow's.
#include <cstdint>

enum class TPixelLayout { Rgb555, Rgb565, Rgb24, Rgb32 };

// Frames as Windows DIBs: rows padded to four bytes, the last row first unless TopDown.
struct TVideoInput {
    int Width = 0;
    int Height = 0;
    TPixelLayout Layout = TPixelLayout::Rgb24;
    bool TopDown = false;
    int64_t FrameDuration = 0;  // 0 when the source does not say

    bool operator==(const TVideoInput&) const = default;
};

// Interleaved PCM: unsigned 8-bit, signed 16- or 32-bit integers, or 32-bit floats.
struct TAudioInput {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    bool Float = false;
};

// Set through the video-settings object. Zero width or height keeps the source's size; a zero bit
// rate asks for constant quality instead of a rate; a zero key-frame interval takes one a second.
struct TVideoSettings {
    int Width = 0;
    int Height = 0;
    int Quality = 100;  // percent
    int KeyFrameInterval = 0;
    int BitRate = 0;    // bits a second

    bool operator==(const TVideoSettings&) const = default;
};

int DibRowBytes(int width, TPixelLayout layout);
// What the encoders can take; a pin refuses other types before the session would.
bool IsSupportedVideoInput(const TVideoInput& input);
bool IsSupportedAudioInput(const TAudioInput& input);
