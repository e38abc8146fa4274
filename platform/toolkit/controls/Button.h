#pragma once
// The system push button. In a form it can be the default button (Enter clicks it while no other
// button has the focus) and the cancel button (Esc clicks it); a click hands the button's
// ModalResult to its form, which ends a modal form.
#include "toolkit/controls/ModalResult.h"
#include "toolkit/controls/NativeControl.h"

class TButton : public TNativeControl {
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return m_default; }
    void SetDefault(bool value);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }
    // The button Enter clicks now: the focused button, or the default one while the focus is
    // on a control that is no button.
    bool ActiveDefault() const { return m_activeDefault; }

    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;

private:
    void SetButtonStyle(bool isDefault);
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMFocusChanged(TMessage& message);

    bool m_default = false;
    bool m_cancel = false;
    bool m_activeDefault = false;
    TModalResult m_modalResult = mrNone;
};
