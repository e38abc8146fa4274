#pragma once
// ThunderScan's 4-bit data: runs and small deltas of grey levels, two pixels to a byte (the first in
// the high half). Rows of rowBytes follow each other in the target.
#include "codecs/raster/Decoder.h"

class TThunderDecoder : public TDecoder {
public:
    explicit TThunderDecoder(std::int32_t rowBytes) : m_rowBytes(rowBytes) {}
    // Moves neither pointer; unpackedSize is the bytes of all rows together.
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;

private:
    std::int32_t m_rowBytes;
};
