#include "pipeline/encoder/EncodeThread.h"

#include <utility>

TEncodeThread::TEncodeThread() : m_thread([this] { Run(); }) {}

TEncodeThread::~TEncodeThread()
{
    ::AcquireSRWLockExclusive(&m_lock);
    WaitIdle();
    m_stopping = true;
    ::ReleaseSRWLockExclusive(&m_lock);
    ::WakeAllConditionVariable(&m_changed);
    m_thread.join();
}

void TEncodeThread::WaitIdle()
{
    while (m_job)
        ::SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
}

void TEncodeThread::RaiseFailure()
{
    std::exception_ptr failure = std::exchange(m_failure, nullptr);
    ::ReleaseSRWLockExclusive(&m_lock);
    if (failure)
        std::rethrow_exception(failure);
}

void TEncodeThread::Post(std::function<void()> job)
{
    ::AcquireSRWLockExclusive(&m_lock);
    WaitIdle();
    if (m_failure)
        RaiseFailure();
    m_job = std::move(job);
    ::ReleaseSRWLockExclusive(&m_lock);
    ::WakeAllConditionVariable(&m_changed);
}

void TEncodeThread::Wait()
{
    ::AcquireSRWLockExclusive(&m_lock);
    WaitIdle();
    RaiseFailure();
}

void TEncodeThread::Run()
{
    ::AcquireSRWLockExclusive(&m_lock);
    for (;;) {
        while (!m_job && !m_stopping)
            ::SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
        if (!m_job)
            break;
        ::ReleaseSRWLockExclusive(&m_lock);
        std::exception_ptr failure;
        try {
            m_job();
        } catch (...) {
            failure = std::current_exception();
        }
        ::AcquireSRWLockExclusive(&m_lock);
        m_failure = failure;
        m_job = nullptr;
        ::WakeAllConditionVariable(&m_changed);
    }
    ::ReleaseSRWLockExclusive(&m_lock);
}
