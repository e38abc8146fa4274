// Any bytes through every run-length decoder: the first byte picks the decoder and the output size,
// the rest is packed data in a buffer of its exact size.
#include "codecs/raster/RLEDecoders.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const std::int32_t unpacked = std::int32_t(data[1]) * 7;
    std::vector<std::uint8_t> packed(data + 2, data + size);
    std::unique_ptr<TDecoder> decoder;
    std::int32_t unpackedBytes = unpacked;
    switch (choice % 9) {
    case 0: decoder = std::make_unique<TPackbitsRLEDecoder>(); break;
    case 1: decoder = std::make_unique<TPCXRLEDecoder>(); break;
    case 2: decoder = std::make_unique<TSGIRLEDecoder>(8); break;
    case 3: decoder = std::make_unique<TSGIRLEDecoder>(16); break;
    case 4: decoder = std::make_unique<TCUTRLEDecoder>(); break;
    case 5: decoder = std::make_unique<TPSPRLEDecoder>(); break;
    case 6: decoder = std::make_unique<TRLADecoder>(); break;
    default: {
        const int depths[] = {8, 15, 16, 24, 32};
        const int depth = depths[(choice / 9) % 5];
        decoder = std::make_unique<TTargaRLEDecoder>(depth);
        unpackedBytes = unpacked * ((depth + 1) / 8);
        if (choice % 9 == 8) {
            // The encoder over the packed bytes as pixels, then back.
            const std::uint32_t pixels = std::uint32_t(packed.size()) / std::uint32_t((depth + 1) / 8);
            std::vector<std::uint8_t> encoded(std::size_t(pixels) * std::size_t((depth + 1) / 8 + 1) + 1);
            std::uint32_t stored = 0;
            decoder->Encode(packed.data(), encoded.data(), pixels, stored);
            if (stored > encoded.size())
                __builtin_trap();
            return 0;
        }
    }
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(unpackedBytes));
    const void* source = packed.data();
    void* dest = out.data();
    decoder->Decode(source, dest, std::int32_t(packed.size()), unpacked);
    return 0;
}
