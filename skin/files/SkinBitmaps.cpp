#include "skin/files/SkinBitmaps.h"

#include "toolkit/Bitmap.h"

std::unique_ptr<TBitmap> LoadSkinBitmap(const TBmpBytes& bmp)
{
    auto bitmap = std::make_unique<TBitmap>();
    if (bmp.empty())
        return bitmap;
    bitmap->LoadFromBmpBytes(bmp.data(), bmp.size());
    return bitmap;
}
