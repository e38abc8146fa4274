#pragma once
// A stand-in for a messenger conversation window: a borderless top-most window of the messenger's
// class ("IMWindowClass" or "TabbedHostWndClass") filled with one colour, with a block of another
// colour at a known place and a band at its top that moves on every timer tick, so that a recording
// of it has a fixed part to check and a changing part to see.
#include <windows.h>

#include <atomic>

namespace testing_support {

class TFakeMessenger {
public:
    static constexpr int kBandHeight = 8;

    // `windowRect` in screen coordinates; `blockRect` in the window's own coordinates.
    TFakeMessenger(const wchar_t* className, const RECT& windowRect, COLORREF background, COLORREF block,
                   const RECT& blockRect);
    ~TFakeMessenger();
    TFakeMessenger(const TFakeMessenger&) = delete;
    TFakeMessenger& operator=(const TFakeMessenger&) = delete;

    HWND Handle() const { return m_window; }
    // Closes the window as the user would; Handle() then names no window.
    void Close();
    // A square of `colour` at `rect` (window coordinates) on top of the rest, drawn before it returns: a
    // mark whose moment the test knows.
    void SetMarker(const RECT& rect, COLORREF colour);
    int Ticks() const { return m_ticks; }
    int Paints() const { return m_paints; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void Paint(HDC dc);

    HWND m_window = nullptr;
    COLORREF m_background;
    COLORREF m_block;
    RECT m_blockRect;
    RECT m_markerRect = {};
    COLORREF m_marker = 0;
    std::atomic<int> m_ticks{0};
    std::atomic<int> m_paints{0};
};

}  // namespace testing_support
