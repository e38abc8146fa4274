#include "pipeline/framework/MFAMThread.h"

#include <mmsystem.h>

TMFAMThread::TMFAMThread() = default;

TMFAMThread::~TMFAMThread()
{
    Close();
}

bool TMFAMThread::Create()
{
    TMFAutoLock lock(m_accessLock);
    if (ThreadExists())
        return false;
    DWORD threadId = 0;
    m_threadHandle = ::CreateThread(nullptr, 0, &TMFAMThread::InitialThreadProc, this, 0, &threadId);
    return ThreadExists();
}

DWORD TMFAMThread::CallWorker(DWORD request)
{
    TMFAutoLock lock(m_accessLock);
    if (!ThreadExists())
        return static_cast<DWORD>(E_FAIL);
    m_param = request;
    m_eventSend.SetEvent();
    // A worker that has ended can never reply: watch its handle too rather than wait for ever.
    const HANDLE handles[] = {m_eventComplete.Handle(), m_threadHandle.load()};
    if (::WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0) {
        m_eventSend.ResetEvent();
        return static_cast<DWORD>(E_FAIL);
    }
    return m_returnVal;
}

DWORD TMFAMThread::GetRequest()
{
    m_eventSend.Wait(INFINITE);
    return m_param;
}

bool TMFAMThread::CheckRequest(DWORD* request)
{
    if (!m_eventSend.Check())
        return false;
    if (request)
        *request = m_param;
    return true;
}

void TMFAMThread::Reply(DWORD value)
{
    m_returnVal = value;
    // Reset before signalling: the caller may post its next request as soon as it wakes.
    m_eventSend.ResetEvent();
    m_eventComplete.SetEvent();
}

void TMFAMThread::Close()
{
    HANDLE handle = m_threadHandle.exchange(nullptr);
    if (handle) {
        ::WaitForSingleObject(handle, INFINITE);
        ::CloseHandle(handle);
    }
}

DWORD TMFAMThread::ThreadProc()
{
    return OnThreadProc ? OnThreadProc() : 0;
}

DWORD WINAPI TMFAMThread::InitialThreadProc(void* self)
{
    const HRESULT hr = CoInitializeWorker();
    DWORD result = 0;
    try {
        result = static_cast<TMFAMThread*>(self)->ThreadProc();
    } catch (...) {
        result = 1;  // nothing may unwind out of a thread the system started
    }
    if (SUCCEEDED(hr))
        ::CoUninitialize();
    return result;
}

HRESULT CoInitializeWorker()
{
    using CoInitializeExFunc = HRESULT(WINAPI*)(void*, DWORD);
    HMODULE ole = ::GetModuleHandleW(L"ole32.dll");
    if (!ole)
        return E_FAIL;
    auto coInitializeEx = reinterpret_cast<CoInitializeExFunc>(
        reinterpret_cast<void*>(::GetProcAddress(ole, "CoInitializeEx")));
    if (!coInitializeEx)
        return E_FAIL;
    return coInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE);
}

bool IsVersion51OrLater()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&info))
        return false;
#pragma GCC diagnostic pop
    return info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion != 0);
}

UINT CompatibleTimeEventFlags(UINT flags, bool version51OrLater)
{
    return version51OrLater ? flags | TIME_KILL_SYNCHRONOUS : flags;
}

UINT CompatibleTimeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags)
{
    static const bool version51OrLater = IsVersion51OrLater();
    return ::timeSetEvent(delay, resolution, callback, user, CompatibleTimeEventFlags(flags, version51OrLater));
}

int ClampReferenceTime(LONGLONG time)
{
    constexpr LONGLONG kLimit = 500000000;
    if (time < -kLimit)
        return static_cast<int>(-kLimit);
    if (time > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(time);
}
