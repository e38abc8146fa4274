#include "toolkit/objects/UtilityWindow.h"

namespace {

const wchar_t kClassName[] = L"TPUtilWindow";

ATOM RegisterUtilityClass(WNDPROC proc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&windowClass);
}

}  // namespace

TUtilityWindow::TUtilityWindow(TWndMethod method, TUtilityWindowKind kind) : m_method(std::move(method))
{
    static const ATOM registered = RegisterUtilityClass(&TUtilityWindow::WndProc);
    (void)registered;
    const bool topLevel = kind == TUtilityWindowKind::TopLevel;
    // A tool window stays off the taskbar and out of Alt+Tab, although it is top-level.
    m_handle = ::CreateWindowExW(topLevel ? WS_EX_TOOLWINDOW : 0, kClassName, L"", topLevel ? WS_POPUP : 0, 0, 0,
                                 0, 0, topLevel ? nullptr : HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this);
    m_live = m_handle != nullptr;
}

TUtilityWindow::~TUtilityWindow()
{
    m_live = false;
    if (m_handle)
        ::DestroyWindow(m_handle);
}

LRESULT CALLBACK TUtilityWindow::WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // The owner of the method may itself be under construction or destruction around these.
    auto* self = reinterpret_cast<TUtilityWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || !self->m_live || !self->m_method)
        return ::DefWindowProcW(hwnd, msg, wparam, lparam);

    TMessage message{msg, wparam, lparam, 0};
    try {
        self->m_method(message);
    } catch (...) {
        ReportException(nullptr);  // nothing may unwind into user32
    }
    return message.Result;
}

std::unique_ptr<TUtilityWindow> AllocateHWnd(TWndMethod method)
{
    return std::make_unique<TUtilityWindow>(std::move(method), TUtilityWindowKind::TopLevel);
}

