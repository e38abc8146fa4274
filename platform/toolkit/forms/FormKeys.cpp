// The keyboard side of a form: shortcuts (its OnShortCut, its menu, its action lists), key
// preview, dialog keys, and the idle update of its actions.
#include "toolkit/forms/Form.h"

#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"

// ---- keys --------------------------------------------------------------------------------------

bool TForm::IsShortCut(TWMKey& message)
{
    bool handled = false;
    if (OnShortCut)
        OnShortCut(message, handled);
    if (!handled && m_menu)
        handled = MenuIsShortCut(message);
    if (!handled)
        handled = ActionsAreShortCut(message);
    return handled;
}

bool TForm::DialogKey(WPARAM key, LPARAM keyData)
{
    return Perform(CM_DIALOGKEY, key, keyData) != 0;
}

void TForm::CMDialogKey(TMessage& message)
{
    // The controls first: a default button takes Enter, a cancel button Esc.
    Broadcast(message);
    if (message.Result)
        return;
    const bool shiftOrCtrl = (::GetKeyState(VK_CONTROL) < 0) || (::GetKeyState(VK_MENU) < 0);
    if (shiftOrCtrl)
        return;
    switch (message.WParam) {
    case VK_TAB: {
        TWinControl* current = m_activeControl;
        SelectNext(current, ::GetKeyState(VK_SHIFT) >= 0, true);
        message.Result = 1;
        return;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (m_activeControl && m_activeControl->Parent()) {
            const bool forward = message.WParam == VK_RIGHT || message.WParam == VK_DOWN;
            m_activeControl->Parent()->SelectNext(m_activeControl, forward, false);
            message.Result = 1;
        }
        return;
    }
}

bool TForm::PreviewKey(TMessage& message)
{
    // KeyPreview: the form's own key events see the key before the focused control does.
    WORD key = static_cast<WORD>(message.WParam);
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDown(key, shift);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyUp(key, shift);
        break;
    case WM_CHAR: {
        auto ch = static_cast<wchar_t>(message.WParam);
        KeyPress(ch);
        key = ch;
        break;
    }
    default:
        return false;
    }
    message.WParam = key;
    return key == 0;
}

void TForm::ApplyMenu()
{
    if (!HandleAllocated() || m_formStyle == fsMDIChild)
        return;
    if (m_menu)
        m_menu->SetWindowHandle(Handle());
    else
        ::SetMenu(Handle(), nullptr);
}

bool TForm::MenuIsShortCut(TWMKey& message)
{
    return m_menu && m_menu->IsShortCut(message);
}

bool TForm::ActionsAreShortCut(TWMKey& message)
{
    const TShortCut shortCut = ShortCutFromMessage(message.CharCode, message.KeyData);
    if (shortCut == 0)
        return false;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TActionList*>(Components(i)); list && list->IsShortCut(shortCut))
            return true;
    return false;
}

void TForm::UpdateActions()
{
    // What a user could act on next shows its current state: every action of the form's lists.
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csDestroying))
        return;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* list = dynamic_cast<TActionList*>(Components(i));
        if (!list)
            continue;
        for (int j = 0; j < list->ActionCount(); ++j)
            list->Actions(j)->Update();
    }
}
