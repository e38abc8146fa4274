#include "codecs/png/PngEditing.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngPixels.h"
#include "codecs/png/RowCodec.h"

#include <cmath>

#include <algorithm>
#include <cstring>

namespace {

template <class T>
int IndexOfClass(const TPNGList& list)
{
    for (int i = 0; i < list.Count(); ++i)
        if (dynamic_cast<const T*>(list.Item(i)))
            return i;
    return -1;
}

template <class T>
bool Is(const TChunk& chunk)
{
    return dynamic_cast<const T*>(&chunk) != nullptr;
}

}  // namespace

TChunk* AddChunkOfClass(TPngContainer& png, std::unique_ptr<TChunk> chunk)
{
    TPNGList& list = png.ChunkItems();
    const int header = IndexOfClass<TChunkIHDR>(list);
    const int end = IndexOfClass<TChunkIEND>(list);
    if (header < 0 || end < 0)
        return nullptr;
    if (Is<TChunkIHDR>(*chunk) || Is<TChunkIDAT>(*chunk) || Is<TChunkPLTE>(*chunk) || Is<TChunkIEND>(*chunk))
        return nullptr;
    const bool once = Is<TChunkgAMA>(*chunk) || Is<TChunktRNS>(*chunk) || Is<TChunkpHYs>(*chunk);
    if (once) {
        for (int i = 0; i < list.Count(); ++i)
            if (typeid(*list.Item(i)) == typeid(*chunk))
                return nullptr;
    }
    int place = end;
    if (Is<TChunkgAMA>(*chunk) || Is<TChunkpHYs>(*chunk)) {
        place = header + 1;
    } else if (Is<TChunktRNS>(*chunk)) {
        const int palette = IndexOfClass<TChunkPLTE>(list);
        const int data = IndexOfClass<TChunkIDAT>(list);
        place = palette >= 0 ? palette + 1 : data >= 0 ? data : header + 1;
    }
    return list.Insert(place, std::move(chunk));
}

void AddAlphaChannel(TPngContainer& png)
{
    TChunkIHDR& header = png.HeaderChunk();
    if (!header.HasPixels())
        return;
    switch (header.ColorType) {
    case 0:
        // Grey with alpha holds one byte per pixel; a low-depth grey store does not.
        if (header.BitDepth < 8)
            return;
        header.ColorType = 4;
        header.AlphaPlane.assign(size_t{header.Width} * header.Height, 255);
        break;
    case 2:
        header.ColorType = 6;
        header.AlphaPlane.assign(size_t{header.Width} * header.Height, 255);
        break;
    case 3: {
        auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
        if (!trns)
            trns = AddChunkOfClass<TChunktRNS>(png);
        if (!trns)
            return;
        std::fill(std::begin(trns->AlphaValues), std::end(trns->AlphaValues), uint8_t{255});
        trns->ResizePayload(256);
        trns->ResizePayload(std::min<uint32_t>(256, 1u << header.BitDepth));
        trns->KeyIsBinary = false;
        break;
    }
    default: break;
    }
}

void ResizePixelStore(TPngContainer& png, int width, int height)
{
    TChunkIHDR& header = png.HeaderChunk();
    if (width < 1 || height < 1 || width > 65535 || height > 65535 || !header.HasPixels())
        return;
    const auto newWidth = static_cast<uint32_t>(width);
    const auto newHeight = static_cast<uint32_t>(height);
    TDibInfo info = header.DibInfo;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    const uint32_t bits = header.StoreBitsPerPixel();
    const auto rowBytes = static_cast<uint32_t>((uint64_t{bits} * newWidth + 31) / 32 * 4);
    const uint64_t pixelBytes = uint64_t{rowBytes} * newHeight;
    const uint64_t alphaBytes = header.HasAlpha() ? uint64_t{newWidth} * newHeight : 0;
    const uint64_t keyBytes = header.KeyPlane.empty() ? 0 : uint64_t{newWidth} * newHeight;
    if (pixelBytes + alphaBytes + keyBytes > kMaxPixelStoreBytes)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    std::unique_ptr<TPixelMemory> memory = png.CreatePixelMemory(info, pixelBytes);
    if (!memory)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    std::vector<uint8_t> alpha(alphaBytes, 255);
    std::vector<uint8_t> keys(keyBytes, 0);
    const uint32_t rows = std::min(newHeight, header.Height);
    const uint32_t copyBytes = std::min(rowBytes, header.DibRowBytes);
    const uint32_t alphaCopy = std::min(newWidth, header.Width);
    for (uint32_t y = 0; y < rows; ++y) {
        // Rows from the top; the store is bottom-up.
        std::memcpy(memory->Bits() + size_t{rowBytes} * (newHeight - 1 - y), header.RowBits(y), copyBytes);
        if (!alpha.empty() && header.AlphaRow(y))
            std::memcpy(alpha.data() + size_t{newWidth} * y, header.AlphaRow(y), alphaCopy);
        if (!keys.empty())
            std::memcpy(keys.data() + size_t{newWidth} * y, header.KeyRow(y), alphaCopy);
    }
    header.ReplacePixelStore(info, rowBytes, std::move(memory), std::move(alpha), std::move(keys));
}

namespace {

uint8_t Faded(uint8_t alpha, int level)
{
    // nearbyint rounds halves to even, as the toolkit's Round does: 255 becomes 128 at level 127.
    return static_cast<uint8_t>(std::nearbyint(alpha / 256.0 * (level + 1)));
}

// A grey or palette picture as an RGB picture with alpha of the same size.
// 1 for each key pixel of a picture with a key colour, top row first; empty for other pictures.
std::vector<uint8_t> KeyPixels(const TPngContainer& png)
{
    if (TransparencyKind(png) != trColorKey)
        return {};
    const TChunkIHDR& header = png.HeaderChunk();
    std::vector<uint8_t> keys(size_t{header.Width} * header.Height);
    for (uint32_t y = 0; y < header.Height; ++y)
        for (uint32_t x = 0; x < header.Width; ++x)
            keys[size_t{y} * header.Width + x] = IsKeyPixel(png, static_cast<int>(x), static_cast<int>(y));
    return keys;
}

void RebuildAsRgba(TPngContainer& png, const std::vector<uint8_t>& keys, int level)
{
    const TChunkIHDR& source = png.HeaderChunk();
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    const bool paletteAlpha = source.ColorType == 3 && trns && !trns->KeyIsBinary;
    const uint32_t width = source.Width;
    const uint32_t height = source.Height;
    std::vector<uint32_t> colors(size_t{width} * height);
    std::vector<uint8_t> alphas(colors.size());
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t color = GetPngPixel(png, static_cast<int>(x), static_cast<int>(y));
            uint8_t alpha = static_cast<uint8_t>(level);
            if (!keys.empty() && keys[size_t{y} * width + x])
                alpha = 0;
            else if (paletteAlpha) {
                const uint8_t entryAlpha = trns->AlphaValues[GetStoreIndex(source.RowBits(y), source.StoreBitsPerPixel(), x)];
                if (entryAlpha < 255)
                    alpha = Faded(entryAlpha, level);
            }
            colors[size_t{y} * width + x] = color;
            alphas[size_t{y} * width + x] = alpha;
        }
    }
    const uint8_t interlacing = png.Interlacing();
    png.FreeChunks();
    auto& header = static_cast<TChunkIHDR&>(*png.ChunkItems().Add(std::make_unique<TChunkIHDR>(png)));
    png.ChunkItems().Add(std::make_unique<TChunkIDAT>(png));
    png.ChunkItems().Add(std::make_unique<TChunkIEND>(png));
    header.Width = width;
    header.Height = height;
    header.BitDepth = 8;
    header.ColorType = 6;
    header.InterlaceMethod = interlacing;
    header.AllocateDib();
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            SetPngPixel(png, static_cast<int>(x), static_cast<int>(y), colors[size_t{y} * width + x]);
            header.AlphaRow(y)[x] = alphas[size_t{y} * width + x];
        }
    }
}

}  // namespace

void FadePng(TPngContainer& png, int level)
{
    TChunkIHDR* header = png.Header();
    if (!header || !header->HasPixels())
        return;
    // Told before the picture changes: a key is a key of grey or RGB pixels only.
    const std::vector<uint8_t> keys = KeyPixels(png);
    switch (header->ColorType) {
    case 0:
    case 3: RebuildAsRgba(png, keys, level); return;
    case 2: AddAlphaChannel(png); break;
    case 4:
    case 6: break;
    default: return;
    }
    for (uint32_t y = 0; y < header->Height; ++y) {
        uint8_t* alpha = header->AlphaRow(y);
        for (uint32_t x = 0; x < header->Width; ++x) {
            const bool isKey = !keys.empty() && keys[size_t{y} * header->Width + x];
            alpha[x] = isKey ? 0 : Faded(alpha[x], level);
        }
    }
}
