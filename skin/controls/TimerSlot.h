#pragma once
// A timer that exists only while it runs. A timer stopped from inside its own tick is kept until the
// next stop or the slot's end, so that the tick can return through a timer that still exists.
#include "toolkit/Timer.h"

#include <memory>

class TskTimerSlot {
public:
    TTimer* Get() const { return m_timer.get(); }
    bool Running() const { return m_timer != nullptr; }
    // Stops a running timer and starts a new one.
    TTimer* Start(unsigned interval, const TNotifyEvent& onTimer)
    {
        Stop();
        m_timer = std::make_unique<TTimer>(nullptr);
        m_timer->SetInterval(interval);
        m_timer->OnTimer = onTimer;
        return m_timer.get();
    }
    void Stop()
    {
        if (!m_timer)
            return;
        m_timer->SetEnabled(false);
        m_retired = std::move(m_timer);
    }

private:
    std::unique_ptr<TTimer> m_timer;
    std::unique_ptr<TTimer> m_retired;
};
