#include "toolkit/controls/MouseTracking.h"

#include "toolkit/controls/WinControl.h"

namespace {

// GUI-thread state, as the messages that change it arrive on that thread only.
TControl* g_mouseControl = nullptr;
TControl* g_captureControl = nullptr;

bool HearsEnterLeave(TControl* control)
{
    return control && (!g_captureControl || control == g_captureControl);
}

}  // namespace

void SetMouseControl(TControl* control)
{
    if (control == g_mouseControl)
        return;
    TControl* previous = g_mouseControl;
    g_mouseControl = control;
    if (HearsEnterLeave(previous))
        previous->Perform(CM_MOUSELEAVE);
    // A leave handler may have moved on already (it may free the new control, too).
    if (g_mouseControl == control && HearsEnterLeave(control))
        control->Perform(CM_MOUSEENTER);
}

TControl* MouseControl()
{
    return g_mouseControl;
}

void SetCaptureControl(TControl* control)
{
    g_captureControl = nullptr;
    if (!control) {
        ::ReleaseCapture();
        return;
    }
    // A non-windowed control captures through its parent's window.
    TWinControl* window = dynamic_cast<TWinControl*>(control);
    if (!window)
        window = control->Parent();
    if (window && window->HandleAllocated()) {
        ::SetCapture(window->Handle());
        g_captureControl = control;
    }
}

TControl* CaptureControl()
{
    if (g_captureControl) {
        TWinControl* window = dynamic_cast<TWinControl*>(g_captureControl);
        if (!window)
            window = g_captureControl->Parent();
        if (window && window->HandleAllocated() && ::GetCapture() == window->Handle())
            return g_captureControl;
        g_captureControl = nullptr;
    }
    return FindControl(::GetCapture());
}

void ForwardLostCapture(TWinControl* window, TMessage& message)
{
    TControl* held = g_captureControl;
    if (!held || dynamic_cast<TWinControl*>(held) || held->Parent() != window)
        return;
    g_captureControl = nullptr;
    held->Perform(WM_CAPTURECHANGED, message.WParam, message.LParam);
}

void ForgetMouseControl(TControl* control)
{
    if (g_mouseControl == control)
        g_mouseControl = nullptr;
    if (g_captureControl == control)
        g_captureControl = nullptr;
}
