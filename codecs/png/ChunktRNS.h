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

    // The key as a colour value 0x00BBGGRR, as the store shows it (through the read gamma).
    uint32_t GetKeyColor() const;
    // A key given as a colour: from then on the pixels of that colour are the key.
    void SetKeyColor(uint32_t color);
    // The key's stored samples: grey in the first, or red, green and blue; a short chunk reads as 0.
    std::array<uint16_t, 3> KeySamples() const;
    // A grey picture's key sample, in the chunk as it is written.
    void SetGreyKeySample(uint16_t sample);
    // The palette entry that is the key: the first fully transparent one; -1 when there is none.
    int KeyIndex() const;

    bool KeyIsBinary = false;
    uint8_t AlphaValues[256]{};
};
