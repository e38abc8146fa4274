#pragma once
// A component that raises OnTimer every Interval milliseconds while Enabled, through WM_TIMER on a
// hidden window of its own, so the ticks come in the thread that started it, between its messages.
// The window is made when the timer first runs: most timers of a form start disabled, and each
// window costs the start a round trip to the window system. Inside a form's loading bracket the
// timer starts once the form has loaded, with the Enabled and Interval it was given by then.
#include "toolkit/objects/Classes.h"
#include "toolkit/objects/UtilityWindow.h"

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
    // nullptr until the timer has first run.
    HWND Handle() const { return m_window ? m_window->Handle() : nullptr; }

    // One tick: raises OnTimer. The system timer calls it; tests call it to tick deterministically.
    virtual void Timer();

    TNotifyEvent OnTimer;

protected:
    void Loaded() override;

private:
    void UpdateTimer();
    void WndProc(TMessage& message);

    std::unique_ptr<TUtilityWindow> m_window;
    bool m_enabled = true;
    unsigned m_interval = 1000;
    bool m_running = false;
};
