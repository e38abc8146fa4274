#include "codecs/png/PngEditing.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"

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
    if (pixelBytes + alphaBytes > kMaxPixelStoreBytes)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    std::unique_ptr<TPixelMemory> memory = png.CreatePixelMemory(info, pixelBytes);
    if (!memory)
        RaisePngError<EPNGOutMemory>(kPngTextOutMemory);
    std::vector<uint8_t> alpha(alphaBytes, 255);
    const uint32_t rows = std::min(newHeight, header.Height);
    const uint32_t copyBytes = std::min(rowBytes, header.DibRowBytes);
    const uint32_t alphaCopy = std::min(newWidth, header.Width);
    for (uint32_t y = 0; y < rows; ++y) {
        // Rows from the top; the store is bottom-up.
        std::memcpy(memory->Bits() + size_t{rowBytes} * (newHeight - 1 - y), header.RowBits(y), copyBytes);
        if (!alpha.empty() && header.AlphaRow(y))
            std::memcpy(alpha.data() + size_t{newWidth} * y, header.AlphaRow(y), alphaCopy);
    }
    header.ReplacePixelStore(info, rowBytes, std::move(memory), std::move(alpha));
}
