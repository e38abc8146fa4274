// Any bytes as a TIFF file. Pictures may legitimately reach the library's size cap from a few bytes
// (stored strips cut short are filled with zeros); converting hundreds of megabytes tells the fuzzer
// nothing, so such inputs are only described, not loaded.
#include "codecs/raster/TiffReader.h"
#include "codecs/raster/tests/FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!FuzzPictureIsSmall<TTiffReader>(data, size))
        return 0;
    return FuzzReader<TTiffReader>(data, size);
}
