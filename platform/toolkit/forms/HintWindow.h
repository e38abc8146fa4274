#pragma once
// The small pop-up that shows a control's Hint. The application makes its hint window from
// HintWindowClass, so a program can substitute a look of its own (a skinned hint) by deriving
// from THintWindow and setting that class before the application's next hint window is made.
#include "rtl/String.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/controls/CustomControl.h"

#include <windows.h>

class THintWindow;
class TControl;

// A class reference: makes a hint window of one class.
using THintWindowClass = THintWindow* (*)(TComponent* owner);

template <class THint>
THintWindow* MakeHintWindow(TComponent* owner)
{
    return new THint(owner);  // the caller owns it
}

// The class the application makes its hint window from; MakeHintWindow<THintWindow> at start.
extern THintWindowClass HintWindowClass;

// What the application is about to show; OnShowHint and CM_HINTSHOW may change it.
struct THintInfo {
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass = nullptr;
    POINT HintPos{};          // screen position of the hint's top-left corner
    int HintMaxWidth = 0;     // text is wrapped at this width
    TColor HintColor = clInfoBk;
    RECT CursorRect{};        // the hint stays while the cursor stays in here (control coordinates)
    POINT CursorPos{};        // control coordinates
    int ReshowTimeout = 0;    // ms before the hint is shown again with new text; 0 = not
    int HideTimeout = 0;      // ms before the hint goes; 0 = HintHidePause, -1 = never
    String HintStr;
    void* HintData = nullptr;
};

class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* owner);

    // Shows `hint` with its top-left corner at rect's, sized to rect, kept on the screen.
    virtual void ActivateHint(RECT rect, const String& hint);
    virtual void ActivateHintData(RECT rect, const String& hint, void* data);
    // The rectangle (at 0, 0) the hint needs, wrapped at maxWidth.
    virtual RECT CalcHintRect(int maxWidth, const String& hint, void* data);
    // A message that ends the hint: a key, a button, a wheel, or the hint's own window going.
    virtual bool IsHintMsg(const MSG& msg) const;
    void ReleaseHandle() { DestroyHandle(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
};
