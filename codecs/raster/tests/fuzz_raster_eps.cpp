// Any bytes as an EPS file with a TIFF preview; huge previews are only described (see the TIFF target).
#include "codecs/raster/EpsReader.h"
#include "codecs/raster/tests/FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!FuzzPictureIsSmall<TEpsReader>(data, size))
        return 0;
    return FuzzReader<TEpsReader>(data, size);
}
