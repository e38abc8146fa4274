#include "web/browser/WebFocusControl.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"
#include "toolkit/forms/Screen.h"
#include "web/browser/WebCore.h"

namespace {

// TEmbeddedBrowser and every descendant (a program's own browser class among them).
bool IsBrowser(TWinControl* control)
{
    return dynamic_cast<TCustomEmbeddedBrowser*>(control) != nullptr;
}

}  // namespace

TAppHookWindow::TAppHookWindow(TComponent* owner)
    : TWinControl(owner), m_hook(this, &TAppHookWindow::ApplicationWindowMessage)
{
    if (!Application)
        return;
    Application->HookMainWindow(m_hook);
    m_hookedApplication = Application;
}

TAppHookWindow::~TAppHookWindow()
{
    if (Hooked())
        Application->UnhookMainWindow(m_hook);
}

bool TAppHookWindow::Hooked() const
{
    return m_hookedApplication && m_hookedApplication == Application;
}

// A failure here reaches the application's exception handler through its hook chain.
void TAppHookWindow::ApplicationWindowMessage(TMessage& message)
{
    if (message.Msg == WM_WINDOWPOSCHANGING || message.Msg == CM_ACTIVATE)
        AppMessage(message.Msg);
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
