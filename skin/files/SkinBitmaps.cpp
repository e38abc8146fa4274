#include "skin/files/SkinBitmaps.h"

#include "rtl/MemoryStream.h"
#include "toolkit/Bitmap.h"

std::unique_ptr<TBitmap> LoadSkinBitmap(const TBmpBytes& bmp)
{
    auto bitmap = std::make_unique<TBitmap>();
    if (bmp.empty())
        return bitmap;
    TMemoryStream stream;
    stream.WriteBuffer(bmp.data(), static_cast<std::int64_t>(bmp.size()));
    stream.SetPosition(0);
    bitmap->LoadFromStream(&stream);
    return bitmap;
}
