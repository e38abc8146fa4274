// A CUT picture with or without a palette file: the first byte says whether there is one and the
// second how many bytes of what follows it takes (times 8); the rest is the picture.
#include "codecs/raster/CutReader.h"
#include "codecs/raster/MemoryRasterTarget.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool withPalette = data[0] & 1;
    const std::size_t paletteBytes = withPalette ? std::min<std::size_t>(std::size_t(data[1]) * 8, size - 2) : 0;
    std::optional<std::vector<std::uint8_t>> palette;
    if (withPalette)
        palette.emplace(data + 2, data + 2 + paletteBytes);
    TMemoryStream stream;
    stream.WriteBuffer(data + 2 + paletteBytes, std::int64_t(size - 2 - paletteBytes));
    stream.SetPosition(0);
    TColorManager converter;
    TImageProperties properties;
    TMemoryRasterTarget target;
    try {
        TCutReader reader(converter, properties);
        reader.SetPaletteFile(std::move(palette));
        reader.Load(stream, target);
    } catch (const Exception&) {
    }
    return 0;
}
