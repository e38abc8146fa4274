#pragma once
// Stretches or shrinks a run of PCM frames to another number of frames by reading between neighbouring
// frames (linear interpolation), first and last frames kept where they are: a small change of length
// changes the pitch by as little, without the click of a sample dropped or doubled.
#include <cstddef>
#include <cstdint>

// `from` holds `fromFrames` frames of `channels` samples of `bitsPerSample` (8-bit unsigned or 16-bit
// signed little-endian PCM); `to` receives `toFrames` frames of the same. They must not overlap. False,
// with nothing written, for another sample size or no frames.
bool StretchPcm(const uint8_t* from, size_t fromFrames, uint8_t* to, size_t toFrames, unsigned channels,
                unsigned bitsPerSample);
