#pragma once
// Test helpers that pump the GUI thread's messages with a bound, so a test that waits for a window
// or a posted message fails instead of hanging.
#include <windows.h>

#include <chrono>
#include <functional>

namespace testing_support {

// How long a test waits for what the program will do (a window, a file, a request, a paint) before it
// calls the program stuck: far beyond what the busiest shared machine takes, so a wait fails only on a
// hang, never on load.
constexpr std::chrono::milliseconds kStuckLimit = std::chrono::seconds(30);
// The same, for the Windows calls that take milliseconds as a DWORD or UINT.
constexpr DWORD kStuckLimitMs = static_cast<DWORD>(kStuckLimit.count());

// Dispatches every queued message once; returns how many it dispatched.
int PumpPending();

// Pumps until `done` is true or `timeout` has passed; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kStuckLimit);

// Pumps for `duration`, whatever arrives.
void PumpFor(std::chrono::milliseconds duration);

// Handles the real input (SendInput) queued for this thread's windows, and what handling it posted in
// turn, until none is left: the system queues the input as SendInput returns, so afterwards a click or a
// key has been taken and a test may check what it did, or that it did nothing. False only when input
// kept arriving for the whole limit.
bool TakeQueuedInput(std::chrono::milliseconds timeout = kStuckLimit);

// Lets what was just painted reach the display before a test reads the screen back: Wine keeps a
// window's drawing in a surface of its own and hands it over only when the thread waits.
void ShowPaintedOnDisplay();

}  // namespace testing_support
