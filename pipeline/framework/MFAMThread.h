#pragma once
// A worker thread driven by a one-request channel: the caller posts a numbered request and blocks
// until the worker replies. A push source's streaming thread is one.
#include <windows.h>

#include <atomic>
#include <functional>

#include "pipeline/framework/MFAMEvent.h"
#include "pipeline/framework/MFCritSec.h"

class TMFAMThread {
public:
    TMFAMThread();
    virtual ~TMFAMThread();
    TMFAMThread(const TMFAMThread&) = delete;
    TMFAMThread& operator=(const TMFAMThread&) = delete;

    // The worker's body when ThreadProc is not overridden.
    std::function<DWORD()> OnThreadProc;

    // Starts the worker; false when one is running already or the system refuses a thread.
    bool Create();
    // Sends `request` and waits for the reply; E_FAIL at once when there is no worker.
    DWORD CallWorker(DWORD request);
    // Worker side: waits for a request; it stays pending until Reply.
    DWORD GetRequest();
    // Worker side: true with the pending request's number when there is one.
    bool CheckRequest(DWORD* request);
    void Reply(DWORD value);
    bool ThreadExists() const { return m_threadHandle.load() != nullptr; }
    // Waits for the worker to end and closes it; only the first of concurrent callers waits.
    void Close();

protected:
    virtual DWORD ThreadProc();

private:
    static DWORD WINAPI InitialThreadProc(void* self);

    TMFAMEvent m_eventSend{true};
    TMFAMEvent m_eventComplete{false};
    DWORD m_param = 0;
    DWORD m_returnVal = 0;
    std::atomic<HANDLE> m_threadHandle{nullptr};
    TMFCritSec m_accessLock;
};

// Joins the multithreaded apartment (the streaming threads' apartment); E_FAIL without ole32.
HRESULT CoInitializeWorker();
bool IsVersion51OrLater();
// timeSetEvent that asks for a synchronous kill where the system offers it, so that killing the
// timer waits for a callback in progress.
UINT CompatibleTimeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// The flags CompatibleTimeSetEvent passes on for a given system version answer.
UINT CompatibleTimeEventFlags(UINT flags, bool version51OrLater);
int ClampReferenceTime(LONGLONG time);
