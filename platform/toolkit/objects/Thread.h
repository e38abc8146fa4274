#pragma once
// A worker thread with a body of its own (Execute), that hands work to the GUI thread by
// Synchronize (waits for it) and Queue (does not). The GUI thread runs that work whenever it
// dispatches messages, in any loop, modal and nested ones included, and in CheckSynchronize.
#include "rtl/Event.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <atomic>
#include <exception>

using TThreadMethod = TEvent<void()>;

class EThread : public Exception { public: using Exception::Exception; };

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
public:
    // The thread is always created suspended: Execute is virtual, so the body may not run before
    // the derived object is whole. Start it with Start (or Resume) once it is set up, for example
    // as the last statement of the derived constructor.
    TThread();
    // Destroying a thread that still runs terminates it and waits for it. A derived class whose
    // Execute uses its own members must do that in its own destructor, before they go.
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();  // EThread when the thread was started before
    void Resume();
    void Suspend();
    void Terminate() noexcept { m_terminated = true; }
    bool Terminated() const noexcept { return m_terminated; }
    // Waits for Execute to end and returns ReturnValue. On the GUI thread it keeps running the
    // work that the thread synchronises meanwhile, so the two cannot block each other.
    // EThread for a thread that frees itself or was never started.
    int WaitFor();

    bool FreeOnTerminate() const noexcept { return m_freeOnTerminate; }
    void SetFreeOnTerminate(bool value) noexcept { m_freeOnTerminate = value; }
    bool Started() const noexcept { return m_started; }
    bool Finished() const noexcept { return m_finished; }
    bool Suspended() const noexcept { return m_suspended; }
    int ReturnValue() const noexcept { return m_returnValue; }
    // What escaped Execute, kept instead of ending the process; empty when Execute returned.
    std::exception_ptr FatalException() const noexcept { return m_fatalException; }
    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);
    HANDLE Handle() const noexcept { return m_handle.Get(); }
    DWORD ThreadID() const noexcept { return m_threadId; }

    // Runs `method` on the GUI thread and waits for it; an exception it raises is raised again
    // here. On the GUI thread itself the method runs at once.
    void Synchronize(const TThreadMethod& method);
    // Runs `method` on the GUI thread later, without waiting (on the GUI thread itself: at once).
    // Queued calls of a thread are dropped when its object is destroyed, since they may use it.
    void Queue(const TThreadMethod& method);
    // The same for code outside a TThread (thread may be nullptr).
    static void Synchronize(TThread* thread, const TThreadMethod& method);
    static void Queue(TThread* thread, const TThreadMethod& method);
    // Drops the calls that `thread` queued or is waiting on and that have not run yet; a waiting
    // Synchronize returns without its method having run.
    static void RemoveQueuedEvents(TThread* thread);

    // Runs on the GUI thread when Execute has ended, before a self-freeing thread goes. The GUI
    // thread may clear it meanwhile (a transfer that is stopped): then nothing runs.
    TNotifyEvent OnTerminate;

protected:
    virtual void Execute() = 0;
    // Called on the worker thread after Execute; raises OnTerminate on the GUI thread.
    virtual void DoTerminate();
    void SetReturnValue(int value) noexcept { m_returnValue = value; }

private:
    static unsigned __stdcall ThreadProc(void* param);
    void CallOnTerminate();
    void WaitForEnd(bool runSynchronized);

    TOwnedHandle m_handle;
    DWORD m_threadId = 0;
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_freeOnTerminate{false};
    bool m_started = false;
    bool m_suspended = true;
    bool m_abandoned = false;  // destroyed before it ever ran: the body must not run at all
    int m_returnValue = 0;
    std::exception_ptr m_fatalException;
};

// The thread that runs the message loop and the synchronised work: the one that started the process.
extern const DWORD MainThreadID;

// Runs the synchronised and queued work waiting for the GUI thread; waits up to `timeout` ms for
// some to arrive first. Returns whether any ran. Only the GUI thread may call it (EThread).
// An exception from queued work is raised again after the rest has run.
bool CheckSynchronize(DWORD timeout = 0);

// Signalled while synchronised work waits, for wait loops of the GUI thread to include.
HANDLE SyncEvent();
