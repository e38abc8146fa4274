#pragma once
// What the list, combo box and edit tests share: mouse presses, keys and wheel turns as the windows
// receive them, the display read back, and a listener for the form's dialog keys.
#include "skin/controls/tests/SkinControlTesting.h"

#include <windows.h>

#include <memory>
#include <vector>


namespace list_test {

// Skins, the host form and the pictures of controls are the skinned controls' tests' own.
using skin_controls_test::LoadBuiltSkin;
using skin_controls_test::MakeHostForm;
using skin_controls_test::PixelAt;
using skin_controls_test::SameColor;
using skin_controls_test::Snapshot;

// A left press and release at a point of the window's client area.
void ClickAt(HWND window, POINT point, WPARAM keys = 0);
void PressAt(HWND window, POINT point, WPARAM keys = 0);
void ReleaseAt(HWND window, POINT point);
void MoveTo(HWND window, POINT point, WPARAM keys = MK_LBUTTON);
// The middle of an item of a system list box.
POINT ItemCentre(HWND list, int index);
// A key as the window's procedure receives it (down, the character when it has one, up).
void PressKey(HWND window, WORD key, bool alt = false);
void TypeChar(HWND window, wchar_t c);
// One notch of the wheel: away from the user (positive) or towards the user.
void Wheel(HWND window, bool away);

// Handles the thread's pending messages (paints, timers).
void PumpMessages();

// The colour the display shows at a point of the control's client area, after the control and its
// child windows have painted afresh.
COLORREF ShownPixel(TWinControl* control, int x, int y);

// A control on the form that logs the dialog keys the form passes to its controls, as its default
// or cancel button would hear them.
class TDialogKeyListener : public TCustomControl {
public:
    TDialogKeyListener(TForm* form, std::vector<WPARAM>& keys);

protected:
    void WndProc(TMessage& message) override;

private:
    std::vector<WPARAM>& m_keys;
};

}  // namespace list_test
