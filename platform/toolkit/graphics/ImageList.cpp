#include "toolkit/graphics/ImageList.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/objects/PropertyRegistry.h"

namespace {

COLORREF ImageListColor(TColor color)
{
    if (color == clNone)
        return CLR_NONE;
    if (color == clDefault)
        return CLR_DEFAULT;
    return static_cast<COLORREF>(ColorToRGB(color));
}

void PublishCustomImageList(TPublisher<TCustomImageList>&) {}

void PublishImageList(TPublisher<TImageList>& p)
{
    RegisterEnum<TDrawingStyle>(L"TDrawingStyle", {L"dsFocus", L"dsSelected", L"dsNormal", L"dsTransparent"});
    RegisterEnum<TImageType>(L"TImageType", {L"itImage", L"itMask"});
    p.Color(L"BkColor", &TImageList::BkColor, &TImageList::SetBkColor)
        .Color(L"BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor)
        .Property(L"DrawingStyle", L"TDrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle)
        .Property(L"Height", L"Integer", &TImageList::Height, &TImageList::SetHeight)
        .Property(L"ImageType", L"TImageType", &TImageList::ImageType, &TImageList::SetImageType)
        .Property(L"Masked", L"Boolean", &TImageList::Masked, &TImageList::SetMasked)
        .Property(L"ShareImages", L"Boolean", &TImageList::ShareImages, &TImageList::SetShareImages)
        .Property(L"Width", L"Integer", &TImageList::Width, &TImageList::SetWidth)
        .Property(L"OnChange", L"TNotifyEvent", &TImageList::OnChange, &TImageList::OnChange);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner)
{
    // Published with nothing of its own, so that descendants' property walks reach TComponent.
    PublishProperties<TCustomImageList, TComponent>(&PublishCustomImageList);
}

TImageList::TImageList(TComponent* owner) : TCustomImageList(owner)
{
    PublishProperties<TImageList, TCustomImageList>(&PublishImageList);
}

TCustomImageList::~TCustomImageList()
{
    BeginDestroy();
    FreeHandle();
}

HIMAGELIST TCustomImageList::Handle()
{
    if (m_handle)
        return m_handle;
    CreateList();
    std::vector<TPendingImage> pending = std::move(m_pending);
    m_pending.clear();
    for (TPendingImage& image : pending)
        if (AddToNativeList(m_handle, image) < 0)
            throw EInvalidOperation(L"Failed to add the image to the image list");
    return m_handle;
}

bool TCustomImageList::CanWait(const TBitmap* image) const
{
    return !m_handle && image->Width() == m_width;
}

TCustomImageList::TPendingImage TCustomImageList::PendingImage(TBitmap* image, TBitmap* mask)
{
    TPendingImage pending;
    pending.image = std::make_unique<TBitmap>();
    pending.image->Assign(image);
    if (mask) {
        pending.mask = std::make_unique<TBitmap>();
        pending.mask->Assign(mask);
    }
    return pending;
}

int TCustomImageList::AddToNativeList(HIMAGELIST list, TPendingImage& image)
{
    if (image.icon)
        return ::ImageList_AddIcon(list, image.icon.Get());
    // The copy is ours: ImageList_AddMasked may blacken its masked pixels.
    if (image.masked)
        return ::ImageList_AddMasked(list, image.image->Handle(), static_cast<COLORREF>(ColorToRGB(image.maskColor)));
    return ::ImageList_Add(list, image.image->Handle(), image.mask ? image.mask->Handle() : nullptr);
}

void TCustomImageList::CreateList()
{
    m_handle = ::ImageList_Create(m_width, m_height, ILC_COLOR32 | (m_masked ? ILC_MASK : 0), 4, 4);
    if (!m_handle)
        throw EInvalidOperation(L"Cannot create the image list");
    if (m_bkColor != clNone)
        ::ImageList_SetBkColor(m_handle, ImageListColor(m_bkColor));
}

void TCustomImageList::FreeHandle()
{
    if (m_handle && !m_shareImages)
        ::ImageList_Destroy(m_handle);
    m_handle = nullptr;
}

void TCustomImageList::SetHandle(HIMAGELIST list)
{
    if (list == m_handle)
        return;
    FreeHandle();
    m_pending.clear();
    m_handle = list;
    if (list) {
        int width = 0, height = 0;
        ::ImageList_GetIconSize(list, &width, &height);
        m_width = width;
        m_height = height;
    }
    Change();
}

void TCustomImageList::SetWidth(int width)
{
    if (width == m_width || width <= 0)
        return;
    m_width = width;
    m_pending.clear();
    if (m_handle) {
        FreeHandle();
        CreateList();
    }
    Change();
}

void TCustomImageList::SetHeight(int height)
{
    if (height == m_height || height <= 0)
        return;
    m_height = height;
    m_pending.clear();
    if (m_handle) {
        FreeHandle();
        CreateList();
    }
    Change();
}

void TCustomImageList::SetMasked(bool masked)
{
    if (masked == m_masked)
        return;
    m_masked = masked;
    m_pending.clear();
    if (m_handle) {
        FreeHandle();
        CreateList();
    }
    Change();
}

void TCustomImageList::SetBkColor(TColor color)
{
    m_bkColor = color;
    if (m_handle)
        ::ImageList_SetBkColor(m_handle, ImageListColor(color));
    Change();
}

int TCustomImageList::Count() const
{
    return m_handle ? ::ImageList_GetImageCount(m_handle) : static_cast<int>(m_pending.size());
}

void TCustomImageList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidOperation(L"Invalid ImageList Index");
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask)
{
    if (!image)
        return -1;
    if (CanWait(image)) {
        m_pending.push_back(PendingImage(image, mask));
        Change();
        return Count() - 1;
    }
    const int index = ::ImageList_Add(Handle(), image->Handle(), mask ? mask->Handle() : nullptr);
    if (index < 0)
        throw EInvalidOperation(L"Failed to add the image to the image list");
    Change();
    return index;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor)
{
    if (!image)
        return -1;
    TPendingImage copy = PendingImage(image, nullptr);
    copy.masked = true;
    copy.maskColor = maskColor;
    if (CanWait(image)) {
        m_pending.push_back(std::move(copy));
        Change();
        return Count() - 1;
    }
    const int index = AddToNativeList(Handle(), copy);
    if (index < 0)
        throw EInvalidOperation(L"Failed to add the image to the image list");
    Change();
    return index;
}

int TCustomImageList::AddIcon(TIcon* icon)
{
    if (!icon || icon->Empty())
        return -1;
    if (!m_handle) {
        // An icon is one image whatever its size.
        TPendingImage copy;
        copy.icon.Reset(::CopyIcon(icon->Handle()));
        if (copy.icon) {
            m_pending.push_back(std::move(copy));
            Change();
            return Count() - 1;
        }
    }
    const int index = ::ImageList_AddIcon(Handle(), icon->Handle());
    if (index < 0)
        throw EInvalidOperation(L"Failed to add the icon to the image list");
    Change();
    return index;
}

TBitmap* TCustomImageList::MaskForReplace(TBitmap* mask, TBitmap& opaque) const
{
    // Replacing without a mask keeps the mask of the image that was there, so an opaque image put in
    // the place of a partly transparent one would show holes: without a mask it is opaque, as an
    // added one is.
    if (mask || !m_masked)
        return mask;
    opaque.SetMonochrome(true);
    opaque.SetSize(m_width, m_height);
    opaque.Canvas()->Brush()->SetColor(clBlack);
    opaque.Canvas()->FillRect(RECT{0, 0, m_width, m_height});
    return &opaque;
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask)
{
    if (index < 0 || index > Count())
        throw EInvalidOperation(L"Invalid ImageList Index");
    if (!image)
        return;  // nothing to put in: the list stays as it is
    if (CanWait(image)) {
        m_pending.insert(m_pending.begin() + index, PendingImage(image, mask));
        Change();
        return;
    }
    const int added = Add(image, mask);
    if (added == index)
        return;
    TBitmap opaque;
    mask = MaskForReplace(mask, opaque);
    // comctl32 only appends: the images from index on are copied up by one, then the new image
    // is put in the gap. (Wine's ILCF_SWAP loses the pixels; ILCF_MOVE copies them intact.)
    for (int i = added; i > index; --i)
        ::ImageList_Copy(m_handle, i, m_handle, i - 1, ILCF_MOVE);
    ::ImageList_Replace(m_handle, index, image->Handle(), mask ? mask->Handle() : nullptr);
    Change();
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask)
{
    CheckIndex(index);
    if (!image)
        return;
    if (CanWait(image)) {
        m_pending[static_cast<size_t>(index)] = PendingImage(image, mask);
        Change();
        return;
    }
    TBitmap opaque;
    mask = MaskForReplace(mask, opaque);
    if (!::ImageList_Replace(Handle(), index, image->Handle(), mask ? mask->Handle() : nullptr))
        throw EInvalidOperation(L"Failed to replace the image of the image list");
    Change();
}

void TCustomImageList::Delete(int index)
{
    CheckIndex(index);
    if (m_handle)
        ::ImageList_Remove(m_handle, index);
    else
        m_pending.erase(m_pending.begin() + index);
    Change();
}

void TCustomImageList::Clear()
{
    if (m_handle)
        ::ImageList_Remove(m_handle, -1);
    m_pending.clear();
    Change();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled)
{
    Draw(canvas, x, y, index, m_drawingStyle, m_imageType, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType imageType,
                            bool enabled)
{
    static constexpr UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    if ((!m_handle && m_pending.empty()) || !canvas)
        return;
    DoDraw(index, canvas, x, y, kStyles[style] | (imageType == itMask ? ILD_MASK : ILD_NORMAL), enabled);
}

void TCustomImageList::DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled)
{
    const HIMAGELIST list = Handle();
    HDC dc = canvas->Handle();
    if (enabled) {
        ::ImageList_DrawEx(list, index, dc, x, y, 0, 0, ImageListColor(m_bkColor), ImageListColor(m_blendColor),
                           style);
        return;
    }
    // The image's shape, black where it is opaque, painted twice through a brush: highlight one
    // pixel down and right, shadow on top.
    TOwnedDC maskDC(::CreateCompatibleDC(dc));
    TOwnedBitmap mask(::CreateBitmap(m_width, m_height, 1, 1, nullptr));
    if (!maskDC || !mask)
        throw EOutOfResources(L"Out of system resources");
    const TSelectObject selectMask(maskDC.Get(), mask.Get());
    ::PatBlt(maskDC.Get(), 0, 0, m_width, m_height, WHITENESS);
    ::ImageList_DrawEx(list, index, maskDC.Get(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);

    const COLORREF oldText = ::SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF oldBk = ::SetBkColor(dc, RGB(0, 0, 0));
    constexpr DWORD kDSPDxax = 0x00E20746;  // brush where the source is white, destination elsewhere
    for (const auto& [color, offset] : {std::pair{clBtnHighlight, 1}, std::pair{clBtnShadow, 0}}) {
        TOwnedBrush brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
        const TSelectObject selectBrush(dc, brush.Get());
        ::BitBlt(dc, x + offset, y + offset, m_width, m_height, maskDC.Get(), 0, 0, kDSPDxax);
    }
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBk);
}

bool TCustomImageList::GetBitmap(int index, TBitmap* image)
{
    if (!image || (!m_handle && m_pending.empty()))
        return false;
    image->SetSize(m_width, m_height);
    Draw(image->Canvas(), 0, 0, index);
    return true;
}

bool TCustomImageList::GetIcon(int index, TIcon* icon)
{
    if (!icon || (!m_handle && m_pending.empty()))
        return false;
    HICON image = ::ImageList_GetIcon(Handle(), index, ILD_NORMAL);
    if (!image)
        return false;
    icon->SetHandle(image);
    return true;
}

void TCustomImageList::Change()
{
    if (OnChange)
        OnChange(this);
}
