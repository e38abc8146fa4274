#pragma once
// A thread of its own that runs one job at a time, one behind its caller: the caller hands a job over and
// goes on (converting the next picture) while the job runs. A job's failure reaches the caller at its next
// hand-over or wait, with the job's own exception.
#include <windows.h>

#include <exception>
#include <functional>
#include <thread>

class TEncodeThread {
public:
    TEncodeThread();
    // Lets the job in hand finish (its failure is dropped), then ends the thread.
    ~TEncodeThread();
    TEncodeThread(const TEncodeThread&) = delete;
    TEncodeThread& operator=(const TEncodeThread&) = delete;

    // Waits for the job before; raises its failure (and leaves `job` undone), else hands `job` over.
    void Post(std::function<void()> job);
    // Waits for the job in hand; raises its failure. Each failure is raised once.
    void Wait();

private:
    void Run();
    // With m_lock held: waits until no job is in hand.
    void WaitIdle();
    void RaiseFailure();

    // The system's slim lock and condition: a hand-over per frame stays in the process (the C++ library's
    // condition goes through the system's events, a round trip to Wine's server each).
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    std::function<void()> m_job;  // the job handed over, until it ends
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: it starts once the rest is set up
};
