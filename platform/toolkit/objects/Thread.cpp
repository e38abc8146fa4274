#include "toolkit/objects/Thread.h"

#include "toolkit/objects/UtilityWindow.h"

#include <process.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>

const DWORD MainThreadID = ::GetCurrentThreadId();

namespace {

// One call handed to the GUI thread. `done` is set for Synchronize: the caller waits on it.
struct TSyncRequest {
    TThread* thread = nullptr;
    TThreadMethod method;
    HANDLE done = nullptr;
    std::exception_ptr error;
};
using TSyncRequestPtr = std::shared_ptr<TSyncRequest>;

constexpr UINT kWakeMessage = WM_APP + 1;

class TSyncQueue {
public:
    static TSyncQueue& Instance()
    {
        static TSyncQueue queue;
        return queue;
    }

    HANDLE Event() const noexcept { return m_event.Get(); }

    void Add(TSyncRequestPtr request)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(std::move(request));
        ::SetEvent(m_event.Get());
        // Without a wake window (no thread object made on the GUI thread yet) the GUI thread's
        // wait loops still see the event and call CheckSynchronize.
        if (m_wakeWindow)
            ::PostMessageW(m_wakeWindow, kWakeMessage, 0, 0);
    }

    TSyncRequestPtr Pop()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_requests.empty()) {
            ::ResetEvent(m_event.Get());
            return nullptr;
        }
        TSyncRequestPtr request = std::move(m_requests.front());
        m_requests.pop_front();
        return request;
    }

    void Remove(TThread* thread)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_requests.begin(); it != m_requests.end();) {
            if ((*it)->thread == thread) {
                if ((*it)->done)
                    ::SetEvent((*it)->done);  // the waiter goes on without the call
                it = m_requests.erase(it);
            } else {
                ++it;
            }
        }
        if (m_requests.empty())
            ::ResetEvent(m_event.Get());
    }

    // The window lives on the GUI thread, so only that thread makes it.
    void EnsureWakeWindow()
    {
        if (m_window || ::GetCurrentThreadId() != MainThreadID)
            return;
        m_window = std::make_unique<TUtilityWindow>(TWndMethod(this, &TSyncQueue::WakeWndProc));
        std::lock_guard<std::mutex> lock(m_lock);
        m_wakeWindow = m_window->Handle();
        if (!m_requests.empty())
            ::PostMessageW(m_wakeWindow, kWakeMessage, 0, 0);
    }

private:
    TSyncQueue() : m_event(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    void WakeWndProc(TMessage& message)
    {
        if (message.Msg == kWakeMessage)
            CheckSynchronize();
        else
            m_window->Default(message);
    }

    std::mutex m_lock;
    std::deque<TSyncRequestPtr> m_requests;
    TOwnedHandle m_event;
    std::unique_ptr<TUtilityWindow> m_window;
    HWND m_wakeWindow = nullptr;
};

bool IsMainThread()
{
    return ::GetCurrentThreadId() == MainThreadID;
}

}  // namespace

bool CheckSynchronize(DWORD timeout)
{
    if (!IsMainThread())
        throw EThread(L"CheckSynchronize called from a thread other than the main thread");
    TSyncQueue& queue = TSyncQueue::Instance();
    queue.EnsureWakeWindow();
    if (timeout)
        ::WaitForSingleObject(queue.Event(), timeout);

    // One at a time: a call that pumps messages itself goes on with the calls after it, in order.
    bool ran = false;
    std::exception_ptr queuedError;
    while (TSyncRequestPtr request = queue.Pop()) {
        ran = true;
        try {
            request->method();
        } catch (...) {
            if (request->done)
                request->error = std::current_exception();
            else if (!queuedError)
                queuedError = std::current_exception();
        }
        if (request->done)
            ::SetEvent(request->done);
    }
    if (queuedError)
        std::rethrow_exception(queuedError);
    return ran;
}

HANDLE SyncEvent()
{
    return TSyncQueue::Instance().Event();
}

TThread::TThread()
{
    TSyncQueue::Instance().EnsureWakeWindow();
    unsigned id = 0;
    const auto handle = ::_beginthreadex(nullptr, 0, &TThread::ThreadProc, this, CREATE_SUSPENDED, &id);
    if (!handle)
        throw EThread(L"Thread creation error: system error " + std::to_wstring(::GetLastError()));
    m_handle.Reset(reinterpret_cast<HANDLE>(handle));
    m_threadId = id;
}

TThread::~TThread()
{
    // A self-freeing thread deletes itself on its own thread, after its body: nothing to wait for.
    if (m_handle && ::GetCurrentThreadId() != m_threadId) {
        if (!m_started) {
            m_abandoned = true;
            ::ResumeThread(m_handle.Get());
            ::WaitForSingleObject(m_handle.Get(), INFINITE);
        } else {
            Terminate();
            while (m_suspended && ::ResumeThread(m_handle.Get()) > 1) {
            }
            m_suspended = false;
            WaitForEnd(false);
        }
    }
    RemoveQueuedEvents(this);
}

unsigned __stdcall TThread::ThreadProc(void* param)
{
    auto* thread = static_cast<TThread*>(param);
    if (thread->m_abandoned)
        return 0;
    try {
        if (!thread->m_terminated)
            thread->Execute();
    } catch (...) {
        thread->m_fatalException = std::current_exception();
    }
    const bool freeThread = thread->m_freeOnTerminate;
    const auto result = static_cast<unsigned>(thread->m_returnValue);
    thread->m_finished = true;
    try {
        thread->DoTerminate();
    } catch (...) {
        // DoTerminate reports OnTerminate's own errors; an override may still throw.
    }
    if (freeThread)
        delete thread;
    return result;
}

void TThread::Start()
{
    if (m_started)
        throw EThread(L"Cannot call Start on a running or suspended thread");
    m_started = true;
    m_suspended = false;
    ::ResumeThread(m_handle.Get());
}

void TThread::Resume()
{
    if (!m_started) {
        Start();
        return;
    }
    const DWORD previousCount = ::ResumeThread(m_handle.Get());
    if (previousCount == static_cast<DWORD>(-1))
        throw EThread(L"Thread error: system error " + std::to_wstring(::GetLastError()));
    if (previousCount <= 1)
        m_suspended = false;
}

void TThread::Suspend()
{
    if (!m_started)
        return;  // it has not run yet: already as suspended as it can be
    m_suspended = true;
    if (::SuspendThread(m_handle.Get()) == static_cast<DWORD>(-1)) {
        m_suspended = false;
        throw EThread(L"Thread error: system error " + std::to_wstring(::GetLastError()));
    }
}

int TThread::WaitFor()
{
    if (m_freeOnTerminate)
        throw EThread(L"Cannot call WaitFor on a thread that frees itself");
    if (!m_started)
        throw EThread(L"Cannot call WaitFor on a thread that was never started");
    WaitForEnd(true);
    DWORD exitCode = 0;
    ::GetExitCodeThread(m_handle.Get(), &exitCode);
    return static_cast<int>(exitCode);
}

void TThread::WaitForEnd(bool runSynchronized)
{
    if (!IsMainThread()) {
        ::WaitForSingleObject(m_handle.Get(), INFINITE);
        return;
    }
    const HANDLE handles[2] = {m_handle.Get(), SyncEvent()};
    for (;;) {
        const DWORD result = ::MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0 || result == WAIT_FAILED)
            return;
        if (result == WAIT_OBJECT_0 + 1) {
            // A dying thread object must not have its calls run: they may use what is gone.
            if (!runSynchronized)
                RemoveQueuedEvents(this);
            try {
                CheckSynchronize();
            } catch (...) {
                ReportException(this);
            }
        } else {
            MSG msg;  // delivers messages sent from other threads, which the thread may wait on
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        }
    }
}

TThreadPriority TThread::Priority() const
{
    switch (::GetThreadPriority(m_handle.Get())) {
    case THREAD_PRIORITY_IDLE: return tpIdle;
    case THREAD_PRIORITY_LOWEST: return tpLowest;
    case THREAD_PRIORITY_BELOW_NORMAL: return tpLower;
    case THREAD_PRIORITY_ABOVE_NORMAL: return tpHigher;
    case THREAD_PRIORITY_HIGHEST: return tpHighest;
    case THREAD_PRIORITY_TIME_CRITICAL: return tpTimeCritical;
    default: return tpNormal;
    }
}

void TThread::SetPriority(TThreadPriority priority)
{
    static const int kPriorities[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                      THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                      THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                                      THREAD_PRIORITY_TIME_CRITICAL};
    ::SetThreadPriority(m_handle.Get(), kPriorities[priority]);
}

void TThread::DoTerminate()
{
    if (OnTerminate)
        Synchronize(TThreadMethod(this, &TThread::CallOnTerminate));
}

void TThread::CallOnTerminate()
{
    try {
        if (OnTerminate)  // the GUI thread may have taken it away since the worker looked
            OnTerminate(this);
    } catch (...) {
        ReportException(this);  // the worker has nobody to give it to
    }
}

void TThread::Synchronize(const TThreadMethod& method)
{
    Synchronize(this, method);
}

void TThread::Queue(const TThreadMethod& method)
{
    Queue(this, method);
}

void TThread::Synchronize(TThread* thread, const TThreadMethod& method)
{
    if (IsMainThread()) {
        method();
        return;
    }
    TOwnedHandle done(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!done)
        throw EThread(L"Thread error: system error " + std::to_wstring(::GetLastError()));
    auto request = std::make_shared<TSyncRequest>();
    request->thread = thread;
    request->method = method;
    request->done = done.Get();
    TSyncQueue::Instance().Add(request);
    ::WaitForSingleObject(done.Get(), INFINITE);
    if (request->error)
        std::rethrow_exception(request->error);
}

void TThread::Queue(TThread* thread, const TThreadMethod& method)
{
    if (IsMainThread()) {
        method();
        return;
    }
    auto request = std::make_shared<TSyncRequest>();
    request->thread = thread;
    request->method = method;
    TSyncQueue::Instance().Add(std::move(request));
}

void TThread::RemoveQueuedEvents(TThread* thread)
{
    TSyncQueue::Instance().Remove(thread);
}
