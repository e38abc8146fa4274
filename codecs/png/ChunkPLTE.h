#pragma once
// The palette: its colours live in the header's colour table, so that the store draws with them.
#include "codecs/png/Chunk.h"

class TChunkPLTE : public TChunkOf<TChunkPLTE> {
public:
    static constexpr std::string_view kTypeName = "PLTE";
    using TChunkOf::TChunkOf;

    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    // 0x00RRGGBB of entry index.
    uint32_t GetEntry(uint32_t index) const;

    uint32_t EntryCount = 0;
};
