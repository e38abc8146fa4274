#pragma once
// A hidden message-only window that hands its messages to a method: what timers, thread
// synchronisation and native popup menus need, without being a control.
#include "toolkit/Messages.h"

#include <windows.h>

class TObject;

class TUtilityWindow {
public:
    // The window belongs to the calling thread: its messages arrive through that thread's loops,
    // modal and nested ones included. The method sees the messages that come between the end of
    // the construction and the start of the destruction, and passes what it does not handle to Default.
    explicit TUtilityWindow(TWndMethod method);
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

// For catch blocks at the edge of a window procedure or a thread: hands the exception in flight to
// the application's handler. Never throws.
void ReportException(TObject* sender) noexcept;
