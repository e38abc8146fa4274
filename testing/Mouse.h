#pragma once
// The real mouse for tests: input through the system's queue at a point of the screen, as a user's hand
// moves and presses it, so that the window under the point gets it as it gets a user's.
#include <windows.h>

#include <initializer_list>
#include <vector>

namespace testing_support {

// A mouse input at the screen point `at` in the absolute coordinates of SendInput (0..65535 over the
// screen): a move there, then `flags` (a button's press or release) at that point.
inline INPUT AbsoluteMouse(POINT at, DWORD flags = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

// The mouse moved to `at` and then each of `buttons` (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, ...) sent
// there, in one go: a quick click comes as one. The cursor is put on the point first, so that the
// rounding of the absolute coordinates cannot leave it a pixel beside. Each button carries the point
// too: under Wine the program's own display driver reports where the pointer went in its own time, and a
// report of an earlier place of the pointer, coming between the move and the press, would otherwise put
// the press there (seen: a click on a field pressed where the previous click had been). Returns at once:
// the caller waits for what the input causes.
inline void MouseAt(POINT at, std::initializer_list<DWORD> buttons = {})
{
    ::SetCursorPos(at.x, at.y);
    std::vector<INPUT> inputs = {AbsoluteMouse(at)};
    for (DWORD button : buttons)
        inputs.push_back(AbsoluteMouse(at, button));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace testing_support
