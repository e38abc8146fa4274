#pragma once
// Test helpers for top-level windows: find them, wait for them, read their text.
#include "testing/MessagePump.h"

#include <windows.h>

#include <chrono>
#include <string>

namespace testing_support {

// A plain top-level window of its own class, for tests that need a parent or a message target.
class TTestWindow {
public:
    explicit TTestWindow(const wchar_t* title = L"test window", DWORD style = WS_OVERLAPPEDWINDOW);
    ~TTestWindow();
    TTestWindow(const TTestWindow&) = delete;
    TTestWindow& operator=(const TTestWindow&) = delete;

    HWND Handle() const { return m_handle; }
    // Messages the window received, by number, since it was made.
    int Received(UINT msg) const;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    HWND m_handle = nullptr;
    int m_counts[0x10000] = {};
};

std::wstring WindowText(HWND window);
// The text of a window of any process, asked of the window itself: GetWindowText reads only the system's
// copy for another process's window. Waited for as long as a stuck program: a busy one answers late, and
// an empty text would be a wrong one.
std::wstring AskedWindowText(HWND window);

// The process's live GDI objects (Wine's GetGuiResources answers 0, so they are counted by probing).
DWORD LiveGdiObjects();
// The windows of the calling thread: top-level and message-only ones (what timers and other
// hidden helpers make).
int WindowsOfThisThread();

// Waits until the thread of `window` (of any process) takes messages again: a window just shown, or one
// that has just been moved or clicked, may still be busy making what belongs to it (long on a busy
// machine); input sent after this meets a window that handles it. False when the thread does not answer
// within the limit.
bool WaitUntilAnswering(HWND window);

// A real click at the middle of `control` would land on it now: the thread of `window` (the control's
// form) takes messages, the control lies where it lay a round trip of that thread ago (it has come to
// rest), it is shown and nothing covers its middle. A glow frame of its form lying there (layered and
// transparent to the mouse, shown while the mouse is over a skinned button) lets the click through.
bool ClickWouldLandOn(HWND window, HWND control);
// The same for a click at `inControl`, a point of the control's client area (a tool bar's button, a
// place in a caption).
bool ClickWouldLandOn(HWND window, HWND control, POINT inControl);
// Waits (pumping) until `window` takes input and a click at the middle of `control` would land on it.
// A click sent before is lost: a form stays disabled until a message box just answered has ended its
// own loop, and a box found while it is being shown does not take input yet. False after the limit.
bool ReadyForTheClick(HWND window, HWND control);
bool ReadyForTheClick(HWND window, HWND control, POINT inControl);
// What a click there would meet now, for the message of a failed ReadyForTheClick: the window under the
// point with the windows it lies in and the owners of its form, whether the form takes input, and every
// top-level window above the form that holds the point (shown or hidden, layered, transparent).
std::string WhatMeetsTheClick(HWND window, HWND control);
std::string WhatMeetsTheClick(HWND window, HWND control, POINT inControl);

// The window that has the keyboard focus on the thread of `window` (of any process); null where none.
// Keys sent go to the window that has the focus when they are sent, so a test that clicks into a field
// waits until the field has it before it types.
HWND KeyboardFocusOf(HWND window);
// Waits (pumping) until `field` or a window inside it has the keyboard focus; false after the limit.
bool WaitForKeyboardFocus(HWND field);

// Waits (pumping) for a visible top-level window of `className` whose title starts with `titlePrefix`.
HWND WaitForTopLevelWindow(const wchar_t* className, const std::wstring& titlePrefix,
                           std::chrono::milliseconds timeout = kStuckLimit);

}  // namespace testing_support
