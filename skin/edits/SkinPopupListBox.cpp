#include "skin/edits/SkinPopupListBox.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/edits/SkinComboBox.h"

TskPopupListBox::TskPopupListBox(TComponent* owner) : TskSkinListBox(owner), TskPopupFade(kFadeTimer)
{
    SetControlStyle(ControlStyle() | csAcceptsControls | csNoDesignVisible | csReplicatable);
    SetVisible(false);
}

TskPopupListBox::~TskPopupListBox() { StopFade(); }

void TskPopupListBox::CreateParams(TCreateParams& params)
{
    TskSkinListBox::CreateParams(params);
    SetPopupParams(params, WS_POPUP | WS_CLIPCHILDREN);
}

void TskPopupListBox::Dispatch(TMessage& message)
{
    if (!AnswerPopupMessage(message))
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
    StartFadeFromZero(blend.Value, true);
}

void TskPopupListBox::Hide()
{
    StopFade();
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetVisible(false);
}
