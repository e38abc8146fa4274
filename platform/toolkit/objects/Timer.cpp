#include "toolkit/objects/Timer.h"

#include "toolkit/objects/PropertyRegistry.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

void PublishTimer(TPublisher<TTimer>& p)
{
    p.Property(L"Enabled", L"Boolean", &TTimer::Enabled, &TTimer::SetEnabled)
        .Property(L"Interval", L"Cardinal", &TTimer::Interval, &TTimer::SetInterval)
        .Property(L"OnTimer", L"TNotifyEvent", &TTimer::OnTimer, &TTimer::OnTimer);
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TTimer, TComponent>(&PublishTimer);
    UpdateTimer();
}

TTimer::~TTimer()
{
    BeginDestroy();
    if (m_running)
        ::KillTimer(m_window->Handle(), kTimerId);
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Restarting also restarts the count: a new interval is measured from now.
    if (m_running)
        ::KillTimer(m_window->Handle(), kTimerId);
    m_running = false;
    if (!m_enabled || m_interval == 0 || ComponentState().Contains(csLoading))
        return;
    if (!m_window)
        m_window = std::make_unique<TUtilityWindow>(TWndMethod(this, &TTimer::WndProc));
    if (!m_window->Handle())
        return;
    if (!::SetTimer(m_window->Handle(), kTimerId, m_interval, nullptr))
        throw Exception(L"Not enough timers available");
    m_running = true;
}

void TTimer::Timer()
{
    if (OnTimer)
        OnTimer(this);
}

void TTimer::WndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        m_window->Default(message);
        return;
    }
    // A tick already queued when the timer stopped must not arrive after the stop.
    if (m_running && message.WParam == kTimerId)
        Timer();
}
