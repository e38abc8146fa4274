#include "web/browser/WebMouseHook.h"

#include "toolkit/forms/Form.h"
#include "toolkit/forms/Screen.h"
#include "web/download/WebCoreTools.h"

namespace {

constexpr LRESULT kSwallowed = 2;

}  // namespace

TWebMouseHook* TWebMouseHook::Acquire()
{
    if (!s_instance)
        s_instance = new TWebMouseHook();  // freed by the last Release
    ++s_instance->m_count;
    return s_instance;
}

void TWebMouseHook::Release()
{
    if (--m_count > 0)
        return;
    if (s_instance == this)
        s_instance = nullptr;
    delete this;
}

TWebMouseHook::~TWebMouseHook()
{
    Uninstall();
}

void TWebMouseHook::Install()
{
    if (!m_hook)
        m_hook = ::SetWindowsHookExW(WH_MOUSE, &TWebMouseHook::HookProc, nullptr, ::GetCurrentThreadId());
}

void TWebMouseHook::Uninstall()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
}

LRESULT CALLBACK TWebMouseHook::HookProc(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HC_ACTION && wparam == WM_MOUSEWHEEL && s_instance && lparam) {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lparam);
        try {
            if (s_instance->WheelAt(info->pt, lparam))
                return kSwallowed;
        } catch (...) {
            // A wheel handler's error must not unwind into the system's hook chain.
        }
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

bool TWebMouseHook::WheelAt(POINT point, LPARAM lp)
{
    const HWND underPointer = ::WindowFromPoint(point);
    bool handled = false;
    if (m_wheelHandler)
        m_wheelHandler(point, underPointer, lp, handled);
    if (m_activeFormOnly) {
        TControl* control = FindControlAtPos(point);
        TForm* form = control ? GetParentForm(control) : nullptr;
        handled = form && Screen && form != Screen->ActiveForm();
    }
    const HWND focused = ::GetFocus();
    if (handled || !underPointer || !focused)
        return false;
    const HWND pointerBrowser = FindParentByClass(underPointer, L"Shell Embedding");
    if (!pointerBrowser || !::IsWindow(pointerBrowser))
        return false;
    const HWND focusedBrowser = FindParentByClass(focused, L"Shell Embedding");
    if (pointerBrowser == focusedBrowser && WindowClassName(focused) != L"Shell DocObject View")
        return false;
    ::SetFocus(underPointer);
    return true;
}
