#pragma once
// Transparency: one key colour (grey and RGB images, or a palette image with exactly one entry
// below full opacity) or an alpha value per palette entry.
#include "codecs/png/Chunk.h"

class TChunktRNS : public TChunkOf<TChunktRNS> {
public:
    static constexpr std::string_view kTypeName = "tRNS";
    using TChunkOf::TChunkOf;

    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    // The key as a colour value 0x00BBGGRR, as the store holds it (so that drawing can match it).
    uint32_t GetKeyColor() const;
    void SetKeyColor(uint32_t color);

    bool KeyIsBinary = false;
    uint8_t AlphaValues[256]{};
};
