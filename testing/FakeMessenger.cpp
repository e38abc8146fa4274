#include "testing/FakeMessenger.h"

#include "testing/MessagePump.h"

#include <cstdlib>

namespace testing_support {

namespace {

constexpr UINT_PTR kMoveTimer = 1;
constexpr UINT kMovePeriod = 40;
constexpr int kBandWidth = 24;

void RegisterClassOnce(const wchar_t* className, WNDPROC proc)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    if (::GetClassInfoExW(::GetModuleHandleW(nullptr), className, &wc))
        return;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    ::RegisterClassExW(&wc);
}

bool ScreenShows(POINT at, COLORREF color)
{
    const HDC screen = ::GetDC(nullptr);
    const COLORREF shown = ::GetPixel(screen, at.x, at.y);
    ::ReleaseDC(nullptr, screen);
    constexpr int kTolerance = 8;  // a display of fewer bits per channel
    return shown != CLR_INVALID && std::abs(GetRValue(shown) - GetRValue(color)) <= kTolerance &&
           std::abs(GetGValue(shown) - GetGValue(color)) <= kTolerance &&
           std::abs(GetBValue(shown) - GetBValue(color)) <= kTolerance;
}

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

}  // namespace

TFakeMessenger::TFakeMessenger(const wchar_t* className, const RECT& windowRect, COLORREF background,
                               COLORREF block, const RECT& blockRect)
    : m_background(background), m_block(block), m_blockRect(blockRect)
{
    RegisterClassOnce(className, &TFakeMessenger::WindowProc);
    m_window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, L"Conversation", WS_POPUP | WS_VISIBLE,
                                 windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                                 windowRect.bottom - windowRect.top, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                 this);
    ::SetTimer(m_window, kMoveTimer, kMovePeriod, nullptr);
    ::UpdateWindow(m_window);
}

TFakeMessenger::~TFakeMessenger()
{
    Close();
}

void TFakeMessenger::Close()
{
    if (m_window && ::IsWindow(m_window))
        ::DestroyWindow(m_window);
    m_window = nullptr;
}

bool TFakeMessenger::WaitUntilShown() const
{
    RECT client;
    ::GetClientRect(m_window, &client);
    // A background point below the moving band and off the block and the clock, and the block's centre.
    const int middle = (client.top + kBandHeight + client.bottom) / 2;
    POINT background{};
    for (POINT candidate : {POINT{client.left + 1, client.bottom - 2}, POINT{client.right - 2, client.bottom - 2},
                            POINT{client.left + 1, middle}, POINT{client.right - 2, middle},
                            POINT{client.right / 2, middle}}) {
        background = candidate;
        if (!::PtInRect(&m_blockRect, candidate) && !::PtInRect(&m_clockRect, candidate))
            break;
    }
    POINT block{(m_blockRect.left + m_blockRect.right) / 2, (m_blockRect.top + m_blockRect.bottom) / 2};
    const bool hasBlock = !::IsRectEmpty(&m_blockRect);
    ::ClientToScreen(m_window, &background);
    ::ClientToScreen(m_window, &block);
    return PumpUntil([&] {
        ShowPaintedOnDisplay();
        return ::IsWindowVisible(m_window) && ScreenShows(background, m_background) &&
               (!hasBlock || ScreenShows(block, m_block));
    });
}

void TFakeMessenger::SetClockCode(const RECT& rect, uint16_t value)
{
    m_clockRect = rect;
    m_clockValue = value;
    // Drawn at once on the window's own device context rather than through a paint message, which
    // would wait for the message loop: the value is the moment of this call.
    if (HDC dc = ::GetDC(m_window)) {
        DrawClockCode(dc);
        ::ReleaseDC(m_window, dc);
    }
    ::GdiFlush();
}

void TFakeMessenger::DrawClockCode(HDC dc) const
{
    if (::IsRectEmpty(&m_clockRect))
        return;
    const uint32_t check = (m_clockValue ^ m_clockValue >> 4 ^ m_clockValue >> 8 ^ m_clockValue >> 12) & 0xF;
    const uint32_t bits = m_clockValue | check << 16;
    const int width = (m_clockRect.right - m_clockRect.left) / kClockColumns;
    const int height = (m_clockRect.bottom - m_clockRect.top) / kClockRows;
    for (int i = 0; i < kClockColumns * kClockRows; ++i) {
        const int x = m_clockRect.left + i % kClockColumns * width;
        const int y = m_clockRect.top + i / kClockColumns * height;
        Fill(dc, {x, y, x + width, y + height}, (bits >> i & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
}

LRESULT CALLBACK TFakeMessenger::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    auto* self = reinterpret_cast<TFakeMessenger*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_TIMER:
        if (self) {
            ++self->m_ticks;
            RECT band;
            ::GetClientRect(window, &band);
            band.bottom = kBandHeight;
            ::InvalidateRect(window, &band, FALSE);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(window, &ps);
        if (self)
            self->Paint(dc);
        ::EndPaint(window, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

void TFakeMessenger::Paint(HDC dc)
{
    ++m_paints;
    RECT client;
    ::GetClientRect(m_window, &client);
    Fill(dc, client, m_background);
    Fill(dc, m_blockRect, m_block);
    DrawClockCode(dc);
    const int width = client.right - client.left;
    const int x = width > kBandWidth ? (m_ticks * 4) % (width - kBandWidth) : 0;
    const RECT band = {x, 0, x + kBandWidth, kBandHeight};
    Fill(dc, band, RGB(255, 255, 255));
}

}  // namespace testing_support
