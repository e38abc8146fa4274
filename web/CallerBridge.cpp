#include "web/CallerBridge.h"

#include <utility>

TCallerBridge::TCallerBridge(std::function<void()> wake) : m_owner(std::this_thread::get_id()), m_wake(std::move(wake))
{
}

bool TCallerBridge::Run(const std::function<void()>& call)
{
    if (OnOwnerThread()) {
        if (Closed())
            return false;
        call();
        return true;
    }
    TPending pending{&call};
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_closed)
        return false;
    m_waiting.push_back(&pending);
    lock.unlock();
    m_wake();
    lock.lock();
    m_finished.wait(lock, [&] { return pending.Done; });
    return pending.Ran;
}

void TCallerBridge::RunPending()
{
    // Only the calls that wait now: a worker quick to come back with the next call would otherwise
    // keep the owner here, and its own messages (timers, input) would starve.
    std::size_t budget = 0;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        budget = m_waiting.size();
    }
    for (; budget > 0; --budget) {
        TPending* pending = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_closed || m_waiting.empty())
                return;
            pending = m_waiting.front();
            m_waiting.pop_front();
        }
        // Whatever the call throws belongs to the owner's thread; the worker learns only that it ran.
        struct TRelease {
            TCallerBridge& Bridge;
            TPending& Pending;
            ~TRelease()
            {
                const std::lock_guard<std::mutex> lock(Bridge.m_lock);
                Pending.Done = Pending.Ran = true;
                Bridge.m_finished.notify_all();
            }
        } release{*this, *pending};
        (*pending->Call)();
    }
}

void TCallerBridge::Close()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_closed = true;
    for (TPending* pending : m_waiting)
        pending->Done = true;
    m_waiting.clear();
    m_finished.notify_all();
}

bool TCallerBridge::Closed() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_closed;
}
