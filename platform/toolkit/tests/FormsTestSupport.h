#pragma once
// Helpers for the form tests: a guard that ends a modal loop that would otherwise never end, and
// a capture of what the application reports.
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <vector>

namespace forms_test {

// Ends any modal form with mrAbort when a test's own route to close it fails: the test then fails
// on the result instead of hanging. Only a stuck form meets the limit: a busy machine can stretch a
// test's own route by seconds.
class TModalBound {
public:
    explicit TModalBound(TForm& form, UINT ms = testing_support::kStuckLimitMs) : m_timer(::SetTimer(nullptr, 0, ms, &Expired))
    {
        s_form = &form;
    }
    ~TModalBound()
    {
        ::KillTimer(nullptr, m_timer);
        s_form = nullptr;
    }

private:
    static void CALLBACK Expired(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_form)
            s_form->SetModalResult(mrAbort);
    }
    static inline TForm* s_form = nullptr;
    UINT_PTR m_timer;
};

// Collects what reaches Application->OnException while it lives, and keeps message boxes away.
class TExceptionCapture {
public:
    TExceptionCapture()
    {
        Application->OnException = [this](TObject* sender, const Exception& error) {
            m_messages.push_back(error.Message());
            m_senders.push_back(sender);
        };
    }
    ~TExceptionCapture() { Application->OnException = nullptr; }
    const std::vector<String>& Messages() const { return m_messages; }
    const std::vector<TObject*>& Senders() const { return m_senders; }

private:
    std::vector<String> m_messages;
    std::vector<TObject*> m_senders;
};

// Posts a key press (down, char) as the keyboard would to `window`.
inline void PostKey(HWND window, WPARAM key, wchar_t ch)
{
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    if (ch)
        ::PostMessageW(window, WM_CHAR, ch, scan | 1);
    ::PostMessageW(window, WM_KEYUP, key, scan | 1 | (1LL << 30) | (1LL << 31));
}

}  // namespace forms_test
