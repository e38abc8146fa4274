#pragma once
// A timer that exists only while it runs. A timer stopped while one of the slot's ticks runs is kept
// until no tick runs any more (a tick may open a modal box, and the box's message loop may stop and
// start the slot many times), so that every tick returns through a timer that still exists.
#include "toolkit/objects/Timer.h"

#include <memory>
#include <utility>
#include <vector>

class TskTimerSlot {
public:
    TskTimerSlot() = default;
    TskTimerSlot(const TskTimerSlot&) = delete;
    TskTimerSlot& operator=(const TskTimerSlot&) = delete;
    ~TskTimerSlot() { *m_alive = false; }

    TTimer* Get() const { return m_timer.get(); }
    bool Running() const { return m_timer != nullptr; }
    // Stops a running timer and starts a new one.
    TTimer* Start(unsigned interval, const TNotifyEvent& onTimer)
    {
        Stop();
        m_timer = std::make_unique<TTimer>(nullptr);
        m_timer->SetInterval(interval);
        m_timer->OnTimer = [this, alive = m_alive, onTimer](TObject* sender) {
            // The handler may free the slot's owner (and the slot, and this lambda): keep what is
            // read after it on the stack.
            TskTimerSlot* slot = this;
            const std::shared_ptr<bool> living = alive;
            ++slot->m_ticking;
            onTimer(sender);
            if (*living)
                --slot->m_ticking;
        };
        return m_timer.get();
    }
    void Stop()
    {
        if (m_ticking == 0)
            m_retired.clear();
        if (!m_timer)
            return;
        m_timer->SetEnabled(false);
        m_retired.push_back(std::move(m_timer));
    }

private:
    std::unique_ptr<TTimer> m_timer;
    std::vector<std::unique_ptr<TTimer>> m_retired;
    int m_ticking = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
