#pragma once
// A component that raises OnTimer every Interval milliseconds while Enabled, through WM_TIMER on a
// hidden window of its own, so the ticks come in the thread that made it, between its messages.
#include "toolkit/Classes.h"
#include "toolkit/UtilityWindow.h"

#include <memory>

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Milliseconds; 0 stops the ticks as Enabled false would.
    unsigned Interval() const { return m_interval; }
    void SetInterval(unsigned interval);
    // Whether the system timer runs now: Enabled, a non-zero Interval and a window to tick on.
    bool Running() const { return m_running; }
    HWND Handle() const { return m_window.Handle(); }

    // One tick: raises OnTimer. The system timer calls it; tests call it to tick deterministically.
    virtual void Timer();

    TNotifyEvent OnTimer;

private:
    void UpdateTimer();
    void WndProc(TMessage& message);

    TUtilityWindow m_window;
    bool m_enabled = true;
    unsigned m_interval = 1000;
    bool m_running = false;
};
