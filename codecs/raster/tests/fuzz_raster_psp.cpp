#include "codecs/raster/PspReader.h"
#include "codecs/raster/tests/FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzReader<TPspReader>(data, size);
}
