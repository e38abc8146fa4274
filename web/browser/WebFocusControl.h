#pragma once
// The keyboard focus comes back to a browser that should have it: when the application is
// activated (or its window moves in z-order), a browser that is its form's active control but has
// lost the focus is told, by the private message 0x444, to take it again.
#include "toolkit/WinControl.h"

#include <windows.h>

#include <memory>

constexpr UINT WM_WEBREFOCUS = 0x444;

// Watches the application window's messages (a subclass of it) for the whole process.
class TAppHookWindow : public TWinControl {
public:
    explicit TAppHookWindow(TComponent* owner);
    ~TAppHookWindow() override;
    bool Hooked() const { return m_hookedWindow != nullptr; }
    // Looks at one message of the application window; the message goes on in any case.
    void AppMessage(UINT msg);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                         DWORD_PTR data);
    HWND m_hookedWindow = nullptr;
};

class TWebFocusControl : public TObject {
public:
    TWebFocusControl();
    ~TWebFocusControl() override;
    TAppHookWindow* HookWindow() const { return m_hookWindow.get(); }

private:
    std::unique_ptr<TAppHookWindow> m_hookWindow;
};
