// The list view's column header: the native "SysHeader32" child keeps its layout, tracking and
// notifications, and the view paints it, plainly or from the header entry's picture.
#include "skin/controls/SkinListView.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kHeaderOwnerProp[] = L"cv.SkinListViewHeader";
// The header is always this much wider than the view asks, so that no gap shows at its right end
// while the view scrolls across.
constexpr int kHeaderExtraWidth = 25;
constexpr int kCaptionMargin = 5;
constexpr TColor kPressedFrame = static_cast<TColor>(0x00800000);
constexpr TColor kPressedFace = static_cast<TColor>(0x00B59385);

}  // namespace

// The header's paint DC for a paint that was handed none: BeginPaint's, given back at the end.
class TskSkinCustomListView::THeaderPaintDC {
public:
    THeaderPaintDC(HWND header, HDC given) : m_header(given ? nullptr : header)
    {
        m_dc = given ? given : ::BeginPaint(header, &m_paint);
    }
    ~THeaderPaintDC()
    {
        if (m_header)
            ::EndPaint(m_header, &m_paint);
    }
    THeaderPaintDC(const THeaderPaintDC&) = delete;
    THeaderPaintDC& operator=(const THeaderPaintDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_header;
    HDC m_dc = nullptr;
    PAINTSTRUCT m_paint{};
};

void TskSkinCustomListView::HeaderCreated(HWND child)
{
    wchar_t className[81] = {};
    ::GetClassNameW(child, className, 80);
    if (std::wstring_view(className) != L"SysHeader32" || !ShowColumnHeaders())
        return;
    ReleaseHeader();
    m_header = child;
    ::SetPropW(child, kHeaderOwnerProp, this);
    m_headerOldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TskSkinCustomListView::HeaderProc)));
}

void TskSkinCustomListView::ReleaseHeader()
{
    if (!m_header)
        return;
    ::SetWindowLongPtrW(m_header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_headerOldProc));
    ::RemovePropW(m_header, kHeaderOwnerProp);
    m_header = nullptr;
    m_headerOldProc = nullptr;
    m_pressedSection = -1;
    m_headerPressed = false;
    m_dividerPressed = false;
}

LRESULT CALLBACK TskSkinCustomListView::HeaderProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam)
{
    auto* view = static_cast<TskSkinCustomListView*>(::GetPropW(window, kHeaderOwnerProp));
    if (!view || view->m_header != window)
        return ::DefWindowProcW(window, msg, wparam, lparam);
    try {
        return view->HeaderWndProc(msg, wparam, lparam);
    } catch (...) {
        // Nothing may unwind into user32.
        Application->HandleException(view);
        return 0;
    }
}

LRESULT TskSkinCustomListView::HeaderWndProc(UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_WINDOWPOSCHANGING:
        reinterpret_cast<WINDOWPOS*>(lparam)->cx += kHeaderExtraWidth;
        return 0;
    case WM_PAINT:
        PaintHeader(reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCDESTROY: {
        // The header dies with the view's window (a new view style makes a new one): its old
        // procedure goes back before the handle can name another window.
        const WNDPROC oldProc = m_headerOldProc;
        const HWND header = m_header;
        ReleaseHeader();
        return ::CallWindowProcW(oldProc, header, msg, wparam, lparam);
    }
    }
    const LRESULT result = ::CallWindowProcW(m_headerOldProc, m_header, msg, wparam, lparam);
    switch (msg) {
    case WM_MOUSEMOVE:
        if (m_dividerPressed)
            ::RedrawWindow(m_header, nullptr, nullptr, RDW_INVALIDATE);
        break;
    case WM_LBUTTONDOWN: {
        const int x = static_cast<short>(LOWORD(lparam)), y = static_cast<short>(HIWORD(lparam));
        m_pressedSection = HitTestHeaderSection(x, y);
        HDHITTESTINFO hit{};
        hit.pt = {x, y};
        ::SendMessageW(m_header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        m_dividerPressed = (hit.flags & HHT_ONDIVIDER) != 0;
        m_headerPressed = !m_dividerPressed;
        InvalidateHeader(false);
        break;
    }
    case WM_LBUTTONUP:
        m_headerPressed = false;
        m_pressedSection = -1;
        InvalidateHeader(false);
        break;
    }
    return result;
}

void TskSkinCustomListView::InvalidateHeader(bool erase) const
{
    if (m_header)
        ::InvalidateRect(m_header, nullptr, erase);
}

TRect TskSkinCustomListView::GetHeaderSectionRect(int index) const
{
    RECT r{};
    if (!m_header || !::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return {};
    return {r.left, r.top, r.right, r.bottom};
}

int TskSkinCustomListView::HitTestHeaderSection(int x, int y) const
{
    if (!m_header)
        return -1;
    const int count = static_cast<int>(::SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const TRect r = GetHeaderSectionRect(i);
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
            return i;
    }
    return -1;
}

void TskSkinCustomListView::LoadHeaderSkin()
{
    m_headerSkinIndex = SkinEntryIndexOf(SkinData(), m_headerSkinDataName);
    m_headerSkin = {};
    const auto* entry = dynamic_cast<const TskDataSkinButtonControl*>(SkinEntryAt(SkinData(), m_headerSkinIndex));
    if (!entry)
        return;
    m_headerSkin.picture = SkinPictureAt(SkinData(), entry->pictureindex);
    m_headerSkin.skinRect = entry->skinrect;
    m_headerSkin.downSkinRect = !IsNullRect(entry->downskinrect)     ? entry->downskinrect
                                : !IsNullRect(entry->activeskinrect) ? entry->activeskinrect
                                                                      : entry->skinrect;
    m_headerSkin.fontColor = entry->fontcolor;
    m_headerSkin.downFontColor = entry->downfontcolor;
    m_headerSkin.geometry.CopyFrom(*entry);
}

void TskSkinCustomListView::PaintHeader(HDC dc)
{
    if (!m_header)
        return;
    THeaderPaintDC paintDC(m_header, dc);
    TCanvas canvas;
    canvas.SetHandle(paintDC.Get());
    LoadHeaderSkin();
    const int count = static_cast<int>(::SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0));
    // With full drag the columns stand in display order, and section i is the header's item shown
    // at position i.
    std::vector<int> items(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        items[static_cast<size_t>(i)] = i;
    if (FullDrag() && count > 0)
        ::SendMessageW(m_header, HDM_GETORDERARRAY, items.size(), reinterpret_cast<LPARAM>(items.data()));
    int right = 0;
    for (int i = 0; i < count; ++i) {
        const TRect r = GetHeaderSectionRect(items[static_cast<size_t>(i)]);
        DrawHeaderSection(&canvas, i, r, i == m_pressedSection && m_headerPressed);
        right = std::max(right, r.Right);
    }
    RECT client{};
    ::GetClientRect(m_header, &client);
    DrawHeaderRest(&canvas, {right, 0, client.right + 1, client.bottom});
    canvas.SetHandle(nullptr);
}

void TskSkinCustomListView::BuildHeaderImage(TBitmap* image, const TRect& source, int width, int height, bool noRight)
{
    const THeaderSkin& skin = m_headerSkin;
    TskControlGeometry g = skin.geometry;
    if (g.LBPoint.X != 0 || g.LBPoint.Y != 0) {
        g.ResizeKind = skrBoth;
        int w = width, h = height;
        g.FitToSkin(w, h, true);
        auto build = noRight ? &CreateSkinImageNoRight : &CreateSkinImage;
        build(g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.NewLTPoint, g.NewRTPoint, g.NewLBPoint,
              g.NewRBPoint, g.NewClRect, image, skin.picture, source, width, height, true, g.LeftStretch, g.TopStretch,
              g.RightStretch, g.BottomStretch, g.StretchEffect, g.StretchType);
        return;
    }
    // Three parts across at the skin's own height, then stretched to the section's.
    TBitmap strip;
    const int startPiece = g.LTPoint.X;
    const int endPiece = RectWidth(source) - g.RTPoint.X;
    auto build = noRight ? &CreateHSkinImageNoRight : &CreateHSkinImage;
    build(startPiece, endPiece, &strip, skin.picture, source, width, RectHeight(skin.skinRect), g.StretchEffect);
    image->SetSize(width, height);
    if (strip.Width() > 0 && strip.Height() > 0)
        image->Canvas()->StretchDraw({0, 0, width, height}, &strip);
}

void TskSkinCustomListView::DrawHeaderSection(TCanvas* canvas, int column, const TRect& r, bool pressed)
{
    if (IsNullRect(r))
        return;
    const int width = RectWidth(r), height = RectHeight(r);
    TBitmap image;
    image.SetSize(width, height);
    TCanvas* c = image.Canvas();
    c->SetFont(Font());
    TRect textArea{0, 0, width, height};
    if (m_headerSkin.picture) {
        BuildHeaderImage(&image, pressed ? m_headerSkin.downSkinRect : m_headerSkin.skinRect, width, height, false);
        c->Font()->SetColor(static_cast<TColor>(pressed ? m_headerSkin.downFontColor : m_headerSkin.fontColor));
    } else {
        c->Brush()->SetColor(pressed ? kPressedFrame : clBtnShadow);
        c->FillRect({0, 0, width, height});
        c->Brush()->SetColor(pressed ? kPressedFace : clBtnFace);
        c->FillRect({1, 1, width - 1, height - 1});
        c->Font()->SetColor(clBtnText);
        textArea = {1, 1, width - 1, height - 1};
    }
    DrawHeaderCaption(c, column, {textArea.Left + kCaptionMargin, textArea.Top, textArea.Right - kCaptionMargin,
                                  textArea.Bottom});
    ::BitBlt(canvas->Handle(), r.Left, r.Top, width, height, c->Handle(), 0, 0, SRCCOPY);
}

void TskSkinCustomListView::DrawHeaderCaption(TCanvas* canvas, int column, const TRect& area)
{
    if (column >= Columns()->Count() || IsNullRect(area))
        return;
    const TListColumn* listColumn = Columns()->Items(column);
    String text = listColumn->Caption();
    TCustomImageList* images = SmallImages();
    const int imageIndex = listColumn->ImageIndex();
    const bool withImage = images && imageIndex >= 0 && imageIndex < images->Count();
    const int imageWidth = withImage ? images->Width() : 0;
    const String whole = text;
    FitTextToWidth(canvas, text, HeaderCaptionWidth(area, imageWidth));
    const SIZE extent = canvas->TextExtent(text);
    const TskHeaderCaptionPlace place =
        HeaderCaptionPlace(area, extent.cx, extent.cy, imageWidth, listColumn->Alignment(), text != whole);
    if (withImage)
        images->Draw(canvas, place.ImageLeft, area.Top + RectHeight(area) / 2 - images->Height() / 2, imageIndex);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(RECT{area.Left, area.Top, area.Right, area.Bottom}, place.TextLeft, place.TextTop, text);
}

void TskSkinCustomListView::DrawHeaderRest(TCanvas* canvas, const TRect& r)
{
    if (IsNullRect(r))
        return;
    if (!m_headerSkin.picture) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FillRect({r.Left, r.Top, r.Right, r.Bottom});
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
        return;
    }
    TBitmap image;
    BuildHeaderImage(&image, m_headerSkin.skinRect, RectWidth(r), RectHeight(r), true);
    ::BitBlt(canvas->Handle(), r.Left, r.Top, RectWidth(r), RectHeight(r), image.Canvas()->Handle(), 0, 0, SRCCOPY);
}
