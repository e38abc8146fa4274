#pragma once
// The base of the decompressors that the format readers create by an image's packing. A reader
// calls DecodeInit once, Decode for every block of packed data and DecodeEnd once. Decode reads at
// most packedSize bytes from source and writes at most unpackedSize bytes (or pixels, where a
// decoder says so) to dest, a buffer the caller owns; each decoder states whether it moves the two
// pointers on.
#include <cstdint>

class TDecoder {
public:
    virtual ~TDecoder() = default;
    virtual void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) = 0;
    virtual void DecodeEnd() {}
    virtual void DecodeInit() {}
    // Only the Targa run-length decoder packs.
    virtual void Encode(const void* /*source*/, void* /*dest*/, std::uint32_t /*count*/, std::uint32_t& bytesStored)
    {
        bytesStored = 0;
    }
};
