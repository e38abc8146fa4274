#pragma once
// What the list and combo box tests share: skins, a host form, mouse presses as the windows receive
// them, and pictures of controls.
#include "rtl/String.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Form.h"

#include <windows.h>

#include <memory>

class TskSkinData;
class TWinControl;

namespace list_test {

// A container loaded with a skin the build made ("Office2007", "Default", "Ember").
std::unique_ptr<TskSkinData> LoadBuiltSkin(const String& name);
// A shown form of the given client size at a fixed place.
std::unique_ptr<TForm> MakeHostForm(int width = 300, int height = 240);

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

// The control painted by its parent's way into a 24-bit bitmap of its size.
std::unique_ptr<TBitmap> Snapshot(TWinControl* control);
TColor PixelAt(TBitmap& bitmap, int x, int y);
bool SameColor(TColor a, TColor b, int tolerance = 8);

}  // namespace list_test
