#include "codecs/png/RowCodec.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngBytes.h"

uint32_t PackedRowBytes(uint32_t pixels, uint8_t colorType, uint8_t bitDepth)
{
    const uint64_t n = uint64_t{pixels} * bitDepth;
    switch (colorType) {
    case 0:
    case 3: return static_cast<uint32_t>((n + 7) / 8);
    case 2: return static_cast<uint32_t>(n * 3 / 8);
    case 4: return static_cast<uint32_t>(n * 2 / 8);
    case 6: return static_cast<uint32_t>(n * 4 / 8);
    default: return 0;
    }
}

TRowGeometry RowGeometryOf(uint8_t colorType, uint8_t bitDepth, uint32_t width)
{
    TRowGeometry geometry;
    geometry.RowBytes = PackedRowBytes(width, colorType, bitDepth);
    switch (colorType) {
    case 0: geometry.PixelBytes = bitDepth == 16 ? 2 : 1; break;
    case 3: geometry.PixelBytes = 1; break;
    case 2: geometry.PixelBytes = bitDepth * 3 / 8; break;
    case 4: geometry.PixelBytes = bitDepth / 4; break;
    case 6: geometry.PixelBytes = bitDepth / 2; break;
    default: geometry.PixelBytes = 0; break;
    }
    return geometry;
}

uint32_t PassWidth(const TAdam7Pass& pass, uint32_t width)
{
    if (width <= pass.ColumnStart)
        return 0;
    return (width - pass.ColumnStart + pass.ColumnStep - 1) / pass.ColumnStep;
}

uint8_t GetStoreIndex(const uint8_t* storeRow, int bitsPerPixel, uint32_t x)
{
    switch (bitsPerPixel) {
    case 1: return (storeRow[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (storeRow[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    default: return storeRow[x];
    }
}

void SetStoreIndex(uint8_t* storeRow, int bitsPerPixel, uint32_t x, uint8_t index)
{
    switch (bitsPerPixel) {
    case 1: {
        const int shift = 7 - x % 8;
        storeRow[x / 8] = static_cast<uint8_t>((storeRow[x / 8] & ~(1 << shift)) | ((index & 1) << shift));
        break;
    }
    case 4: {
        const int shift = x % 2 == 0 ? 4 : 0;
        storeRow[x / 2] = static_cast<uint8_t>((storeRow[x / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        break;
    }
    default: storeRow[x] = index; break;
    }
}

namespace {

// Sample j of a packed row of 1, 2, 4 or 8 bit samples.
uint8_t PackedSample(const uint8_t* row, uint8_t bitDepth, uint32_t j)
{
    if (bitDepth == 8)
        return row[j];
    const uint32_t bit = j * bitDepth;
    const int shift = 8 - bitDepth - static_cast<int>(bit % 8);
    return static_cast<uint8_t>((row[bit / 8] >> shift) & ((1u << bitDepth) - 1));
}

void PutPackedSample(uint8_t* row, uint8_t bitDepth, uint32_t j, uint8_t value)
{
    if (bitDepth == 8) {
        row[j] = value;
        return;
    }
    const uint32_t bit = j * bitDepth;
    const int shift = 8 - bitDepth - static_cast<int>(bit % 8);
    const uint8_t mask = static_cast<uint8_t>(((1u << bitDepth) - 1) << shift);
    row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

bool IsIdentity(const TGammaTable& table)
{
    static const TGammaTable identity = [] {
        TGammaTable t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<uint8_t>(i);
        return t;
    }();
    return table == identity;
}

template <bool kThroughGamma>
void ConvertColorRow8(const TGammaTable& readGamma, const uint8_t* p, uint8_t* q, uint32_t channels,
                      size_t storeStep, uint32_t pixels)
{
    for (uint32_t j = 0; j < pixels; ++j, p += channels, q += storeStep) {
        if constexpr (kThroughGamma) {
            q[0] = readGamma[p[2]];
            q[1] = readGamma[p[1]];
            q[2] = readGamma[p[0]];
        } else {
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
}

// 8-bit RGB and RGBA, the bulk of real pictures, in a loop of their own; without a gAMA chunk the
// table lookups are skipped.
void DecodeColorRow8(const TGammaTable& readGamma, const uint8_t* row, uint8_t* store, uint8_t* alpha,
                     uint32_t channels, uint32_t columnStart, uint32_t columnStep, uint32_t pixels)
{
    uint8_t* q = store + size_t{columnStart} * 3;
    const size_t storeStep = size_t{columnStep} * 3;
    if (IsIdentity(readGamma))
        ConvertColorRow8<false>(readGamma, row, q, channels, storeStep, pixels);
    else
        ConvertColorRow8<true>(readGamma, row, q, channels, storeStep, pixels);
    if (alpha && channels == 4) {
        for (uint32_t j = 0, x = columnStart; j < pixels; ++j, x += columnStep)
            alpha[x] = row[4 * size_t{j} + 3];
    }
}

}  // namespace

void DecodeRow(TChunkIHDR& header, const TGammaTable& readGamma, const uint8_t* row, uint32_t y,
               uint32_t columnStart, uint32_t columnStep, uint32_t pixels)
{
    uint8_t* store = header.RowBits(y);
    uint8_t* alpha = header.AlphaRow(y);
    if (!store)
        return;
    const uint8_t depth = header.BitDepth;
    const int storeBits = header.StoreBitsPerPixel();
    const uint32_t sampleBytes = depth / 8;  // 1 or 2 for the byte-sized depths
    if (depth == 8 && (header.ColorType == 2 || header.ColorType == 6)) {
        DecodeColorRow8(readGamma, row, store, alpha, header.ColorType == 2 ? 3 : 4, columnStart, columnStep, pixels);
        return;
    }
    uint32_t x = columnStart;
    for (uint32_t j = 0; j < pixels; ++j, x += columnStep) {
        switch (header.ColorType) {
        case 0:
        case 3: {
            uint8_t index = depth == 16 ? row[2 * j] : PackedSample(row, depth, j);
            // 2-bit grey goes onto the 16-level ramp at 0, 5, 10, 15, so that 3 is white.
            if (depth == 2 && header.ColorType == 0)
                index = static_cast<uint8_t>(index * 5);
            SetStoreIndex(store, storeBits, x, index);
            break;
        }
        case 2:
        case 6: {
            const uint32_t channels = header.ColorType == 2 ? 3 : 4;
            const uint8_t* p = row + size_t{j} * channels * sampleBytes;
            uint8_t* q = store + size_t{x} * 3;
            q[0] = readGamma[p[2 * sampleBytes]];
            q[1] = readGamma[p[sampleBytes]];
            q[2] = readGamma[p[0]];
            if (alpha)
                alpha[x] = p[3 * sampleBytes];
            break;
        }
        case 4: {
            const uint8_t* p = row + size_t{j} * 2 * sampleBytes;
            store[x] = p[0];
            if (alpha)
                alpha[x] = p[sampleBytes];
            break;
        }
        default: return;
        }
    }
}

void MarkKeyPixels(TChunkIHDR& header, const std::array<uint16_t, 3>& key, const uint8_t* row, uint32_t y,
                   uint32_t columnStart, uint32_t columnStep, uint32_t pixels)
{
    uint8_t* keys = header.KeyRow(y);
    if (!keys)
        return;
    const uint8_t depth = header.BitDepth;
    const uint32_t channels = header.ColorType == 2 ? 3 : 1;
    const uint16_t mask = depth == 16 ? 0xFFFF : static_cast<uint16_t>((1u << depth) - 1);
    auto sample = [&](uint32_t index) -> uint16_t {
        return depth == 16 ? ReadBigEndian16(row + 2 * size_t{index}) : PackedSample(row, depth, index);
    };
    uint32_t x = columnStart;
    for (uint32_t j = 0; j < pixels; ++j, x += columnStep) {
        bool isKey = true;
        for (uint32_t c = 0; c < channels; ++c)
            isKey = isKey && sample(j * channels + c) == (key[c] & mask);
        keys[x] = isKey ? 1 : 0;
    }
}

void EncodeRow(const TChunkIHDR& header, const TGammaTable& writeGamma, uint8_t bitDepth, uint8_t* row,
               uint32_t y, uint32_t columnStart, uint32_t columnStep, uint32_t pixels)
{
    const uint8_t* store = header.RowBits(y);
    const uint8_t* alpha = header.AlphaRow(y);
    const int storeBits = header.StoreBitsPerPixel();
    const uint32_t sampleBytes = bitDepth == 16 ? 2 : 1;
    auto put = [&](uint8_t* p, uint8_t value) {
        p[0] = value;
        if (sampleBytes == 2)
            p[1] = 0;
    };
    uint32_t x = columnStart;
    for (uint32_t j = 0; j < pixels; ++j, x += columnStep) {
        switch (header.ColorType) {
        case 0:
        case 3: {
            const uint8_t index = store ? GetStoreIndex(store, storeBits, x) : 0;
            if (bitDepth == 16)
                put(row + 2 * size_t{j}, index);
            else
                PutPackedSample(row, bitDepth, j, index);
            break;
        }
        case 2:
        case 6: {
            const uint32_t channels = header.ColorType == 2 ? 3 : 4;
            uint8_t* p = row + size_t{j} * channels * sampleBytes;
            const uint8_t* q = store ? store + size_t{x} * 3 : nullptr;
            put(p, q ? writeGamma[q[2]] : 0);
            put(p + sampleBytes, q ? writeGamma[q[1]] : 0);
            put(p + 2 * sampleBytes, q ? writeGamma[q[0]] : 0);
            if (channels == 4)
                put(p + 3 * sampleBytes, alpha ? alpha[x] : 255);
            break;
        }
        case 4: {
            uint8_t* p = row + size_t{j} * 2 * sampleBytes;
            put(p, store ? store[x] : 0);
            put(p + sampleBytes, alpha ? alpha[x] : 255);
            break;
        }
        default: return;
        }
    }
}
