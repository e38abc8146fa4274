#pragma once
// Real key strokes for tests: SendInput through the system's input queue, so that the keyboard state
// (Shift, Ctrl) is what the receiving window reads, as when a user types.
#include <windows.h>

#include <initializer_list>

namespace testing_support {

// Presses the modifiers, strikes `key`, releases the modifiers in reverse order, then dispatches
// what arrived. The foreground window's focused control receives the strokes.
void StrikeKey(std::initializer_list<WORD> modifiers, WORD key);
inline void StrikeKey(WORD key) { StrikeKey({}, key); }

// Makes `window` the foreground window and gives the keyboard focus to `focus` (a window of the
// calling thread), pumping until both hold; false when they did not within the stuck limit.
bool FocusForKeys(HWND window, HWND focus);

}  // namespace testing_support
