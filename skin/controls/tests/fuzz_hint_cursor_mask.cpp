// The cursor-mask reader of the skinned hint on arbitrary bits and sizes: it must stay inside the
// bits it is given.
#include "skin/controls/SkinHintGeometry.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    TskCursorMask mask;
    mask.Width = data[0] % 129;
    mask.Height = data[1] % 257;
    mask.BitsPerPixel = data[2] % 2 ? 1 : 32;
    mask.HotSpotY = data[3] % 64;
    std::vector<std::uint8_t> bits(data + 4, data + size);  // exactly the bits given, for ASan
    mask.Bits = bits.data();
    mask.Size = bits.size();
    CursorHeightBelowHotSpot(mask, 32);
    return 0;
}
