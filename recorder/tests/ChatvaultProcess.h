#pragma once
// Chatvault.exe started in a test installation, and the user's hands: mouse clicks and keys sent with
// SendInput to the screen places of the program's windows and skinned controls, found by their class
// and text as a user finds them by their look.
#include "recorder/tests/TestInstallation.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One started copy; a copy still running at the end of the test is ended.
class TChatvaultProcess {
public:
    TChatvaultProcess(const TTestInstallation& installation, const std::wstring& arguments);
    // The copy in `folder` (ending with a backslash), started there.
    TChatvaultProcess(const String& folder, const std::wstring& arguments);
    ~TChatvaultProcess();
    TChatvaultProcess(const TChatvaultProcess&) = delete;
    TChatvaultProcess& operator=(const TChatvaultProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    DWORD Id() const { return m_id; }
    // Waits for the end, pumping this thread's messages (the copy may be talking to our windows).
    bool Ended(std::chrono::milliseconds timeout = testing_support::kStuckLimit);
    DWORD ExitCode() const;
    // Its main window; `visible` asks for a shown one.
    HWND MainWindow(bool visible, std::chrono::milliseconds timeout = testing_support::kStuckLimit);
    // A shown top-level window of the copy of this class ("" any class but `except`), null after the time.
    HWND WaitForWindow(const std::wstring& className, HWND except = nullptr,
                       std::chrono::milliseconds timeout = testing_support::kStuckLimit);
    // The message boxes the copy shows, for a failure that may have met one: each box's title and the
    // texts of its controls, and, as the message itself is drawn by a label without a window of its
    // own, the file its picture was saved to. Empty when none shows.
    std::string ShownBoxes();

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// A main window of a process that `owner` accepts (by its id), shown when `visible` asks for it; null
// after the time.
HWND FindMainWindow(const std::function<bool(DWORD processId)>& owner, bool visible,
                    std::chrono::milliseconds timeout);

namespace user_input {

// The visible descendants of `parent` of this class, in the system's order.
std::vector<HWND> Children(HWND parent, const std::wstring& className);
// The texts of the window's shown controls, each in quotes, for a failure's message.
std::string ShownTexts(HWND window);
// The visible descendant whose text, without "&", is `text`; null when there is none.
HWND ChildWithText(HWND parent, const std::wstring& text);
// The same, waited for: a window just shown may show its controls a moment later, late on a busy
// machine. Null when it does not come.
HWND WaitForChildWithText(HWND parent, const std::wstring& text);
using testing_support::WaitUntilAnswering;
// The window's text, asked of the window itself: GetWindowText reads only the system's copy for another
// process's window.
std::wstring TextOf(HWND window);
POINT Centre(HWND window);
POINT ScreenPoint(HWND window, int x, int y);  // a point of the window's client area
// Each input below is sent once the window it goes to takes messages, and returns once that window's
// thread has taken it (what it causes may come later: a test waits for that). The mouse goes to the
// window under the point, the keys to the keyboard focus of the active window. False when the program
// did not take the input within the limit.
bool MoveTo(POINT screen);
bool Click(POINT screen);
// A click at the middle of `window`, once it would land there (see testing_support::ReadyForTheClick).
bool Click(HWND window);
// The left button pressed at `screen`, and released there: a click in two inputs, each waited for, so that
// the moment a control acts on the release lies between the release's sending and its return (a control
// that repaints as it is pressed makes a whole click's return come before its release is handled).
bool PressLeft(POINT screen);
bool ReleaseLeft(POINT screen);
// Left button down at `from`, moved in steps to `to`, up there once `arrived` (when given) holds; each
// step waits for the program to take it. Empty, or what went wrong.
std::string Drag(POINT from, POINT to, const std::function<bool()>& arrived = {});
bool Key(WORD virtualKey);
// `virtualKey` pressed while `modifier` is held (VK_MENU, VK_SPACE: Alt+Space).
bool KeyWith(WORD modifier, WORD virtualKey);
bool Type(const std::wstring& text);
// Clicks into an edit, waits for its keyboard focus and types `text` over what it holds; true once the
// field shows `text` (a password field: once it has taken the keys).
bool TypeInto(HWND edit, const std::wstring& text);

}  // namespace user_input
