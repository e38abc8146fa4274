#pragma once
// A stand-in for a messenger conversation window: a borderless top-most window of the messenger's
// class ("IMWindowClass" or "TabbedHostWndClass") filled with one colour, with a block of another
// colour at a known place and a band at its top that moves on every timer tick, so that a recording
// of it has a fixed part to check and a changing part to see.
#include <windows.h>

#include <atomic>
#include <cstdint>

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
    // Pumps until the display shows the window: its background and its block read back from the
    // screen in their colours. False when it did not within the stuck limit.
    bool WaitUntilShown() const;
    // Closes the window as the user would; Handle() then names no window.
    void Close();
    // A code of `value` at `rect` (window coordinates) on top of the rest, drawn before it returns: a
    // clock that a recording of the window shows in every picture. The rectangle is cut into
    // kClockColumns x kClockRows cells, row by row from the top left; cell i is white when bit i of
    // the value is set, black otherwise; the last four cells hold the exclusive or of the value's four
    // nibbles, so that a picture grabbed while the code was being drawn reads as no code at all.
    static constexpr int kClockColumns = 5;
    static constexpr int kClockRows = 4;
    void SetClockCode(const RECT& rect, uint16_t value);
    int Ticks() const { return m_ticks; }
    int Paints() const { return m_paints; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void Paint(HDC dc);
    void DrawClockCode(HDC dc) const;

    HWND m_window = nullptr;
    COLORREF m_background;
    COLORREF m_block;
    RECT m_blockRect;
    RECT m_clockRect = {};
    uint16_t m_clockValue = 0;
    std::atomic<int> m_ticks{0};
    std::atomic<int> m_paints{0};
};

}  // namespace testing_support
