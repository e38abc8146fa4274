#pragma once
// The re-entrant lock a filter shares with its pins; a filter's Run takes it and calls its own Pause.
#include <windows.h>


class TMFCritSec {
public:
    TMFCritSec() { ::InitializeCriticalSection(&m_section); }
    ~TMFCritSec() { ::DeleteCriticalSection(&m_section); }
    TMFCritSec(const TMFCritSec&) = delete;
    TMFCritSec& operator=(const TMFCritSec&) = delete;

    void Lock() { ::EnterCriticalSection(&m_section); }
    void Unlock() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a TMFCritSec for a scope.
class TMFAutoLock {
public:
    explicit TMFAutoLock(TMFCritSec& lock) : m_lock(lock) { m_lock.Lock(); }
    ~TMFAutoLock() { m_lock.Unlock(); }
    TMFAutoLock(const TMFAutoLock&) = delete;
    TMFAutoLock& operator=(const TMFAutoLock&) = delete;

private:
    TMFCritSec& m_lock;
};
