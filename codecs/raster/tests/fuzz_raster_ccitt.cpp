// Any bytes as Group 3 or modified Huffman fax rows of any width, in either bit order: the decoders
// neither read nor write outside their buffers and always end.
#include "codecs/raster/CCITTDecoders.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const unsigned mode = data[0] % 3;
    const bool reversed = (data[0] & 0x10) != 0;
    const std::uint32_t width = std::uint32_t(data[1] | (data[2] & 0x0F) << 8) + 1;
    const std::uint32_t rows = data[3] % 16 + 1;
    const std::vector<std::uint8_t> packed(data + 4, data + size);
    std::unique_ptr<TDecoder> decoder;
    if (mode == 0)
        decoder = std::make_unique<TCCITTFax3Decoder>(0, reversed, false, width);
    else
        decoder = std::make_unique<TCCITTMHDecoder>(0, reversed, mode == 2, width);
    std::vector<std::uint8_t> out(rows * ((width + 7) / 8));
    const void* source = packed.data();
    void* dest = out.data();
    decoder->Decode(source, dest, std::int32_t(packed.size()), std::int32_t(out.size()));
    return 0;
}
