#pragma once
// An unnamed system event that closes its handle.
#include <windows.h>

class TMFAMEvent {
public:
    explicit TMFAMEvent(bool manualReset);
    ~TMFAMEvent();
    TMFAMEvent(const TMFAMEvent&) = delete;
    TMFAMEvent& operator=(const TMFAMEvent&) = delete;

    HANDLE Handle() const { return m_handle; }
    void SetEvent() { ::SetEvent(m_handle); }
    void ResetEvent() { ::ResetEvent(m_handle); }
    // True when the event was signalled within `milliseconds` (INFINITE waits without limit).
    bool Wait(DWORD milliseconds = INFINITE) { return ::WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0; }
    bool Check() { return Wait(0); }

private:
    HANDLE m_handle;
};
