// Any bytes as a packed skin file, decoded as the skin container takes it before building its
// bitmaps: the packed header, inflating, the image, the container's INI content and descriptions.
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/form/DecodedSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        TMemoryStream file;
        file.WriteBuffer(data, static_cast<std::int64_t>(size));
        file.SetPosition(0);
        TMemoryStream compressed;
        ReadPackedSkin(file, compressed);
        if (compressed.Size() == 0)
            return 0;
        const std::optional<TDecodedSkin> skin = DecodeStoredSkin(compressed);
        if (skin)
            for (const auto& area : skin->Content.AreaList)
                (void)skin->Content.GetAreaIndex(area->IDName);
    } catch (const Exception&) {
    }
    return 0;
}
