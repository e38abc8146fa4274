#pragma once
// The mouse wheel goes to the browser under the pointer: a thread mouse hook moves the keyboard
// focus into that browser before the wheel message is delivered (the browser scrolls only what has
// the focus). One hook object per process, counted: every Acquire is paired with a Release.
#include "rtl/Event.h"
#include "rtl/Object.h"

#include <windows.h>

using TMouseWheelEvent = TEvent<void(POINT point, HWND windowFromPoint, LPARAM lp, bool& handled)>;

class TWebMouseHook : public TObject {
public:
    // The process's hook object, made on the first call; each call counts.
    static TWebMouseHook* Acquire();
    // Frees the object when the count returns to zero (the hook comes off then).
    void Release();
    // The live object, null when there is none.
    static TWebMouseHook* Instance() { return s_instance; }
    int Count() const { return m_count; }

    void Install();
    void Uninstall();
    bool Installed() const { return m_hook != nullptr; }
    void SetWheelHandler(const TMouseWheelEvent& handler) { m_wheelHandler = handler; }
    void SetActiveFormOnly(bool value) { m_activeFormOnly = value; }
    bool ActiveFormOnly() const { return m_activeFormOnly; }

    // One wheel turn at `point`: true when the focus moved into the browser under the pointer (the
    // turn is then swallowed).
    bool WheelAt(POINT point, LPARAM lp);

private:
    TWebMouseHook() = default;
    ~TWebMouseHook() override;
    // A plain function: the system calls it with no object, and it reaches the one instance.
    static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);

    static inline TWebMouseHook* s_instance = nullptr;
    int m_count = 0;
    HHOOK m_hook = nullptr;
    TMouseWheelEvent m_wheelHandler;
    bool m_activeFormOnly = false;
};
