#include "skin/edits/SkinPopupListBox.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/edits/SkinComboBox.h"

TskPopupListBox::TskPopupListBox(TComponent* owner)
    : TskSkinListBox(owner), m_tickSource([] { return static_cast<std::uint32_t>(::GetTickCount()); })
{
    SetControlStyle(ControlStyle() | csAcceptsControls | csNoDesignVisible | csReplicatable);
    SetVisible(false);
}

TskPopupListBox::~TskPopupListBox() { StopFade(); }

void TskPopupListBox::CreateParams(TCreateParams& params)
{
    TskSkinListBox::CreateParams(params);
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.WindowClass.style |= CS_SAVEBITS;
    if (IsWindowsXPOrLater())
        params.WindowClass.style |= CS_DROPSHADOW;
}

void TskPopupListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    case WM_TIMER:
        if (message.WParam == kFadeTimer) {
            FadeTick(m_tickSource());
            message.Result = 0;
            return;
        }
        break;
    }
    TskSkinListBox::Dispatch(message);
}

bool TskPopupListBox::OwnerBlend(TBlend& blend) const
{
    const auto* combo = dynamic_cast<const TskSkinCustomComboBox*>(Owner());
    if (!combo)
        return false;
    blend.Enabled = combo->ListBoxAlphaBlend();
    blend.Animate = combo->ListBoxAlphaBlendAnimation();
    blend.Value = combo->ListBoxAlphaBlendValue();
    return true;
}

void TskPopupListBox::ApplyLayeredStyle(const TBlend& blend)
{
    const HWND window = Handle();
    const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (blend.Enabled && !m_layered)
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    else if (!blend.Enabled && m_layered)
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    m_layered = blend.Enabled;
    if (!blend.Enabled || m_currentAlpha == blend.Value)
        return;
    if (blend.Animate) {
        SetLayeredAlpha(window, 0);
        m_currentAlpha = 0;
    } else {
        SetLayeredAlpha(window, blend.Value);
        m_currentAlpha = blend.Value;
    }
}

void TskPopupListBox::ShowAt(POINT screenPoint)
{
    StopFade();
    TBlend blend;
    const bool layeredOwner = IsWindows2000OrLater() && OwnerBlend(blend);
    if (layeredOwner)
        ApplyLayeredStyle(blend);
    ::SetWindowPos(Handle(), HWND_TOP, screenPoint.x, screenPoint.y, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    if (!layeredOwner || !blend.Animate || !blend.Enabled)
        return;
    // The fade runs on a timer rather than in a loop of its own that pumps messages: the combo box
    // may be closed or freed while it runs, and then simply nothing fades any more.
    m_fadeTarget = blend.Value;
    m_fadeStep = blend.Value / kFadeSteps > 0 ? blend.Value / kFadeSteps : 1;
    m_fadeAlpha = 0;
    m_fading = true;
    m_lastStep = m_tickSource();
    m_fadeAlpha = std::min(m_fadeAlpha + m_fadeStep, m_fadeTarget);  // the first step at once
    SetLayeredAlpha(Handle(), static_cast<BYTE>(m_fadeAlpha));
    if (m_fadeAlpha >= m_fadeTarget) {
        m_fading = false;
        return;
    }
    if (m_fadeTimerEnabled)
        ::SetTimer(Handle(), kFadeTimer, 1, nullptr);
}

void TskPopupListBox::FadeTick(std::uint32_t now)
{
    if (!m_fading || static_cast<std::uint32_t>(now - m_lastStep) <= kFadeStepTime)
        return;
    m_lastStep = now;
    m_fadeAlpha = std::min(m_fadeAlpha + m_fadeStep, m_fadeTarget);
    SetLayeredAlpha(Handle(), static_cast<BYTE>(m_fadeAlpha));
    if (m_fadeAlpha >= m_fadeTarget)
        StopFade();
}

void TskPopupListBox::StopFade()
{
    if (m_fading && HandleAllocated())
        ::KillTimer(Handle(), kFadeTimer);
    m_fading = false;
}

void TskPopupListBox::Hide()
{
    StopFade();
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetVisible(false);
}
