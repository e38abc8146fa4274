#pragma once
// Lempel-Ziv-Welch data of TIFF (codes most significant bit first, the code widens one code early)
// and of GIF (least significant bit first, a minimum code size from the file). One call decodes a
// whole strip or image; neither pointer is moved on, invalid codes are skipped, and output beyond
// unpackedSize is dropped: the reader notices a short image.
#include "codecs/raster/Decoder.h"

#include <cstddef>
#include <functional>

// Where row y of a picture goes.
using TLZWRowTarget = std::function<std::uint8_t*(std::uint32_t y)>;

class TTIFFLZWDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

class TGIFLZWDecoder : public TDecoder {
public:
    explicit TGIFLZWDecoder(std::uint8_t minCodeSize) : m_minCodeSize(minCodeSize) {}
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
    // The same into height rows of width bytes (at most 2^31 - 1 in all), each where rowAt says: a
    // picture goes straight into its bitmap.
    void DecodeRows(const void* source, std::int32_t packedSize, std::uint32_t width, std::uint32_t height,
                    const TLZWRowTarget& rowAt);
    // The bytes that the last Decode wrote: fewer than asked when the codes ran out.
    std::size_t BytesDecoded() const { return m_bytesDecoded; }

private:
    std::uint8_t m_minCodeSize;
    std::size_t m_bytesDecoded = 0;
};
