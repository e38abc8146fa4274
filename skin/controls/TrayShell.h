#pragma once
// The few system calls a notification-area icon makes, behind one narrow interface: the shell's
// Shell_NotifyIcon and the cursor and key state read when the shell calls back. Tests put a double
// in its place and play the shell's side (the callbacks are plain messages to the icon window).
#include <windows.h>

#include <shellapi.h>

class IskTrayShell {
public:
    virtual ~IskTrayShell() = default;
    // NIM_ADD, NIM_MODIFY or NIM_DELETE; true when the shell accepted it.
    virtual bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) = 0;
    // Screen coordinates; false when the position cannot be read.
    virtual bool CursorPos(POINT& point) = 0;
    virtual bool KeyDown(int virtualKey) = 0;
};

// The running system's shell, cursor and keyboard.
IskTrayShell& SystemTrayShell();
