#include "skin/controls/PopupFade.h"

#include "skin/pixels/PlatformFlags.h"

#include <algorithm>

TskPopupFade::TskPopupFade(UINT_PTR timerId)
    : m_timerId(timerId), m_tickSource([] { return static_cast<std::uint32_t>(::GetTickCount()); })
{
}

void TskPopupFade::SetPopupParams(TCreateParams& params, DWORD style)
{
    params.Style = style;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.WindowClass.style |= CS_SAVEBITS;
    if (IsWindowsXPOrLater())
        params.WindowClass.style |= CS_DROPSHADOW;
}

bool TskPopupFade::AnswerPopupMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return true;
    case WM_TIMER:
        if (message.WParam != m_timerId)
            return false;
        FadeTick(m_tickSource());
        message.Result = 0;
        return true;
    }
    return false;
}

void TskPopupFade::StartFadeFromZero(BYTE target, bool firstStepNow)
{
    // A timer rather than a loop that spins on the GUI thread: the control below may close the
    // popup or go while the fade runs, and then nothing fades any more.
    StopFade();
    m_fadeTarget = target;
    m_fadeStep = std::max(1, target / kFadeSteps);
    m_fadeAlpha = 0;
    m_lastStep = m_tickSource();
    m_fading = target > 0;
    if (firstStepNow)
        Step();
    if (m_fading && m_fadeTimerEnabled)
        ::SetTimer(PopupWindow().Handle(), m_timerId, 1, nullptr);
}

void TskPopupFade::FadeTick(std::uint32_t now)
{
    if (!m_fading || static_cast<std::uint32_t>(now - m_lastStep) <= kFadeStepTime)
        return;
    m_lastStep = now;
    Step();
}

void TskPopupFade::Step()
{
    m_fadeAlpha = std::min(m_fadeAlpha + m_fadeStep, m_fadeTarget);
    SetLayeredAlpha(PopupWindow().Handle(), static_cast<BYTE>(m_fadeAlpha));
    if (m_fadeAlpha >= m_fadeTarget)
        StopFade();
}

void TskPopupFade::StopFade()
{
    if (m_fading && PopupWindow().HandleAllocated())
        ::KillTimer(PopupWindow().Handle(), m_timerId);
    m_fading = false;
}
