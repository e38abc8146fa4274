#include "toolkit/graphics/Canvas.h"

#include "rtl/Exceptions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Graphic.h"

namespace {

UINT DrawTextFlags(TTextFormat format)
{
    static constexpr struct {
        TTextFormats format;
        UINT flag;
    } kFlags[] = {
        {tfBottom, DT_BOTTOM}, {tfCalcRect, DT_CALCRECT}, {tfCenter, DT_CENTER},
        {tfEditControl, DT_EDITCONTROL}, {tfEndEllipsis, DT_END_ELLIPSIS}, {tfPathEllipsis, DT_PATH_ELLIPSIS},
        {tfExpandTabs, DT_EXPANDTABS}, {tfExternalLeading, DT_EXTERNALLEADING}, {tfLeft, DT_LEFT},
        {tfModifyString, DT_MODIFYSTRING}, {tfNoClip, DT_NOCLIP}, {tfNoPrefix, DT_NOPREFIX},
        {tfRight, DT_RIGHT}, {tfRtlReading, DT_RTLREADING}, {tfSingleLine, DT_SINGLELINE}, {tfTop, DT_TOP},
        {tfVerticalCenter, DT_VCENTER}, {tfWordBreak, DT_WORDBREAK}, {tfHidePrefix, DT_HIDEPREFIX},
        {tfNoFullWidthCharBreak, DT_NOFULLWIDTHCHARBREAK}, {tfPrefixOnly, DT_PREFIXONLY},
        {tfTabStop, DT_TABSTOP}, {tfWordEllipsis, DT_WORD_ELLIPSIS},
    };
    UINT flags = 0;
    for (const auto& entry : kFlags)
        if (format.Contains(entry.format))
            flags |= entry.flag;
    return flags;
}

}  // namespace

TCanvas::TCanvas()
    : m_font(std::make_unique<TFont>()), m_pen(std::make_unique<TPen>()), m_brush(std::make_unique<TBrush>())
{
    ::InitializeCriticalSection(&m_lock);
    m_font->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    m_pen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    m_brush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

TCanvas::~TCanvas()
{
    SetHandle(nullptr);
    ::DeleteCriticalSection(&m_lock);
}

HDC TCanvas::Handle()
{
    RequiredState({csHandleValid});
    return m_handle;
}

void TCanvas::SetHandle(HDC dc)
{
    if (dc != m_handle) {
        if (m_handle)
            DeselectHandles();
        m_handle = dc;
        m_state = {};
    }
    if (dc)
        m_state.Include(csHandleValid);
    else
        m_state.Exclude(csHandleValid);
}

void TCanvas::RequiredState(TCanvasStates required)
{
    const TCanvasStates missing = required - m_state;
    if (missing.Empty())
        return;
    if (missing.Contains(csHandleValid)) {
        CreateHandle();
        if (!m_handle || !m_state.Contains(csHandleValid))
            throw EInvalidOperation(L"Canvas does not allow drawing");
    }
    if (missing.Contains(csFontValid)) {
        ::SelectObject(m_handle, m_font->Handle());
        ::SetTextColor(m_handle, static_cast<COLORREF>(ColorToRGB(m_font->Color())));
        m_state.Include(csFontValid);
    }
    if (missing.Contains(csPenValid)) {
        ::SelectObject(m_handle, m_pen->Handle());
        ::SetROP2(m_handle, m_pen->Rop2());
        m_state.Include(csPenValid);
    }
    if (missing.Contains(csBrushValid)) {
        // The background mode and colour go with the brush: a clear brush means transparent
        // text background and hatch gaps, as everywhere in the toolkit.
        ::UnrealizeObject(m_brush->Handle());
        ::SelectObject(m_handle, m_brush->Handle());
        ::SetBkColor(m_handle, static_cast<COLORREF>(ColorToRGB(m_brush->Color())));
        ::SetBkMode(m_handle, m_brush->Style() == bsClear ? TRANSPARENT : OPAQUE);
        m_state.Include(csBrushValid);
    }
}

void TCanvas::DeselectHandles()
{
    if (!m_handle)
        return;
    if (m_state.Contains(csFontValid))
        ::SelectObject(m_handle, ::GetStockObject(SYSTEM_FONT));
    if (m_state.Contains(csPenValid))
        ::SelectObject(m_handle, ::GetStockObject(BLACK_PEN));
    if (m_state.Contains(csBrushValid))
        ::SelectObject(m_handle, ::GetStockObject(HOLLOW_BRUSH));
    m_state -= TCanvasStates{csFontValid, csPenValid, csBrushValid};
}

void TCanvas::FontChanged(TObject*)
{
    if (m_handle && m_state.Contains(csFontValid)) {
        ::SelectObject(m_handle, ::GetStockObject(SYSTEM_FONT));
        m_state.Exclude(csFontValid);
    }
}

void TCanvas::PenChanged(TObject*)
{
    if (m_handle && m_state.Contains(csPenValid)) {
        ::SelectObject(m_handle, ::GetStockObject(BLACK_PEN));
        m_state.Exclude(csPenValid);
    }
}

void TCanvas::BrushChanged(TObject*)
{
    if (m_handle && m_state.Contains(csBrushValid)) {
        ::SelectObject(m_handle, ::GetStockObject(HOLLOW_BRUSH));
        m_state.Exclude(csBrushValid);
    }
}

void TCanvas::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

POINT TCanvas::PenPos()
{
    RequiredState({csHandleValid});
    POINT position{};
    ::GetCurrentPositionEx(m_handle, &position);
    return position;
}

void TCanvas::MoveTo(int x, int y)
{
    RequiredState({csHandleValid});
    ::MoveToEx(m_handle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::LineTo(m_handle, x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<POINT>& points)
{
    if (points.empty())
        return;
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Polyline(m_handle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polygon(const std::vector<POINT>& points)
{
    if (points.empty())
        return;
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Polygon(m_handle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Rectangle(m_handle, left, top, right, bottom);
    Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Ellipse(m_handle, left, top, right, bottom);
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::RoundRect(m_handle, left, top, right, bottom, cornerWidth, cornerHeight);
    Changed();
}

void TCanvas::Pie(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Pie(m_handle, left, top, right, bottom, startX, startY, endX, endY);
    Changed();
}

void TCanvas::FillRect(const RECT& rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::FillRect(m_handle, &rect, m_brush->Handle());
    Changed();
}

void TCanvas::FrameRect(const RECT& rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::FrameRect(m_handle, &rect, m_brush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const RECT& rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::DrawFocusRect(m_handle, &rect);
    Changed();
}

RECT TCanvas::Frame3D(RECT rect, TColor topColor, TColor bottomColor, int width)
{
    m_pen->SetWidth(1);
    --rect.bottom;
    --rect.right;
    for (; width > 0; --width) {
        // Top and left edges first; the bottom and right ones then own both far corners.
        m_pen->SetColor(topColor);
        Polyline({{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}});
        m_pen->SetColor(bottomColor);
        Polyline({{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left - 1, rect.bottom}});
        ::InflateRect(&rect, -1, -1);
    }
    ++rect.bottom;
    ++rect.right;
    return rect;
}

void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width)
{
    rect = canvas->Frame3D(rect, topColor, bottomColor, width);
}

TColor TCanvas::Pixels(int x, int y)
{
    RequiredState({csHandleValid});
    return static_cast<TColor>(::GetPixel(m_handle, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    Changing();
    RequiredState({csHandleValid, csPenValid});
    ::SetPixel(m_handle, x, y, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ::ExtTextOutW(m_handle, x, y, m_textFlags, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    MoveTo(x + TextWidth(text), y);
    Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const String& text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    UINT options = ETO_CLIPPED | m_textFlags;
    if (m_brush->Style() != bsClear)
        options |= ETO_OPAQUE;
    ::ExtTextOutW(m_handle, x, y, options, &rect, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(RECT& rect, String& text, TTextFormat format)
{
    UINT flags = DrawTextFlags(format);
    if (format.Contains(tfModifyString))
        flags &= ~DT_MODIFYSTRING;  // done on a private copy below, then handed back
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // DT_MODIFYSTRING may append up to four characters ("...") beyond the text.
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 5, L'\0');
    ::DrawTextW(m_handle, buffer.data(), static_cast<int>(text.size()), &rect,
                flags | (format.Contains(tfModifyString) ? DT_MODIFYSTRING : 0));
    if (format.Contains(tfModifyString))
        text.assign(buffer.data());
    Changed();
}

SIZE TCanvas::TextExtent(const String& text)
{
    RequiredState({csHandleValid, csFontValid});
    SIZE size{};
    ::GetTextExtentPoint32W(m_handle, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    StretchDraw(RECT{x, y, x + graphic->Width(), y + graphic->Height()}, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic* graphic)
{
    if (!graphic)
        return;
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    HDC sourceDC = source->Handle();
    ::StretchBlt(m_handle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, sourceDC,
                 sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
                 sourceRect.bottom - sourceRect.top, m_copyMode);
    Changed();
}

void TCanvas::BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& sourceRect, TColor color)
{
    if (!bitmap || bitmap->Empty())
        return;
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    const int width = dest.right - dest.left;
    const int height = dest.bottom - dest.top;
    const int sourceWidth = sourceRect.right - sourceRect.left;
    const int sourceHeight = sourceRect.bottom - sourceRect.top;
    HDC sourceDC = bitmap->Canvas()->Handle();

    // A mask that is white where the bitmap shows color: a colour-to-monochrome blit sets the bits
    // of pixels that equal the source DC's background colour.
    TOwnedDC maskDC(::CreateCompatibleDC(m_handle));
    TOwnedBitmap mask(::CreateBitmap(width, height, 1, 1, nullptr));
    TSelectObject selectMask(maskDC.Get(), mask.Get());
    const COLORREF oldSourceBk = ::SetBkColor(sourceDC, static_cast<COLORREF>(ColorToRGB(color)));
    ::StretchBlt(maskDC.Get(), 0, 0, width, height, sourceDC, sourceRect.left, sourceRect.top, sourceWidth,
                 sourceHeight, SRCCOPY);
    ::SetBkColor(sourceDC, oldSourceBk);

    ::StretchBlt(m_handle, dest.left, dest.top, width, height, sourceDC, sourceRect.left, sourceRect.top,
                 sourceWidth, sourceHeight, SRCCOPY);
    // The brush where the mask is set, the copy elsewhere: DSPDxax is ((D ^ P) & S) ^ D.
    const COLORREF oldText = ::SetTextColor(m_handle, RGB(0, 0, 0));
    const COLORREF oldBk = ::SetBkColor(m_handle, RGB(255, 255, 255));
    constexpr DWORD kDSPDxax = 0x00E20746;
    ::BitBlt(m_handle, dest.left, dest.top, width, height, maskDC.Get(), 0, 0, kDSPDxax);
    ::SetTextColor(m_handle, oldText);
    ::SetBkColor(m_handle, oldBk);
    Changed();
}

RECT TCanvas::ClipRect()
{
    RequiredState({csHandleValid});
    RECT rect{};
    ::GetClipBox(m_handle, &rect);
    return rect;
}

void TCanvas::Refresh()
{
    DeselectHandles();
}

void TCanvas::Lock()
{
    ::EnterCriticalSection(&m_lock);
    ++m_lockCount;
}

bool TCanvas::TryLock()
{
    if (!::TryEnterCriticalSection(&m_lock))
        return false;
    ++m_lockCount;
    return true;
}

void TCanvas::Unlock()
{
    --m_lockCount;
    ::LeaveCriticalSection(&m_lock);
}
