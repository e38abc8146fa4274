#pragma once
// A hidden message-only window that hands its messages to a method: what timers, thread
// synchronisation and native popup menus need, without being a control.
#include "toolkit/objects/Messages.h"

#include <windows.h>

#include <memory>

class TObject;

enum class TUtilityWindowKind {
    MessageOnly,  // hears only what is sent or posted to it
    TopLevel,     // hidden, but a top-level window: hears broadcasts and may be brought to the foreground
};

class TUtilityWindow {
public:
    // The window belongs to the calling thread: its messages arrive through that thread's loops,
    // modal and nested ones included. The method sees the messages that come between the end of
    // the construction and the start of the destruction, and passes what it does not handle to Default.
    explicit TUtilityWindow(TWndMethod method, TUtilityWindowKind kind = TUtilityWindowKind::MessageOnly);
    ~TUtilityWindow();
    TUtilityWindow(const TUtilityWindow&) = delete;
    TUtilityWindow& operator=(const TUtilityWindow&) = delete;

    HWND Handle() const noexcept { return m_handle; }
    void Default(TMessage& message) noexcept
    {
        message.Result = ::DefWindowProcW(m_handle, message.Msg, message.WParam, message.LParam);
    }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

    TWndMethod m_method;
    HWND m_handle = nullptr;
    bool m_live = false;
};

// A hidden top-level window whose messages go to the method, for components that need a window of
// their own, such as a notification-area icon that the shell calls back and that shows a menu.
std::unique_ptr<TUtilityWindow> AllocateHWnd(TWndMethod method);

// For catch blocks at the edge of a window procedure or a thread: hands the exception in flight to
// the application's handler. Never throws. The application defines it (Application.cpp): the object
// model stands below it and includes nothing of it.
void ReportException(TObject* sender) noexcept;
