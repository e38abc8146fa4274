#pragma once
// The base of the wrappers of system controls (button, edit, list box, combo box, common
// controls). The toolkit's mouse handling raises the control's mouse events; the system control
// must see the same mouse messages too, or it never selects, presses or drags.
#include "toolkit/controls/WinControl.h"

class TNativeControl : public TWinControl {
public:
    explicit TNativeControl(TComponent* owner);
    void DefaultHandler(TMessage& message) override;
    // A message to the control's window (made first when there is none yet).
    LRESULT Send(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) const;

protected:
    void WndProc(TMessage& message) override;

private:
    // The mouse message on its way through WindowProc, and whether it reached the system yet.
    const TMessage* m_mouseMessage = nullptr;
    bool m_mouseDelivered = false;
};
