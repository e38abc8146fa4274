#pragma once
// Ends the whole test run with a message when one step takes far longer than it ever should: a hang
// then fails the run instead of stopping it until CTest's limit, without a word on where it hung.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class TWatchdog {
public:
    TWatchdog(std::string step, std::chrono::seconds limit)
        : m_step(std::move(step)), m_thread([this, limit] { Watch(limit); })
    {
    }
    ~TWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, limit, [this] { return m_done; }))
            return;
        std::fprintf(stderr, "%s hangs\n", m_step.c_str());
        std::fflush(stdout);
        std::fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }

    std::string m_step;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace testing_support
