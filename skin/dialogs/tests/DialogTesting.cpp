#include "skin/dialogs/tests/DialogTesting.h"

#include "skin/shell/tests/ShellTesting.h"
#include "toolkit/WinControl.h"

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

void ClickControl(TControl* control)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        shell_test::ClickAt(windowed->Handle(), POINT{control->Width() / 2, control->Height() / 2});
        return;
    }
    shell_test::ClickAt(control->Parent()->Handle(),
            POINT{control->Left() + control->Width() / 2, control->Top() + control->Height() / 2});
}

}  // namespace dialog_test
