// Any bytes as TIFF or GIF LZW data; the output buffer is exactly as large as asked for.
#include "codecs/raster/LZWDecoders.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::int32_t unpacked = std::int32_t(data[1]) << 6 | data[2];
    std::vector<std::uint8_t> packed(data + 3, data + size);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(unpacked));
    const void* source = packed.data();
    void* dest = out.data();
    if (data[0] & 0x80) {
        TTIFFLZWDecoder decoder;
        decoder.Decode(source, dest, std::int32_t(packed.size()), unpacked);
    } else {
        TGIFLZWDecoder decoder(data[0] & 0x0F);
        decoder.Decode(source, dest, std::int32_t(packed.size()), unpacked);
    }
    return 0;
}
