#pragma once
// The header chunk. It also owns the decoded picture: a bottom-up DIB-layout pixel store whose
// format follows the header, and for colour types with alpha a separate plane of one byte per pixel.
#include "codecs/png/Chunk.h"
#include "codecs/png/PixelStore.h"

class TChunkIHDR : public TChunkOf<TChunkIHDR> {
public:
    static constexpr std::string_view kTypeName = "IHDR";

    explicit TChunkIHDR(TPngContainer& owner);
    ~TChunkIHDR() override;

    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    // Makes a zero-filled store for the header fields; raises when the format has no store or the
    // memory cannot be had.
    void AllocateDib();
    void ReleaseDib();
    // An empty key plane beside the store; raises when it cannot be held.
    void AllocateKeyPlane();
    // Takes a store made elsewhere (a resized copy): its description gives the new size.
    void ReplacePixelStore(const TDibInfo& info, uint32_t rowBytes, std::unique_ptr<TPixelMemory> memory,
                           std::vector<uint8_t> alphaPlane, std::vector<uint8_t> keyPlane);
    bool HasPixels() const { return m_memory != nullptr; }

    // Row y from the top; nullptr without a store.
    uint8_t* RowBits(uint32_t y);
    const uint8_t* RowBits(uint32_t y) const { return const_cast<TChunkIHDR*>(this)->RowBits(y); }
    // Row y of the alpha plane; nullptr for colour types without alpha.
    uint8_t* AlphaRow(uint32_t y);
    const uint8_t* AlphaRow(uint32_t y) const { return const_cast<TChunkIHDR*>(this)->AlphaRow(y); }
    // Row y of the key plane; nullptr when the picture has none.
    uint8_t* KeyRow(uint32_t y);
    const uint8_t* KeyRow(uint32_t y) const { return const_cast<TChunkIHDR*>(this)->KeyRow(y); }
    uint8_t* DibBits() { return m_memory ? m_memory->Bits() : nullptr; }
    TPixelMemory* Memory() { return m_memory.get(); }
    int StoreBitsPerPixel() const { return DibInfo.bmiHeader.biBitCount; }
    bool HasAlpha() const { return ColorType == 4 || ColorType == 6; }

    // Whether the header's colour type and bit depth have a pixel store and row routines.
    static bool IsSupportedFormat(uint8_t colorType, uint8_t bitDepth);

    bool UsesColorTable = false;
    TDibInfo DibInfo{};
    uint32_t DibRowBytes = 0;
    std::vector<uint8_t> AlphaPlane;
    // For a grey or RGB picture read with a key: 1 where the file's samples were the key's, one byte
    // per pixel, top row first. The store cannot tell: gamma maps neighbouring samples to one value
    // and 16-bit samples keep their high byte only.
    std::vector<uint8_t> KeyPlane;

    uint32_t Width = 0;
    uint32_t Height = 0;
    uint8_t BitDepth = 0;
    uint8_t ColorType = 0;
    uint8_t CompressionMethod = 0;
    uint8_t FilterMethod = 0;
    uint8_t InterlaceMethod = 0;

private:
    std::unique_ptr<TPixelMemory> m_memory;
};
