#include "pipeline/framework/WaitDispatchingMessages.h"

#include <algorithm>

DWORD WaitDispatchingMessages(HANDLE handle, DWORD timeout, HWND window, UINT message, HANDLE second)
{
    const bool finite = timeout != 0 && timeout != INFINITE;
    DWORD startTick = finite ? ::GetTickCount() : 0;
    const HANDLE handles[] = {handle, second};
    const DWORD count = second ? 2 : 1;
    bool priorityNoted = false;
    int priority = 0;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        result = ::WaitForMultipleObjects(count, handles, FALSE, 0);
        if (result < WAIT_OBJECT_0 + count)
            break;
        const DWORD slice = std::min<DWORD>(timeout, 10);
        const DWORD wake = window ? QS_SENDMESSAGE | QS_POSTMESSAGE : QS_SENDMESSAGE;
        result = ::MsgWaitForMultipleObjects(count, handles, FALSE, slice, wake);
        const bool messageWaiting = result == WAIT_OBJECT_0 + count;
        const bool sliceEnded = result == WAIT_TIMEOUT && slice < timeout;
        if (!messageWaiting && !sliceEnded)
            break;
        if (window) {
            MSG msg;
            while (::PeekMessageW(&msg, window, message, message, PM_REMOVE))
                ::DispatchMessageW(&msg);
        }
        MSG peeked;
        ::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);  // delivers sent messages
        if (finite) {
            const DWORD now = ::GetTickCount();
            const DWORD elapsed = now - startTick;
            timeout = elapsed >= timeout ? 0 : timeout - elapsed;
            startTick = now;
        }
        if (!priorityNoted) {
            priorityNoted = true;
            priority = ::GetThreadPriority(::GetCurrentThread());
            if (priority == THREAD_PRIORITY_NORMAL || priority == THREAD_PRIORITY_ABOVE_NORMAL)
                ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        }
    }
    if (priorityNoted)
        ::SetThreadPriority(::GetCurrentThread(), priority);
    if (HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) {
        static const UINT unblock = ::RegisterWindowMessageW(L"AMUnblock");
        ::PostThreadMessageW(::GetCurrentThreadId(), unblock, 0, 0);
    }
    return result;
}
