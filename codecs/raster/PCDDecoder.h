#pragma once
// The Huffman-coded corrections that a Photo-CD file adds to its planes at the higher resolutions.
// Reads the reader's stream from its current position.
#include "codecs/raster/Decoder.h"

class TStream;

class TPCDDecoder : public TDecoder {
public:
    explicit TPCDDecoder(TStream& stream) : m_stream(stream) {}
    // source points at three plane pointers (Y, C1, C2); packedSize is the width, which is also the
    // pitch of every plane; unpackedSize the height. The Y plane holds height rows, the chroma planes
    // (height + 1) / 2. Row numbers from the stream outside the image end decoding; a run of codes
    // never leaves its row. Running out of data raises the stream's read error.
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;

private:
    TStream& m_stream;
};
