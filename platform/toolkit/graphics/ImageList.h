#pragma once
// A list of equally sized images over a comctl32 image list. Drawing goes through the virtual
// DoDraw, so a list that keeps its images elsewhere (PNG images with alpha) keeps placeholder
// images in the native list, for the count and the indices, and draws its own.
// The native list is made when something needs it (Handle, a control that shows the list, the
// base drawing, GetBitmap, GetIcon); until then the list keeps copies of what it was given and
// hands them over in order then. A list that draws its own images never loads the common
// controls library for them, which a program's start would otherwise pay before its first paint.
#include "toolkit/objects/Classes.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/objects/Owned.h"

#include "rtl/Event.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TIcon;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;

    // The native list, made on first use with the images added so far.
    HIMAGELIST Handle();
    // Takes over list (its size becomes the list's); with ShareImages it is never destroyed here.
    void SetHandle(HIMAGELIST list);
    bool HandleAllocated() const { return m_handle != nullptr; }
    bool ShareImages() const { return m_shareImages; }
    void SetShareImages(bool shareImages) { m_shareImages = shareImages; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A new size empties the list.
    void SetWidth(int width);
    void SetHeight(int height);
    int Count() const;

    // Each returns the new image's index; mask may be nullptr (the image is opaque).
    int Add(TBitmap* image, TBitmap* mask);
    // The pixels of maskColor become transparent; image itself is left unchanged.
    int AddMasked(TBitmap* image, TColor maskColor);
    int AddIcon(TIcon* icon);
    // Puts the image at index (0 .. Count); the images from there on move up by one.
    void Insert(int index, TBitmap* image, TBitmap* mask);
    void Replace(int index, TBitmap* image, TBitmap* mask);
    // Raises EInvalidOperation for an index outside the list.
    void Delete(int index);
    void Clear();

    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
    void Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType imageType, bool enabled);
    // The image drawn on bitmap, which takes the list's size; false without a native list.
    bool GetBitmap(int index, TBitmap* image);
    bool GetIcon(int index, TIcon* icon);

    TColor BkColor() const { return m_bkColor; }
    void SetBkColor(TColor color);
    TColor BlendColor() const { return m_blendColor; }
    void SetBlendColor(TColor color) { m_blendColor = color; }
    TDrawingStyle DrawingStyle() const { return m_drawingStyle; }
    void SetDrawingStyle(TDrawingStyle style) { m_drawingStyle = style; }
    TImageType ImageType() const { return m_imageType; }
    void SetImageType(TImageType imageType) { m_imageType = imageType; }
    bool Masked() const { return m_masked; }
    // Recreates the (empty) list.
    void SetMasked(bool masked);

    TNotifyEvent OnChange;

protected:
    // style: ILD_xxx flags. Disabled images are drawn embossed in clBtnHighlight and clBtnShadow.
    virtual void DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled);
    virtual void Change();

private:
    // An image added before the native list exists: what its Add, AddMasked or AddIcon call got.
    struct TPendingImage {
        std::unique_ptr<TBitmap> image;
        std::unique_ptr<TBitmap> mask;
        bool masked = false;  // image's pixels of maskColor are transparent
        TColor maskColor = clNone;
        TOwnedIcon icon;
    };

    void CreateList();
    void FreeHandle();
    void CheckIndex(int index) const;
    // True when image can wait for the native list: one of the list's width adds exactly one
    // image (a wider strip would add several), so handing it over later gives the same list.
    bool CanWait(const TBitmap* image) const;
    static TPendingImage PendingImage(TBitmap* image, TBitmap* mask);
    // The mask that ImageList_Replace is given: mask, or a fully opaque one in opaque.
    TBitmap* MaskForReplace(TBitmap* mask, TBitmap& opaque) const;
    static int AddToNativeList(HIMAGELIST list, TPendingImage& image);

    HIMAGELIST m_handle = nullptr;
    std::vector<TPendingImage> m_pending;
    bool m_shareImages = false;
    int m_width = 16;
    int m_height = 16;
    TColor m_bkColor = clNone;
    TColor m_blendColor = clNone;
    TDrawingStyle m_drawingStyle = dsNormal;
    TImageType m_imageType = itImage;
    bool m_masked = true;
};

// The image list a form places: the same list with its properties published.
class TImageList : public TCustomImageList {
public:
    explicit TImageList(TComponent* owner);
};
