#pragma once
// The keyboard focus comes back to a browser that should have it: when the application is
// activated (or its window moves in z-order), a browser that is its form's active control but has
// lost the focus is told, by the private message 0x444, to take it again.
#include "toolkit/controls/WinControl.h"

#include <windows.h>

#include <memory>

class TApplication;

constexpr UINT WM_WEBREFOCUS = 0x444;

// Watches the application window's messages for the whole process, through the application's
// own hooks, so that it comes off in any order with the other watchers (the tray icon's).
class TAppHookWindow : public TWinControl {
public:
    explicit TAppHookWindow(TComponent* owner);
    ~TAppHookWindow() override;
    bool Hooked() const;
    // Looks at one message of the application window; the message goes on in any case.
    void AppMessage(UINT msg);

private:
    void ApplicationWindowMessage(TMessage& message);

    TWndMethod m_hook;
    TApplication* m_hookedApplication = nullptr;  // a later application never had our hook
};

class TWebFocusControl : public TObject {
public:
    TWebFocusControl();
    ~TWebFocusControl() override;
    TAppHookWindow* HookWindow() const { return m_hookWindow.get(); }

private:
    std::unique_ptr<TAppHookWindow> m_hookWindow;
};
