#pragma once
// Which control the mouse is over and which one holds the capture, for the whole GUI thread.
// Windowed controls report every mouse move here; the change of control is what sends
// CM_MOUSEENTER and CM_MOUSELEAVE, so non-windowed controls get them as well as windowed ones.
class TControl;
class TWinControl;
struct TMessage;

// The mouse is now over `control` (nullptr: over no control of ours). While a control holds
// the capture only it hears of entering and leaving, as the others cannot get the mouse.
void SetMouseControl(TControl* control);
TControl* MouseControl();
void SetCaptureControl(TControl* control);
TControl* CaptureControl();
// `window` lost the capture it held for a non-windowed child: that child hears the WM_CAPTURECHANGED
// as well, since it cannot get window messages of its own. A capture given up through
// SetCaptureControl(nullptr) is over before the window hears of it.
void ForwardLostCapture(TWinControl* window, TMessage& message);
// A control going away must not stay the mouse or capture control.
void ForgetMouseControl(TControl* control);
