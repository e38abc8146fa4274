#pragma once
// Locks and wait objects shared by the GUI thread and worker threads.
#include "toolkit/objects/Owned.h"

#include <windows.h>

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// Something a thread can hold for a while and give back: what TLockGuard takes.
class TSynchroObject {
public:
    virtual ~TSynchroObject() = default;
    virtual void Acquire() = 0;
    virtual void Release() = 0;
};

// Recursive within one thread, like the system's critical section it wraps.
class TCriticalSection : public TSynchroObject {
public:
    TCriticalSection() noexcept { ::InitializeCriticalSection(&m_section); }
    ~TCriticalSection() override { ::DeleteCriticalSection(&m_section); }
    TCriticalSection(const TCriticalSection&) = delete;  // the system object must not move
    TCriticalSection& operator=(const TCriticalSection&) = delete;

    void Enter() noexcept { ::EnterCriticalSection(&m_section); }
    void Leave() noexcept { ::LeaveCriticalSection(&m_section); }
    bool TryEnter() noexcept { return ::TryEnterCriticalSection(&m_section) != FALSE; }
    void Acquire() override { Enter(); }
    void Release() override { Leave(); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a lock for a scope, so an exception cannot leave it held.
class TLockGuard {
public:
    explicit TLockGuard(TSynchroObject& lock) : m_lock(lock) { m_lock.Acquire(); }
    ~TLockGuard() { m_lock.Release(); }
    TLockGuard(const TLockGuard&) = delete;
    TLockGuard& operator=(const TLockGuard&) = delete;

private:
    TSynchroObject& m_lock;
};

// A kernel object that can be waited on.
class THandleObject : public TSynchroObject {
public:
    HANDLE Handle() const noexcept { return m_handle.Get(); }
    // 0 when the object was made; the system's error code when it could not be.
    DWORD LastError() const noexcept { return m_lastError; }
    TWaitResult WaitFor(DWORD timeout = INFINITE);

protected:
    THandleObject() = default;
    void Attach(HANDLE handle) noexcept;

private:
    TOwnedHandle m_handle;
    DWORD m_lastError = 0;
};

// A system event; named TEventObject so that it does not clash with the runtime's TEvent closures.
class TEventObject : public THandleObject {
public:
    // A null or empty name makes a private event; a name opens or creates a shared one.
    TEventObject(bool manualReset, bool initialState, const wchar_t* name = nullptr);
    void SetEvent() noexcept { ::SetEvent(Handle()); }
    void ResetEvent() noexcept { ::ResetEvent(Handle()); }
    // Acquire waits for the event; Release signals it.
    void Acquire() override { WaitFor(INFINITE); }
    void Release() override { SetEvent(); }
};

// The usual case: a private manual-reset event that starts unsignalled.
class TSimpleEvent : public TEventObject {
public:
    TSimpleEvent() : TEventObject(true, false) {}
};

class TMutex : public THandleObject {
public:
    explicit TMutex(bool initialOwner = false, const wchar_t* name = nullptr);
    // True when a named mutex was already there before this object opened it.
    bool AlreadyExisted() const noexcept { return m_alreadyExisted; }
    void Acquire() override { WaitFor(INFINITE); }
    void Release() override { ::ReleaseMutex(Handle()); }

private:
    bool m_alreadyExisted = false;
};
