#include "codecs/png/SkPngImageList.h"

#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/DibPixelMemory.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngEditing.h"
#include "rtl/Format.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/PropertyRegistry.h"

namespace {

void PublishImageList(TPublisher<TskPngImageList>& p)
{
    p.Property(L"PngImages", L"TskPngImageItems", &TskPngImageList::PngImages, &TskPngImageList::SetPngImages)
        .Property(L"PngWidth", L"Integer", &TskPngImageList::PngWidth, &TskPngImageList::SetPngWidth)
        .Property(L"PngHeight", L"Integer", &TskPngImageList::PngHeight, &TskPngImageList::SetPngHeight);
}

void PublishImageItem(TPublisher<TskPngImageItem>& p)
{
    p.Property(L"PngImage", L"TskPngImage", &TskPngImageItem::PngImage, &TskPngImageItem::SetPngImage)
        .Property(L"Name", L"String", &TskPngImageItem::Name, &TskPngImageItem::SetName);
}

}  // namespace

TskPngImageItem::TskPngImageItem(TCollection* collection)
    : TCollectionItem(collection), m_pngImage(std::make_unique<TskPngImage>())
{
    PublishProperties<TskPngImageItem, TObject>(&PublishImageItem);
    m_name = Format(L"PngImage%d", {Index()});
    // Placeholders are all alike, so adding one at the end keeps the indices in step too.
    if (TskPngImageList* list = ImageList())
        list->Add(list->Placeholder(), nullptr);
}

TskPngImageItem::~TskPngImageItem()
{
    m_pngImage.reset();
    TskPngImageList* list = ImageList();
    if (list && Index() >= 0 && Index() < list->Count())
        list->Delete(Index());
}

TskPngImageList* TskPngImageItem::ImageList() const
{
    auto* items = dynamic_cast<TskPngImageItems*>(Collection());
    return items ? items->ImageList() : nullptr;
}

void TskPngImageItem::Assign(TPersistent* source)
{
    if (auto* item = dynamic_cast<TskPngImageItem*>(source)) {
        m_pngImage->Assign(item->m_pngImage.get());
        m_name = item->m_name;
        return;
    }
    TCollectionItem::Assign(source);
}

String TskPngImageItem::DisplayName() const
{
    return m_name.empty() ? TCollectionItem::DisplayName() : m_name;
}

void TskPngImageItem::SetPngImage(TskPngImage* value)
{
    m_pngImage->Assign(value);
    Changed(true);
}

void TskPngImageItem::TakePngImage(std::unique_ptr<TskPngImage> picture)
{
    if (!picture)
        return;
    m_pngImage = std::move(picture);
    Changed(true);
}

TskPngImageItems::TskPngImageItems(TskPngImageList* imageList)
    : TCollection(TCollection::ItemClassOf<TskPngImageItem>(), imageList)
{
}

TskPngImageList* TskPngImageItems::ImageList() const
{
    return dynamic_cast<TskPngImageList*>(Owner());
}

TskPngImageList::TskPngImageList(TComponent* owner)
    : TCustomImageList(owner), m_pngImages(std::make_unique<TskPngImageItems>(this))
{
    PublishProperties<TskPngImageList, TComponent>(&PublishImageList);
}

TskPngImageList::~TskPngImageList()
{
    m_pngImages.reset();
}

TBitmap* TskPngImageList::Placeholder()
{
    // A device bitmap costs a GDI object and a fill each time it is made; the native list keeps
    // its own copy of what it is given, so one stand-in serves every item of this size.
    if (!m_placeholder || m_placeholder->Width() != Width() || m_placeholder->Height() != Height()) {
        m_placeholder = std::make_unique<TBitmap>();
        m_placeholder->SetMonochrome(true);
        m_placeholder->SetSize(Width(), Height());
    }
    return m_placeholder.get();
}

void TskPngImageList::SetPngWidth(int width)
{
    if (width == Width())
        return;
    SetWidth(width);
    if (!ComponentState().Contains(csLoading))
        m_pngImages->Clear();
}

void TskPngImageList::SetPngHeight(int height)
{
    if (height == Height())
        return;
    SetHeight(height);
    if (!ComponentState().Contains(csLoading))
        m_pngImages->Clear();
}

void TskPngImageList::DoDraw(int index, TCanvas* canvas, int x, int y, UINT, bool enabled)
{
    const RECT rect{x, y, x + Width(), y + Height()};
    TskPngImageItem* item = m_pngImages->Items(index);
    if (!item)
        return;
    if (enabled) {
        canvas->StretchDraw(rect, item->PngImage());
        return;
    }
    // Faded afresh on every paint: the item's own picture stays as it is.
    TskPngImage faded;
    faded.Assign(item->PngImage());
    FadeImage(faded, 127);
    canvas->StretchDraw(rect, &faded);
}

void FadeImage(TskPngImage& image, int level)
{
    // A rebuilt picture replaces the store that the canvas draws into.
    image.Canvas()->SetHandle(nullptr);
    FadePng(image.Png(), level);
    if (TChunkIHDR* header = image.Png().Header())
        if (TDibPixelMemory* memory = DibMemoryOf(*header))
            image.Canvas()->SetHandle(memory->DibDC());
}
