#pragma once
// Test helpers for top-level windows: find them, wait for them, read their text.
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

// The GDI objects the process holds (leak tests compare counts).
DWORD GdiObjectCount();

// Waits (pumping) for a visible top-level window of `className` whose title starts with `titlePrefix`.
HWND WaitForTopLevelWindow(const wchar_t* className, const std::wstring& titlePrefix,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

}  // namespace testing_support
