#pragma once
// A wait on the graph's thread that still lets sent messages through, so that a window on this
// thread that another thread is sending to cannot deadlock the wait.
#include <windows.h>

// Waits for `handle` (or `second` when given) for up to `timeout` ms (INFINITE: no limit). With a
// window, its messages numbered `message` are dispatched too. Returns the last wait result.
DWORD WaitDispatchingMessages(HANDLE handle, DWORD timeout, HWND window = nullptr, UINT message = 0,
                              HANDLE second = nullptr);
