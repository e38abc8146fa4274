#include "toolkit/controls/Button.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/FormServices.h"

#include <cwctype>

namespace {

// The character after the first single "&" of a caption, upper-cased; 0 when there is none.
wchar_t Accelerator(const String& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] != L'&')
            return static_cast<wchar_t>(std::towupper(caption[i + 1]));
        ++i;  // "&&" is a literal ampersand
    }
    return 0;
}

}  // namespace

namespace {

void PublishButton(TPublisher<TButton>& p)
{
    PublishControlGroups(p, {pgAnchors, pgCaption, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"Default", L"Boolean", &TButton::Default, &TButton::SetDefault)
        .Property(L"Cancel", L"Boolean", &TButton::Cancel, &TButton::SetCancel)
        .Property(L"ModalResult", L"TModalResult", &TButton::ModalResult, &TButton::SetModalResult);
}

}  // namespace

TButton::TButton(TComponent* owner) : TNativeControl(owner)
{
    PublishProperties<TButton, TNativeControl>(&PublishButton);
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"BUTTON");
    params.Style |= m_activeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TButton::CreateWnd()
{
    m_activeDefault = m_default;
    TWinControl::CreateWnd();
}

void TButton::SetDefault(bool value)
{
    m_default = value;
    if (!HandleAllocated())
        return;
    // Every button of the form decides again which one Enter clicks.
    RecheckFormDefaultButton(this);
}

void TButton::SetButtonStyle(bool isDefault)
{
    if (!HandleAllocated())
        return;
    const LONG_PTR style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((::GetWindowLongPtrW(Handle(), GWL_STYLE) & 0x0F) != style)
        ::SendMessageW(Handle(), BM_SETSTYLE, static_cast<WPARAM>(style), TRUE);
}

void TButton::Click()
{
    SetFormModalResult(this, m_modalResult);
    TWinControl::Click();
}

void TButton::CMDialogKey(TMessage& message)
{
    const bool enterForUs = message.WParam == VK_RETURN && m_activeDefault;
    const bool escForUs = message.WParam == VK_ESCAPE && m_cancel;
    if ((enterForUs || escForUs) && KeyDataToShiftState(message.LParam).Empty() && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    message.Result = 0;
}

void TButton::CMDialogChar(TMessage& message)
{
    const wchar_t key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(message.WParam)));
    if (key != 0 && key == Accelerator(Caption()) && CanFocus()) {
        SetFocus();
        Click();
        message.Result = 1;
        return;
    }
    message.Result = 0;
}

void TButton::CMFocusChanged(TMessage& message)
{
    auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
    m_activeDefault = dynamic_cast<TButton*>(focused) ? focused == this : m_default;
    SetButtonStyle(m_activeDefault);
}

void TButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED) {
            Click();
            return;
        }
        break;
    case CM_DIALOGKEY:
        CMDialogKey(message);
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        return;
    case CM_FOCUSCHANGED:
        CMFocusChanged(message);
        break;
    case WM_LBUTTONDBLCLK:
        // A double click is two clicks for a push button, as the system's own dialogs do.
        message.Msg = WM_LBUTTONDOWN;
        break;
    }
    TNativeControl::WndProc(message);
}
