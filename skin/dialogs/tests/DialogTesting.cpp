#include "skin/dialogs/tests/DialogTesting.h"

#include <windows.h>

#include <utility>

namespace dialog_test {

namespace {

std::function<void()> pendingSteps;
UINT_PTR timerId = 0;

void CALLBACK RunPending(HWND, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(nullptr, timerId);
    timerId = 0;
    auto steps = std::move(pendingSteps);
    pendingSteps = nullptr;
    if (steps)
        steps();
}

}  // namespace

void RunInModalLoop(std::function<void()> steps)
{
    pendingSteps = std::move(steps);
    timerId = ::SetTimer(nullptr, 0, 30, RunPending);
}

}  // namespace dialog_test
