#pragma once
// The image data. The chunk keeps no bytes of its own: reading decodes the whole run of IDAT chunks
// into the header's pixel store, writing encodes the store into as many IDAT chunks as it takes.
#include "codecs/png/Chunk.h"

class TChunkIDAT : public TChunkOf<TChunkIDAT> {
public:
    static constexpr std::string_view kTypeName = "IDAT";
    using TChunkOf::TChunkOf;

    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;
};

// The colour table of grey images: 2^b levels (b the store's bits per pixel) through the read gamma.
void BuildGreyRamp(TChunkIHDR& header, const std::array<uint8_t, 256>& readGamma);
