#pragma once
// The portable part of a PNG picture: the chunk list with the decoded pixels, the gamma tables and
// the writing settings, and the reading and writing loops. The recorder's picture raises on bad
// data; the skin library's (quiet) stops reading and keeps what it has.
#include "codecs/png/ChunkRegistries.h"
#include "codecs/png/PixelStore.h"
#include "codecs/png/PngList.h"
#include "codecs/png/RowFilter.h"

#include <array>

class TChunkIHDR;
class TChunkPLTE;

class TPngContainer {
public:
    TPngContainer(const TChunkRegistry& registry, bool quiet);
    TPngContainer(const TPngContainer&) = delete;
    TPngContainer& operator=(const TPngContainer&) = delete;
    virtual ~TPngContainer();

    void LoadFromStream(TPngSource& stream);
    void SaveToStream(TPngSink& stream);
    void FreeChunks();
    void ResetGamma();
    // The chunks of another picture, copied through each chunk's class, with its settings and gamma
    // tables.
    void CopyFrom(const TPngContainer& source);

    bool IsQuiet() const { return m_quiet; }
    const TChunkRegistry& Registry() const { return m_registry; }
    TPNGList& ChunkItems() { return m_chunks; }
    const TPNGList& ChunkItems() const { return m_chunks; }
    // Chunk 0 when it is a header; HeaderChunk raises EPNGHeaderNotPresent otherwise.
    TChunkIHDR* Header() const;
    TChunkIHDR& HeaderChunk() const;
    bool HasHeader() const { return Header() != nullptr; }

    std::array<uint8_t, 256>& ReadGamma() { return m_readGamma; }
    const std::array<uint8_t, 256>& ReadGamma() const { return m_readGamma; }
    std::array<uint8_t, 256>& WriteGamma() { return m_writeGamma; }
    const std::array<uint8_t, 256>& WriteGamma() const { return m_writeGamma; }

    TPngFilterSet RowFilters() const { return m_rowFilters; }
    void SetRowFilters(TPngFilterSet filters) { m_rowFilters = filters; }
    int DeflateLevel() const { return m_deflateLevel; }
    void SetDeflateLevel(int level) { m_deflateLevel = level < 0 ? 0 : level > 9 ? 9 : level; }
    uint32_t IdatChunkLimit() const { return m_idatChunkLimit; }
    // Values below 65535 become 65535.
    void SetIdatChunkLimit(uint32_t limit) { m_idatChunkLimit = limit < 65535 ? 65535 : limit; }
    uint8_t Interlacing() const { return m_interlacing; }
    void SetInterlacing(uint8_t interlacing) { m_interlacing = interlacing; }

    // Where a header's pixels live; zero-filled; nullptr when they cannot be had.
    virtual std::unique_ptr<TPixelMemory> CreatePixelMemory(const TDibInfo& info, size_t bytes);
    // Notices for the pictures that keep GDI state beside the store.
    virtual void PixelStoreChanged(TChunkIHDR&) {}
    // A resized store: same format and colour table.
    virtual void PixelStoreReplaced(TChunkIHDR&) {}
    virtual void PaletteLoaded(TChunkPLTE&) {}
    virtual void GreyRampBuilt(TChunkIHDR&) {}

private:
    void ReadChunks(TPngSource& stream);

    const TChunkRegistry& m_registry;
    bool m_quiet;
    std::array<uint8_t, 256> m_readGamma{};
    std::array<uint8_t, 256> m_writeGamma{};
    TPngFilterSet m_rowFilters = FilterBit(ftSub);
    int m_deflateLevel = 7;
    uint32_t m_idatChunkLimit = 65535;
    uint8_t m_interlacing = 0;
    TPNGList m_chunks;
};

// The 8 bytes every PNG file begins with.
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
