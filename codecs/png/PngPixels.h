#pragma once
// Reading the decoded picture: transparency kind, key colour and single pixels. Colours are the
// toolkit's colour values, red in the lowest byte (0x00BBGGRR).
#include "codecs/png/PixelStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TPngContainer;

enum TPngTransparency { trNone, trColorKey, trAlpha };

// Both need a header (EPNGHeaderNotPresent otherwise).
TPngTransparency TransparencyKind(const TPngContainer& png);
uint32_t KeyColor(const TPngContainer& png);

// Whether pixel (x, y) is the key of a picture with a transparency chunk. The samples the file stored
// decide where they are known (a picture read with its key, a palette index); otherwise the colour.
// false outside the picture or without a transparency chunk.
bool IsKeyPixel(const TPngContainer& png, int x, int y);
// The key pixels as 1-bit rows of stride bytes, top row first, the leftmost pixel in the high bit.
void KeyMaskBits(const TPngContainer& png, uint8_t* bits, size_t stride);

// 0 outside the picture.
uint32_t GetPngPixel(const TPngContainer& png, int x, int y);
// Nothing outside the picture. Grey and palette pictures take the nearest of their own entries.
void SetPngPixel(TPngContainer& png, int x, int y, uint32_t color);

// The colour of palette entry index as 0x00BBGGRR; black when the picture has no palette chunk.
uint32_t PaletteColor(const TPngContainer& png, uint32_t index);

// A copy of the store for a bitmap that has one transparent colour: the key pixels show a colour
// that no other pixel shows (the key's own when it is free), so that an opaque pixel which gamma
// or a 16-bit key left with the key's colour stays opaque there.
struct TKeyedStore {
    TDibInfo Info{};
    std::vector<uint8_t> Bits;        // the store's rows, laid out as there
    uint32_t TransparentColor = 0;    // 0x00BBGGRR
};
// Needs a header with pixels.
TKeyedStore KeyedStore(const TPngContainer& png);
