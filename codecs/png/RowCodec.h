#pragma once
// Conversion between the file's packed rows and the pixel store, for every colour type and bit
// depth that has a store format, whole rows or the pixels of one interlace pass.
#include <array>
#include <cstdint>

class TChunkIHDR;
using TGammaTable = std::array<uint8_t, 256>;

struct TRowGeometry {
    uint32_t RowBytes = 0;    // bytes of a full-width row in the file, without the filter byte
    uint32_t PixelBytes = 0;  // bytes of one complete pixel, the filters' look-back
};

// Bytes of one row of pixels in the file, without the filter byte.
uint32_t PackedRowBytes(uint32_t pixels, uint8_t colorType, uint8_t bitDepth);
TRowGeometry RowGeometryOf(uint8_t colorType, uint8_t bitDepth, uint32_t width);

struct TAdam7Pass {
    uint32_t RowStart, ColumnStart, RowStep, ColumnStep;
};
constexpr std::array<TAdam7Pass, 7> kAdam7Passes{{
    {0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4}, {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1},
}};
uint32_t PassWidth(const TAdam7Pass& pass, uint32_t width);

// The pixels of a packed row (without its filter byte) go to columns start, start + step, ... of
// store row y; pixels is how many the row holds.
void DecodeRow(TChunkIHDR& header, const TGammaTable& readGamma, const uint8_t* row, uint32_t y,
               uint32_t columnStart, uint32_t columnStep, uint32_t pixels);
// Marks in the header's key plane which of those pixels have the key's samples (grey: key[0]; RGB:
// all three). Below 16 bits the key's low bits count, as the key colour takes them.
void MarkKeyPixels(TChunkIHDR& header, const std::array<uint16_t, 3>& key, const uint8_t* row, uint32_t y,
                   uint32_t columnStart, uint32_t columnStep, uint32_t pixels);
// The reverse: fills a packed row from those columns. bitDepth is the depth written to the file.
void EncodeRow(const TChunkIHDR& header, const TGammaTable& writeGamma, uint8_t bitDepth, uint8_t* row,
               uint32_t y, uint32_t columnStart, uint32_t columnStep, uint32_t pixels);

// The index held for a pixel of a store with 1, 4 or 8 bits per pixel (leftmost pixel in the high bits).
uint8_t GetStoreIndex(const uint8_t* storeRow, int bitsPerPixel, uint32_t x);
void SetStoreIndex(uint8_t* storeRow, int bitsPerPixel, uint32_t x, uint8_t index);
