#include "skin/edits/tests/SkinListTesting.h"

#include "testing/MessagePump.h"


namespace list_test {

void PressAt(HWND window, POINT point, WPARAM keys)
{
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
}

void ReleaseAt(HWND window, POINT point)
{
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void ClickAt(HWND window, POINT point, WPARAM keys)
{
    PressAt(window, point, keys);
    ReleaseAt(window, point);
}

void MoveTo(HWND window, POINT point, WPARAM keys)
{
    ::SendMessageW(window, WM_MOUSEMOVE, keys, MAKELPARAM(point.x, point.y));
}

POINT ItemCentre(HWND list, int index)
{
    RECT rect{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PressKey(HWND window, WORD key, bool alt)
{
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    const LPARAM altBit = alt ? (1 << 29) : 0;
    ::SendMessageW(window, down, key, 1 | altBit);
    ::SendMessageW(window, up, key, 0xC0000001 | altBit);
}

void TypeChar(HWND window, wchar_t c) { ::SendMessageW(window, WM_CHAR, c, 1); }

void Wheel(HWND window, bool away)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, away ? WHEEL_DELTA : -WHEEL_DELTA),
                   MAKELPARAM(rect.left + 2, rect.top + 2));
}

void PumpMessages()
{
    MSG msg{};
    for (int i = 0; i < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

COLORREF ShownPixel(TWinControl* control, int x, int y)
{
    ::RedrawWindow(control->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing_support::ShowPaintedOnDisplay();
    POINT point{x, y};
    ::ClientToScreen(control->Handle(), &point);
    const HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

TDialogKeyListener::TDialogKeyListener(TForm* form, std::vector<WPARAM>& keys) : TCustomControl(form), m_keys(keys)
{
    SetParent(form);
}

void TDialogKeyListener::WndProc(TMessage& message)
{
    if (message.Msg == CM_DIALOGKEY)
        m_keys.push_back(message.WParam);
    TCustomControl::WndProc(message);
}

}  // namespace list_test
