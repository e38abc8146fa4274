#include "skin/form/WindowSubclass.h"

namespace {

constexpr wchar_t kProperty[] = L"TskWindowSubclass";
// The procedure before ours, kept on the window itself for as long as ours may still be called.
constexpr wchar_t kSavedProperty[] = L"TskWindowSubclass.Saved";

}  // namespace

TskWindowSubclass::TskWindowSubclass(HWND window, THandler handler) : m_window(window), m_handler(std::move(handler))
{
    ::SetPropW(m_window, kProperty, this);
    m_saved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TskWindowSubclass::Procedure)));
    ::SetPropW(m_window, kSavedProperty, reinterpret_cast<HANDLE>(m_saved));
}

TskWindowSubclass::~TskWindowSubclass() { Release(); }

void TskWindowSubclass::Release()
{
    if (!m_window)
        return;
    ::RemovePropW(m_window, kProperty);
    // Another subclass stacked on ours keeps calling our procedure through its saved pointer: then
    // the saved procedure stays on the window, and our procedure passes everything straight on.
    if (::GetWindowLongPtrW(m_window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TskWindowSubclass::Procedure)) {
        ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_saved));
        ::RemovePropW(m_window, kSavedProperty);
    }
    m_window = nullptr;
}

LRESULT TskWindowSubclass::CallSaved(UINT message, WPARAM wparam, LPARAM lparam)
{
    return m_window ? ::CallWindowProcW(m_saved, m_window, message, wparam, lparam) : 0;
}

LRESULT CALLBACK TskWindowSubclass::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto* self = static_cast<TskWindowSubclass*>(::GetPropW(window, kProperty));
    if (!self) {
        const auto saved = reinterpret_cast<WNDPROC>(::GetPropW(window, kSavedProperty));
        if (message == WM_NCDESTROY)
            ::RemovePropW(window, kSavedProperty);
        return saved ? ::CallWindowProcW(saved, window, message, wparam, lparam)
                     : ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        const WNDPROC saved = self->m_saved;
        self->Release();
        return ::CallWindowProcW(saved, window, message, wparam, lparam);
    }
    LRESULT result = 0;
    if (self->m_handler && self->m_handler(message, wparam, lparam, result))
        return result;
    return self->CallSaved(message, wparam, lparam);
}
