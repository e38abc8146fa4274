#include "web/download/CallerBridge.h"

#include <memory>
#include <utility>

TCallerBridge::TCallerBridge(std::function<void()> wake) : m_owner(std::this_thread::get_id()), m_wake(std::move(wake))
{
}

TCallerBridge::~TCallerBridge()
{
    Close();
}

bool TCallerBridge::Run(const std::function<void()>& call)
{
    if (OnOwnerThread()) {
        if (Closed())
            return false;
        call();
        return true;
    }
    TPending pending{&call, false, false, {}};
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

bool TCallerBridge::Post(std::function<void()> call)
{
    auto pending = std::make_unique<TPending>();
    pending->Posted = std::move(call);
    pending->Call = &pending->Posted;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_closed)
            return false;
        m_waiting.push_back(pending.release());
        ++m_postedLeft;
    }
    m_wake();
    return true;
}

bool TCallerBridge::WaitPosted(std::size_t left)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_finished.wait(lock, [&] { return m_closed || m_postedLeft <= left; });
    return !m_closed;
}

// Under m_lock. A posted call belongs to the bridge and goes with its end; a waited one is
// handed back to its worker.
void TCallerBridge::Finish(TPending& pending, bool ran)
{
    if (pending.Posted) {
        --m_postedLeft;
        delete &pending;
    } else {
        pending.Done = true;
        pending.Ran = ran;
    }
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
                Bridge.Finish(Pending, true);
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
        Finish(*pending, false);
    m_waiting.clear();
    m_finished.notify_all();
}

bool TCallerBridge::Closed() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_closed;
}
