#include "web/browser/WebFocusControl.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "web/browser/WebCore.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x444;

// TEmbeddedBrowser and every descendant (a program's own browser class among them).
bool IsBrowser(TWinControl* control)
{
    return dynamic_cast<TCustomEmbeddedBrowser*>(control) != nullptr;
}

}  // namespace

TAppHookWindow::TAppHookWindow(TComponent* owner) : TWinControl(owner)
{
    if (!Application)
        return;
    const HWND appWindow = Application->Handle();
    if (appWindow && ::SetWindowSubclass(appWindow, &TAppHookWindow::SubclassProc, kSubclassId,
                                         reinterpret_cast<DWORD_PTR>(this)))
        m_hookedWindow = appWindow;
}

TAppHookWindow::~TAppHookWindow()
{
    if (m_hookedWindow && ::IsWindow(m_hookedWindow))
        ::RemoveWindowSubclass(m_hookedWindow, &TAppHookWindow::SubclassProc, kSubclassId);
    m_hookedWindow = nullptr;
}

LRESULT CALLBACK TAppHookWindow::SubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                              DWORD_PTR data)
{
    if (msg == WM_WINDOWPOSCHANGING || msg == CM_ACTIVATE) {
        try {
            reinterpret_cast<TAppHookWindow*>(data)->AppMessage(msg);
        } catch (...) {
            if (Application)
                Application->HandleException(reinterpret_cast<TAppHookWindow*>(data));
        }
    }
    if (msg == WM_NCDESTROY)
        reinterpret_cast<TAppHookWindow*>(data)->m_hookedWindow = nullptr;
    return ::DefSubclassProc(hwnd, msg, wparam, lparam);
}

void TAppHookWindow::AppMessage(UINT)
{
    TForm* form = Screen ? Screen->ActiveForm() : nullptr;
    if (!form || !form->HandleAllocated())
        return;
    const HWND activeWindow = ::GetActiveWindow();
    bool active;
    if (form->FormStyle() == fsMDIChild)
        active = ::GetParent(::GetParent(form->Handle())) == activeWindow || ::GetParent(form->Handle()) == activeWindow;
    else
        active = !Application->Terminated() && form->Handle() == activeWindow;
    TWinControl* control = form->ActiveControl();
    if (!active || !form->CanFocus() || !control || !IsBrowser(control) ||
        !control->HandleAllocated())
        return;
    const HWND focus = ::GetFocus();
    const HWND browserWindow = control->Handle();
    // The focus belongs inside the browser's own windows, which are children of the control's.
    if (focus == browserWindow || ::IsChild(browserWindow, focus))
        return;
    ::PostMessageW(browserWindow, WM_WEBREFOCUS, reinterpret_cast<WPARAM>(control), 0);
}

TWebFocusControl::TWebFocusControl() : m_hookWindow(std::make_unique<TAppHookWindow>(nullptr)) {}

TWebFocusControl::~TWebFocusControl() = default;
