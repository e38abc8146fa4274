#include "recorder/forms/ConversationWindows.h"

#include "pipeline/capture/RecorderGraphTools.h"
#include "web/download/WebCoreTools.h"

namespace {

HWND FindChild(HWND parent, const wchar_t* className, bool untitledOnly)
{
    for (HWND child = ::FindWindowExW(parent, nullptr, className, nullptr); child;
         child = ::FindWindowExW(parent, child, className, nullptr)) {
        if (!untitledOnly || ::GetWindowTextLengthW(child) == 0)
            return child;
    }
    return nullptr;
}

BOOL CALLBACK AddConversation(HWND window, LPARAM data)
{
    auto& list = *reinterpret_cast<std::vector<TConversationWindow>*>(data);
    if (list.size() >= static_cast<size_t>(kMaxConversations))
        return TRUE;
    const String className = WindowClassName(window);
    TConversationWindow conversation;
    conversation.TopWindow = window;
    conversation.ClassName = className;
    if (className == L"IMWindowClass") {
        if (HWND d = FindChild(window, L"DirectUIHWND", true)) {
            conversation.CaptureWindow = d;
        } else {
            conversation.Tabbed = true;
            conversation.CaptureWindow = window;
            if (HWND inner = FindChild(window, L"IM Window Class", false)) {
                if (HWND d2 = FindChild(inner, L"DirectUIHWND", false)) {
                    conversation.CaptureWindow = d2;
                    conversation.VideoWindow = FindVideoChild(d2);
                }
            }
        }
    } else if (className == L"TabbedHostWndClass") {
        conversation.Tabbed = true;
        conversation.CaptureWindow = window;
        if (HWND ui = FindChild(window, L"WLXDUI", false)) {
            conversation.CaptureWindow = ui;
            conversation.VideoWindow = FindVideoChild(ui);
        }
    } else {
        return TRUE;
    }
    conversation.Title = GetWindowTextStr(window);
    list.push_back(conversation);
    return TRUE;
}

}  // namespace

HWND FindVideoChild(HWND window)
{
    HWND child = FindChild(window, L"CtrlNotifySink", true);
    RECT r{};
    if (!child || !::GetWindowRect(child, &r) || r.right - r.left == 0)
        return nullptr;
    return child;
}

bool IsSameWindow(HWND window, const String& className)
{
    return window && ::IsWindow(window) && WindowClassName(window) == className;
}

bool ListConversationWindows(std::vector<TConversationWindow>& conversations)
{
    conversations.clear();
    return ::EnumWindows(AddConversation, reinterpret_cast<LPARAM>(&conversations)) != FALSE;
}
