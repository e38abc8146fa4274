#include "toolkit/ImageList.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Icon.h"
#include "toolkit/PropertyRegistry.h"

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
    if (!m_handle)
        CreateList();
    return m_handle;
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
    return m_handle ? ::ImageList_GetImageCount(m_handle) : 0;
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
    // ImageList_AddMasked blackens the masked pixels of the bitmap it is given: give it a copy.
    TBitmap copy;
    copy.Assign(image);
    const int index = ::ImageList_AddMasked(Handle(), copy.Handle(), static_cast<COLORREF>(ColorToRGB(maskColor)));
    if (index < 0)
        throw EInvalidOperation(L"Failed to add the image to the image list");
    Change();
    return index;
}

int TCustomImageList::AddIcon(TIcon* icon)
{
    if (!icon || icon->Empty())
        return -1;
    const int index = ::ImageList_AddIcon(Handle(), icon->Handle());
    if (index < 0)
        throw EInvalidOperation(L"Failed to add the icon to the image list");
    Change();
    return index;
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask)
{
    if (index < 0 || index > Count())
        throw EInvalidOperation(L"Invalid ImageList Index");
    const int added = Add(image, mask);
    if (added == index)
        return;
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
    if (!::ImageList_Replace(m_handle, index, image->Handle(), mask ? mask->Handle() : nullptr))
        throw EInvalidOperation(L"Failed to replace the image of the image list");
    Change();
}

void TCustomImageList::Delete(int index)
{
    CheckIndex(index);
    ::ImageList_Remove(m_handle, index);
    Change();
}

void TCustomImageList::Clear()
{
    if (m_handle)
        ::ImageList_Remove(m_handle, -1);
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
    if (!m_handle || !canvas)
        return;
    DoDraw(index, canvas, x, y, kStyles[style] | (imageType == itMask ? ILD_MASK : ILD_NORMAL), enabled);
}

void TCustomImageList::DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled)
{
    HDC dc = canvas->Handle();
    if (enabled) {
        ::ImageList_DrawEx(m_handle, index, dc, x, y, 0, 0, ImageListColor(m_bkColor), ImageListColor(m_blendColor),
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
    ::ImageList_DrawEx(m_handle, index, maskDC.Get(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);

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
    if (!image || !m_handle)
        return false;
    image->SetSize(m_width, m_height);
    Draw(image->Canvas(), 0, 0, index);
    return true;
}

bool TCustomImageList::GetIcon(int index, TIcon* icon)
{
    if (!icon || !m_handle)
        return false;
    HICON image = ::ImageList_GetIcon(m_handle, index, ILD_NORMAL);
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
