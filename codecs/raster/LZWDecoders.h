#pragma once
// Lempel-Ziv-Welch data of TIFF (codes most significant bit first, the code widens one code early)
// and of GIF (least significant bit first, a minimum code size from the file). One call decodes a
// whole strip or image; neither pointer is moved on, invalid codes are skipped, and output beyond
// unpackedSize is dropped: the reader notices a short image.
#include "codecs/raster/Decoder.h"

class TTIFFLZWDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

class TGIFLZWDecoder : public TDecoder {
public:
    explicit TGIFLZWDecoder(std::uint8_t minCodeSize) : m_minCodeSize(minCodeSize) {}
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;

private:
    std::uint8_t m_minCodeSize;
};
