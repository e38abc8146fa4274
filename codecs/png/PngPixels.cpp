#include "codecs/png/PngPixels.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/RowCodec.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

uint32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return red | (uint32_t{green} << 8) | (uint32_t{blue} << 16);
}

bool Inside(const TChunkIHDR* header, int x, int y)
{
    return header && header->HasPixels() && x >= 0 && y >= 0 && static_cast<uint32_t>(x) < header->Width &&
           static_cast<uint32_t>(y) < header->Height;
}

// The entries a grey or palette picture can use.
uint32_t EntriesInUse(const TPngContainer& png, const TChunkIHDR& header)
{
    const uint32_t storeEntries = 1u << header.StoreBitsPerPixel();
    if (header.ColorType != 3)
        return storeEntries;
    const auto* palette = png.ChunkItems().FindByClass<TChunkPLTE>();
    return palette && palette->EntryCount > 0 ? std::min(palette->EntryCount, storeEntries) : storeEntries;
}

}  // namespace

TPngTransparency TransparencyKind(const TPngContainer& png)
{
    const TChunkIHDR& header = png.HeaderChunk();
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    switch (header.ColorType) {
    case 0:
    case 2: return trns ? trColorKey : trNone;
    case 3:
        if (!trns)
            return trNone;
        return trns->KeyIsBinary ? trColorKey : trAlpha;
    case 4:
    case 6: return trAlpha;
    default: return trNone;
    }
}

uint32_t KeyColor(const TPngContainer& png)
{
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    return trns ? trns->GetKeyColor() : 0;
}

bool IsKeyPixel(const TPngContainer& png, int x, int y)
{
    const TChunkIHDR* header = png.Header();
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    if (!trns || !Inside(header, x, y))
        return false;
    const auto ux = static_cast<uint32_t>(x);
    const auto uy = static_cast<uint32_t>(y);
    if (const uint8_t* keys = header->KeyRow(uy))
        return keys[ux] != 0;
    if (header->ColorType == 3) {
        const int keyIndex = trns->KeyIndex();
        if (keyIndex >= 0)
            return GetStoreIndex(header->RowBits(uy), header->StoreBitsPerPixel(), ux) == keyIndex;
    }
    return GetPngPixel(png, x, y) == trns->GetKeyColor();
}

void KeyMaskBits(const TPngContainer& png, uint8_t* bits, size_t stride)
{
    const TChunkIHDR* header = png.Header();
    if (!header)
        return;
    for (uint32_t y = 0; y < header->Height; ++y) {
        uint8_t* row = bits + stride * y;
        std::fill_n(row, stride, uint8_t{0});
        for (uint32_t x = 0; x < header->Width; ++x)
            if (IsKeyPixel(png, static_cast<int>(x), static_cast<int>(y)))
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
}

uint32_t PaletteColor(const TPngContainer& png, uint32_t index)
{
    const auto* palette = png.ChunkItems().FindByClass<TChunkPLTE>();
    if (!palette)
        return 0;
    const uint32_t rgb = palette->GetEntry(index);
    return MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

uint32_t GetPngPixel(const TPngContainer& png, int x, int y)
{
    const TChunkIHDR* header = png.Header();
    if (!Inside(header, x, y))
        return 0;
    const uint8_t* row = header->RowBits(static_cast<uint32_t>(y));
    const auto ux = static_cast<uint32_t>(x);
    switch (header->ColorType) {
    case 0: {
        const int bits = header->StoreBitsPerPixel();
        const uint32_t index = GetStoreIndex(row, bits, ux);
        const uint8_t level = png.ReadGamma()[index * 255 / ((1u << bits) - 1)];
        return MakeColor(level, level, level);
    }
    case 3:
        // The palette's colours went through the read gamma when it was read.
        return PaletteColor(png, GetStoreIndex(row, header->StoreBitsPerPixel(), ux));
    case 4: return MakeColor(row[ux], row[ux], row[ux]);
    case 2:
    case 6: return MakeColor(row[3 * ux + 2], row[3 * ux + 1], row[3 * ux]);
    default: return 0;
    }
}

void SetPngPixel(TPngContainer& png, int x, int y, uint32_t color)
{
    TChunkIHDR* header = png.Header();
    if (!Inside(header, x, y))
        return;
    uint8_t* row = header->RowBits(static_cast<uint32_t>(y));
    const auto ux = static_cast<uint32_t>(x);
    const uint8_t red = color & 0xFF;
    const uint8_t green = (color >> 8) & 0xFF;
    const uint8_t blue = (color >> 16) & 0xFF;
    switch (header->ColorType) {
    case 0:
    case 3: {
        const uint32_t entries = EntriesInUse(png, *header);
        uint32_t best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (uint32_t i = 0; i < entries; ++i) {
            const TRgbQuad& q = header->DibInfo.bmiColors[i];
            const int dr = q.rgbRed - red;
            const int dg = q.rgbGreen - green;
            const int db = q.rgbBlue - blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        SetStoreIndex(row, header->StoreBitsPerPixel(), ux, static_cast<uint8_t>(best));
        break;
    }
    case 4: row[ux] = red; break;
    case 2:
    case 6:
        row[3 * ux + 2] = red;
        row[3 * ux + 1] = green;
        row[3 * ux] = blue;
        break;
    default: break;
    }
    // A pixel set to the key's colour is the key from now on.
    if (uint8_t* keys = header->KeyRow(static_cast<uint32_t>(y)))
        keys[ux] = GetPngPixel(png, x, y) == KeyColor(png);
}

namespace {

// The first colour from `wanted` on that is not in `taken`, stepping through the low bits first.
uint32_t FreeColor(uint32_t wanted, const std::unordered_set<uint32_t>& taken)
{
    for (uint32_t step = 0; step <= 0xFFFFFF; ++step) {
        const uint32_t candidate = (wanted ^ step) & 0xFFFFFF;
        if (!taken.count(candidate))
            return candidate;
    }
    return wanted;
}

uint32_t QuadColor(const TRgbQuad& quad)
{
    return MakeColor(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

}  // namespace

TKeyedStore KeyedStore(const TPngContainer& png)
{
    const TChunkIHDR* header = png.Header();
    TKeyedStore keyed;
    keyed.Info = header->DibInfo;
    const uint8_t* bits = const_cast<TChunkIHDR*>(header)->DibBits();
    keyed.Bits.assign(bits, bits + size_t{header->DibRowBytes} * header->Height);
    const int bitsPerPixel = header->StoreBitsPerPixel();
    const uint32_t key = KeyColor(png) & 0xFFFFFF;
    auto row = [&](uint32_t y) { return keyed.Bits.data() + (header->RowBits(y) - bits); };
    auto isKey = [&](uint32_t x, uint32_t y) { return IsKeyPixel(png, static_cast<int>(x), static_cast<int>(y)); };

    if (bitsPerPixel == 24) {
        std::unordered_set<uint32_t> opaque;
        for (uint32_t y = 0; y < header->Height; ++y)
            for (uint32_t x = 0; x < header->Width; ++x)
                if (!isKey(x, y)) {
                    const uint8_t* p = row(y) + 3 * size_t{x};
                    opaque.insert(MakeColor(p[2], p[1], p[0]));
                }
        keyed.TransparentColor = FreeColor(key, opaque);
        for (uint32_t y = 0; y < header->Height; ++y)
            for (uint32_t x = 0; x < header->Width; ++x)
                if (isKey(x, y)) {
                    uint8_t* p = row(y) + 3 * size_t{x};
                    p[0] = static_cast<uint8_t>(keyed.TransparentColor >> 16);
                    p[1] = static_cast<uint8_t>(keyed.TransparentColor >> 8);
                    p[2] = static_cast<uint8_t>(keyed.TransparentColor);
                }
        return keyed;
    }

    // Indexed stores: the key pixels' entry takes a colour that no entry of an opaque pixel has.
    std::vector<bool> opaqueIndex(256, false);
    int keyIndex = -1;
    bool oneKeyIndex = true;
    for (uint32_t y = 0; y < header->Height; ++y)
        for (uint32_t x = 0; x < header->Width; ++x) {
            const uint8_t index = GetStoreIndex(row(y), bitsPerPixel, x);
            if (!isKey(x, y))
                opaqueIndex[index] = true;
            else if (keyIndex < 0)
                keyIndex = index;
            else if (keyIndex != index)
                oneKeyIndex = false;
        }
    std::unordered_set<uint32_t> opaque;
    for (int i = 0; i < 256; ++i)
        if (opaqueIndex[size_t(i)])
            opaque.insert(QuadColor(keyed.Info.bmiColors[i]));
    if (keyIndex < 0) {
        keyed.TransparentColor = FreeColor(key, opaque);
        return keyed;
    }
    if (!oneKeyIndex || opaqueIndex[size_t(keyIndex)]) {
        // The key pixels share their entry with opaque ones (a 16-bit key's high byte): they move to
        // an entry that no pixel uses, when there is one.
        const int entries = 1 << bitsPerPixel;
        int unused = -1;
        for (int i = 0; i < entries && unused < 0; ++i)
            if (!opaqueIndex[size_t(i)] && i != keyIndex)
                unused = i;
        if (unused < 0) {
            keyed.TransparentColor = key;
            return keyed;
        }
        for (uint32_t y = 0; y < header->Height; ++y)
            for (uint32_t x = 0; x < header->Width; ++x)
                if (isKey(x, y))
                    SetStoreIndex(row(y), bitsPerPixel, x, static_cast<uint8_t>(unused));
        keyIndex = unused;
        if (keyed.Info.bmiHeader.biClrUsed != 0 && keyed.Info.bmiHeader.biClrUsed <= uint32_t(unused))
            keyed.Info.bmiHeader.biClrUsed = uint32_t(unused) + 1;
    }
    keyed.TransparentColor = FreeColor(QuadColor(keyed.Info.bmiColors[keyIndex]), opaque);
    TRgbQuad& entry = keyed.Info.bmiColors[keyIndex];
    entry.rgbRed = static_cast<uint8_t>(keyed.TransparentColor);
    entry.rgbGreen = static_cast<uint8_t>(keyed.TransparentColor >> 8);
    entry.rgbBlue = static_cast<uint8_t>(keyed.TransparentColor >> 16);
    return keyed;
}
