// Any bytes as a PNG file: the reader raises or fills its target, and never reads or writes outside
// its buffers.
#include "codecs/raster/MemoryRasterTarget.h"
#include "codecs/raster/PngReader.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream;
    stream.WriteBuffer(data, std::int64_t(size));
    stream.SetPosition(0);
    TColorManager converter;
    TImageProperties properties;
    TMemoryRasterTarget target;
    try {
        TPngReader(converter, properties).Load(stream, target);
    } catch (const Exception&) {
    }
    return 0;
}
