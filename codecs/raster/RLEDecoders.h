#pragma once
// The run-length schemes of Targa, TIFF PackBits, PCX, SGI, Dr. Halo CUT, Paint Shop Pro and
// Alias/Wavefront RLA. Every one of them stops at the end of its input (packedSize bytes) and at the
// end of its output (unpackedSize bytes; Targa counts pixels), whatever the packed data claims; they
// keep no state between calls.
#include "codecs/raster/Decoder.h"

// Moves source on to the first byte after the packets used.
class TTargaRLEDecoder : public TDecoder {
public:
    explicit TTargaRLEDecoder(std::int32_t pixelDepth) : m_pixelDepth(pixelDepth) {}
    // unpackedSize counts pixels. Depths other than 8, 15, 16, 24 and 32 decode nothing.
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
    // Packs count pixels into dest, which must hold count * (bytes per pixel + 1) bytes.
    void Encode(const void* source, void* dest, std::uint32_t count, std::uint32_t& bytesStored) override;
    std::int32_t PixelDepth() const { return m_pixelDepth; }
    // The pixels that the last Decode wrote: fewer than asked when the packets ran out.
    std::uint32_t PixelsDecoded() const { return m_pixelsDecoded; }

private:
    std::int32_t m_pixelDepth;
    std::uint32_t m_pixelsDecoded = 0;
};

class TPackbitsRLEDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

class TPCXRLEDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
    // The bytes that the last Decode wrote: fewer than asked when the packed data ran out.
    std::size_t BytesDecoded() const { return m_bytesDecoded; }

private:
    std::size_t m_bytesDecoded = 0;
};

// 16-bit values stay in the file's byte order.
class TSGIRLEDecoder : public TDecoder {
public:
    explicit TSGIRLEDecoder(std::uint8_t sampleWidth) : m_sampleWidth(sampleWidth) {}
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;

private:
    std::uint8_t m_sampleWidth;
};

// Moves source on to the first byte after the row's terminator (or to the end of the input).
class TCUTRLEDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

class TPSPRLEDecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

class TRLADecoder : public TDecoder {
public:
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};
