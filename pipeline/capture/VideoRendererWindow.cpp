// The renderer's IVideoWindow: its window's caption, styles, visibility, place and owner.
#include "pipeline/capture/VideoRenderer.h"

#include <vfwmsgs.h>

namespace {

// Automation Booleans.
constexpr LONG OATRUE = -1;
constexpr LONG OAFALSE = 0;

constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;  // 0x34
constexpr LONG kRefusedStyles = WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL;

// The window put_Owner made our parent; GetParent would answer an owner for a window that is not
// WS_CHILD (yet).
HWND OwnerWindow(HWND window)
{
    const HWND parent = ::GetAncestor(window, GA_PARENT);
    return parent == ::GetDesktopWindow() ? nullptr : parent;
}

// The window's rectangle, in its owner's client coordinates when it has an owner window.
RECT PlaceInOwner(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    if (const HWND parent = OwnerWindow(window))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Caption(BSTR caption)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    m_form->SetCaption(caption ? caption : L"");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Caption(BSTR* caption)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!caption)
        return E_POINTER;
    const String text = m_form->Caption();
    *caption = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *caption ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_WindowStyle(LONG style)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (style & kRefusedStyles)
        return E_INVALIDARG;
    m_form->ChangeWindowLong(static_cast<DWORD>(style), GWL_STYLE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_WindowStyle(LONG* style)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!style)
        return E_POINTER;
    *style = static_cast<LONG>(::GetWindowLongPtrW(Window(), GWL_STYLE));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_WindowStyleEx(LONG style)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    style &= ~WS_EX_TOPMOST;
    if (style == 0)
        return S_OK;
    m_form->ChangeWindowLong(static_cast<DWORD>(style), GWL_EXSTYLE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_WindowStyleEx(LONG* style)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!style)
        return E_POINTER;
    *style = static_cast<LONG>(::GetWindowLongPtrW(Window(), GWL_EXSTYLE));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_AutoShow(LONG autoShow)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    m_autoShow = autoShow != OAFALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_AutoShow(LONG* autoShow)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!autoShow)
        return E_POINTER;
    *autoShow = m_autoShow ? OATRUE : OAFALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_WindowState(LONG state)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    ::ShowWindow(Window(), state);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_WindowState(LONG* state)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!state)
        return E_POINTER;
    const HWND window = Window();
    if (!::IsWindowVisible(window))
        *state = SW_HIDE;
    else if (::IsIconic(window))
        *state = SW_MINIMIZE;
    else if (::IsZoomed(window))
        *state = SW_MAXIMIZE;
    else
        *state = SW_SHOW;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_BackgroundPalette(LONG)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_BackgroundPalette(LONG*)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Visible(LONG visible)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    ::ShowWindow(Window(), visible != OAFALSE ? SW_SHOWNA : SW_HIDE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Visible(LONG* visible)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!visible)
        return E_POINTER;
    *visible = ::IsWindowVisible(Window()) ? OATRUE : OAFALSE;
    return S_OK;
}

HRESULT TVideoRenderer::MoveWindowPart(TWindowPart part, LONG value)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    const RECT place = PlaceInOwner(Window());
    LONG left = place.left, top = place.top;
    LONG width = place.right - place.left, height = place.bottom - place.top;
    switch (part) {
    case wpLeft: left = value; break;
    case wpTop: top = value; break;
    case wpWidth: width = value; break;
    case wpHeight: height = value; break;
    }
    return ::SetWindowPos(Window(), nullptr, left, top, width, height, kPlaceFlags) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Left(LONG left) { return MoveWindowPart(wpLeft, left); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Top(LONG top) { return MoveWindowPart(wpTop, top); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Width(LONG width) { return MoveWindowPart(wpWidth, width); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Height(LONG height) { return MoveWindowPart(wpHeight, height); }

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Left(LONG* left)
{
    LONG top, width, height;
    return left ? GetWindowPosition(left, &top, &width, &height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Top(LONG* top)
{
    LONG left, width, height;
    return top ? GetWindowPosition(&left, top, &width, &height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Width(LONG* width)
{
    LONG left, top, height;
    return width ? GetWindowPosition(&left, &top, width, &height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Height(LONG* height)
{
    LONG left, top, width;
    return height ? GetWindowPosition(&left, &top, &width, height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_Owner(OAHWND owner)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    ::SetParent(Window(), reinterpret_cast<HWND>(owner));
    ::InvalidateRect(Window(), nullptr, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_Owner(OAHWND* owner)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!owner)
        return E_POINTER;
    *owner = reinterpret_cast<OAHWND>(OwnerWindow(Window()));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_MessageDrain(OAHWND drain)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    m_form->SetMessageDrain(reinterpret_cast<HWND>(drain));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_MessageDrain(OAHWND* drain)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!drain)
        return E_POINTER;
    *drain = reinterpret_cast<OAHWND>(m_form->MessageDrain());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_BorderColor(LONG*)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_BorderColor(LONG)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_FullScreenMode(LONG*)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_FullScreenMode(LONG)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::SetWindowForeground(LONG focus)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    ::SendMessageW(Window(), WM_SHOWWINDOW, static_cast<WPARAM>(focus), 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::NotifyOwnerMessage(OAHWND, LONG msg, LONG_PTR wparam, LONG_PTR lparam)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    const HWND window = Window();
    switch (msg) {
    case WM_MOVE:
        ::PostMessageW(window, WM_PAINT, 0, 0);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_DEVMODECHANGE:
    case WM_ACTIVATEAPP:
    case WM_DISPLAYCHANGE:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTEISCHANGING:
    case WM_PALETTECHANGED:
        if (OwnerWindow(window))
            ::SendMessageW(window, msg, wparam, lparam);
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::SetWindowPosition(LONG left, LONG top, LONG width, LONG height)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    return ::SetWindowPos(Window(), nullptr, left, top, width, height, kPlaceFlags) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetWindowPosition(LONG* left, LONG* top, LONG* width, LONG* height)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!left || !top || !width || !height)
        return E_POINTER;
    RECT rect;
    ::GetWindowRect(Window(), &rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetMinIdealImageSize(LONG* width, LONG* height)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!width || !height)
        return E_POINTER;
    if (IsStopped())
        return VFW_E_WRONG_STATE;
    *width = 320;
    *height = 240;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetMaxIdealImageSize(LONG* width, LONG* height)
{
    return GetMinIdealImageSize(width, height);
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetRestorePosition(LONG* left, LONG* top, LONG* width, LONG* height)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!left || !top || !width || !height)
        return E_POINTER;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    ::GetWindowPlacement(Window(), &placement);
    RECT rect = placement.rcNormalPosition;
    RECT workArea;
    // The placement is in work-area coordinates for a top-level window.
    if (!OwnerWindow(Window()) && ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0))
        ::OffsetRect(&rect, workArea.left, workArea.top);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::HideCursor(LONG)
{
    return NotImplemented();
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::IsCursorHidden(LONG*)
{
    return NotImplemented();
}
