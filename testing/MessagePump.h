#pragma once
// Test helpers that pump the GUI thread's messages with a bound, so a test that waits for a window
// or a posted message fails instead of hanging.
#include <windows.h>

#include <chrono>
#include <functional>

namespace testing_support {

// Dispatches every queued message once; returns how many it dispatched.
int PumpPending();

// Pumps until `done` is true or `timeout` has passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Pumps for `duration`, whatever arrives.
void PumpFor(std::chrono::milliseconds duration);

// Lets what was just painted reach the display before a test reads the screen back: Wine keeps a
// window's drawing in a surface of its own and hands it over only when the thread waits.
void ShowPaintedOnDisplay();

}  // namespace testing_support
