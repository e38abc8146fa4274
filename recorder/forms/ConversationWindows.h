#pragma once
// The messenger's open conversations, as the record-setup dialog lists them: each conversation's
// top-level window, the window to capture and, where the messenger gives the video its own window,
// that video window. Two layouts exist: the plain one ("IMWindowClass" with a "DirectUIHWND" child,
// whose video sits at a fixed place of the window) and the tabbed one ("TabbedHostWndClass" /
// "WLXDUI", or "IMWindowClass" / "IM Window Class" / "DirectUIHWND", whose video is a
// "CtrlNotifySink" child).
#include "rtl/String.h"

#include <windows.h>

#include <vector>

struct TConversationWindow {
    HWND TopWindow = nullptr;
    HWND CaptureWindow = nullptr;
    HWND VideoWindow = nullptr;
    // The video has a window of its own (kept per conversation: both layouts may be open at once).
    bool Tabbed = false;
    String Title;
    // The top-level window's class, to check later that the handle still names the same window.
    String ClassName;
};

constexpr int kMaxConversations = 32;

// The open conversations in the system's window order, at most kMaxConversations; false when the
// system could not enumerate the windows.
bool ListConversationWindows(std::vector<TConversationWindow>& conversations);

// The first "CtrlNotifySink" child without a title that has a width; null when there is none.
HWND FindVideoChild(HWND window);

// The handle still names a window of the class it had when it was listed or picked.
bool IsSameWindow(HWND window, const String& className);
