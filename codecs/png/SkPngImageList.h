#pragma once
// An image list of PNG pictures with per-pixel alpha. The native list keeps one placeholder per
// picture, so that controls that take an image list count and index it as usual; drawing paints
// the PNG, faded to half strength for disabled images.
#include "codecs/png/SkPngImage.h"
#include "rtl/Collection.h"
#include "toolkit/graphics/ImageList.h"

#include <memory>

class TBitmap;
class TskPngImageList;

class TskPngImageItem : public TCollectionItem {
public:
    explicit TskPngImageItem(TCollection* collection);
    ~TskPngImageItem() override;

    void Assign(TPersistent* source) override;
    String DisplayName() const override;

    TskPngImage* PngImage() const { return m_pngImage.get(); }
    // The item's picture takes a copy of value.
    void SetPngImage(TskPngImage* value);
    // The item's picture becomes picture itself, without a copy; nullptr leaves it as it is.
    void TakePngImage(std::unique_ptr<TskPngImage> picture);
    String Name() const { return m_name; }
    void SetName(const String& name) { m_name = name; }

private:
    TskPngImageList* ImageList() const;

    std::unique_ptr<TskPngImage> m_pngImage;
    String m_name;
};

class TskPngImageItems : public TCollection {
public:
    explicit TskPngImageItems(TskPngImageList* imageList);
    TskPngImageItem* Add() { return static_cast<TskPngImageItem*>(TCollection::Add()); }
    // Raises the list error outside 0 .. Count - 1.
    TskPngImageItem* Items(int index) const { return static_cast<TskPngImageItem*>(TCollection::Items(index)); }
    TskPngImageList* ImageList() const;
};

class TskPngImageList : public TCustomImageList {
public:
    explicit TskPngImageList(TComponent* owner);
    ~TskPngImageList() override;

    TskPngImageItems* PngImages() const { return m_pngImages.get(); }
    void SetPngImages(TskPngImageItems* value) { m_pngImages->Assign(value); }
    int PngWidth() const { return Width(); }
    // A new size empties the list (but not while the list is being loaded).
    void SetPngWidth(int width);
    int PngHeight() const { return Height(); }
    void SetPngHeight(int height);

protected:
    void DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled) override;

private:
    friend class TskPngImageItem;
    // The native list's stand-in for a new item, made once per size.
    TBitmap* Placeholder();

    std::unique_ptr<TskPngImageItems> m_pngImages;
    std::unique_ptr<TBitmap> m_placeholder;
};

// Lowers the opacity of the whole picture (127 halves it); grey and palette pictures become RGB
// pictures with alpha.
void FadeImage(TskPngImage& image, int level);
