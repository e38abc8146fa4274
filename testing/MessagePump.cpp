#include "testing/MessagePump.h"

namespace testing_support {

int PumpPending()
{
    int dispatched = 0;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        ++dispatched;
    }
    return dispatched;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // What is queued is handled before the time is looked at: a busy machine may give the thread no
        // time at all before the deadline.
        PumpPending();
        if (done())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Wake for any input, or at least every 10 ms so `done` is polled.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left < 10 ? left : 10), QS_ALLINPUT);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    PumpPending();  // at least once, however late the thread runs
    PumpUntil([&] { return std::chrono::steady_clock::now() >= deadline; }, duration + std::chrono::milliseconds(1));
}

bool TakeQueuedInput(std::chrono::milliseconds timeout)
{
    return PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0; }, timeout);
}

void ShowPaintedOnDisplay()
{
    // Wine hands a window's drawing to the display when the thread waits with nothing queued: the
    // thread waits at least once, however late a busy machine lets it run (a deadline passed before
    // the first wait would otherwise end the pump without one).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    do {
        PumpPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < deadline);
    PumpPending();
}

}  // namespace testing_support
