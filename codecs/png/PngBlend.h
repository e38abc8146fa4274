#pragma once
// Per-pixel alpha blending of a picture over a 32-bit top-down BGRA image of what lies beneath.
#include <cstdint>

class TPngContainer;
class TChunktRNS;

struct TPngRgba {
    uint8_t Red, Green, Blue, Alpha;
};

// The colour and opacity of pixel (x, y) inside the picture as drawing sees them: the store's
// colour (a grey-with-alpha picture's grey index byte itself), alpha from the alpha plane or, for
// palette pictures, from the transparency chunk (trns may be nullptr: opaque).
TPngRgba PixelRgba(const TPngContainer& png, const TChunktRNS* trns, uint32_t x, uint32_t y);

// target holds width x height pixels of 4 bytes (blue, green, red, unused), top row first. Target
// pixel (i, j) takes the picture's pixel (i * W / width, j * H / height), so that a target of the
// picture's size W x H takes it pixel for pixel. Each of blue, green and red becomes
// (a * s + (255 - a) * d + 255) div 256.
void BlendPngPixels(const TPngContainer& png, uint8_t* target, int width, int height);
