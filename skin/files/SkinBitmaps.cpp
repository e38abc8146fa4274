#include "skin/files/SkinBitmaps.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/BitmapFile.h"

std::unique_ptr<TBitmap> LoadSkinBitmap(const TBmpBytes& bmp)
{
    auto bitmap = std::make_unique<TBitmap>();
    if (bmp.empty())
        return bitmap;
    bitmap->LoadFromBmpBytes(bmp.data(), bmp.size());
    return bitmap;
}

TSkinBitmapOnDemand::TSkinBitmapOnDemand() = default;

TSkinBitmapOnDemand::TSkinBitmapOnDemand(TBmpBytes bmp, std::shared_ptr<const std::uint8_t[]> storage)
    : m_bmp(bmp), m_storage(std::move(storage))
{
    if (bmp.empty())
        return;
    if (!m_storage) {
        m_bitmap = LoadSkinBitmap(bmp);
        m_bmp = {};
        return;
    }
    DecodeBitmapFileRows(bmp.data(), bmp.size());  // the headers' checks, without the pixels
}

TSkinBitmapOnDemand::TSkinBitmapOnDemand(TSkinBitmapOnDemand&&) noexcept = default;
TSkinBitmapOnDemand& TSkinBitmapOnDemand::operator=(TSkinBitmapOnDemand&&) noexcept = default;
TSkinBitmapOnDemand::~TSkinBitmapOnDemand() = default;

TBitmap* TSkinBitmapOnDemand::Get() const
{
    if (m_bitmap)
        return m_bitmap.get();
    try {
        m_bitmap = LoadSkinBitmap(m_bmp);
    } catch (const Exception&) {
        m_bitmap = std::make_unique<TBitmap>();  // checked when taken: only the system can refuse it now
    }
    // The file's bytes are no longer needed; the image goes once every picture of it is made.
    m_bmp = {};
    m_storage.reset();
    return m_bitmap.get();
}
