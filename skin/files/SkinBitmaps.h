#pragma once
// The pictures of a stored-skin image as the toolkit's bitmaps.
#include "skin/files/StoredSkinImage.h"

#include <cstdint>
#include <memory>

class TBitmap;

// A BMP file of the image as a bitmap; an empty one (an absent picture) gives an empty bitmap.
// A file the bitmap reader refuses raises EInvalidGraphic.
std::unique_ptr<TBitmap> LoadSkinBitmap(const TBmpBytes& bmp);

// A picture of a skin kept as its BMP file until something first asks for its bitmap. Making a
// bitmap costs mostly the first writes into its new pixel memory, and a program's first paint uses
// only some of a skin's pictures: the others are made when a form first needs them, or never.
// The file is checked when the picture is taken, so a file the bitmap reader refuses is refused
// then, as LoadSkinBitmap would refuse it.
class TSkinBitmapOnDemand {
public:
    // An absent picture: an empty bitmap.
    TSkinBitmapOnDemand();
    // storage keeps bmp's bytes; without it (bytes the caller owns) the bitmap is made at once.
    // Raises EInvalidGraphic for a file the bitmap reader refuses.
    TSkinBitmapOnDemand(TBmpBytes bmp, std::shared_ptr<const std::uint8_t[]> storage);
    TSkinBitmapOnDemand(TSkinBitmapOnDemand&&) noexcept;
    TSkinBitmapOnDemand& operator=(TSkinBitmapOnDemand&&) noexcept;
    ~TSkinBitmapOnDemand();

    // The bitmap, made on the first call and the same one afterwards; never null. A picture the
    // system cannot make (out of GDI resources) is an empty bitmap rather than an error in a paint.
    TBitmap* Get() const;
    // Whether the bitmap has been made.
    bool Made() const { return m_bitmap != nullptr; }

private:
    mutable TBmpBytes m_bmp;
    mutable std::shared_ptr<const std::uint8_t[]> m_storage;
    mutable std::unique_ptr<TBitmap> m_bitmap;
};
