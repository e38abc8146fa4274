// The skinned form's translucency and its first show: the form shows layered and invisible, window
// timer 1 ends that, and a fade-in (on a timer, so the GUI thread goes on handling messages) brings
// it to its alpha. The layered border follows the form's alpha and activation.
#include "skin/form/SkinForm.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/form/SkinData.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kFirstShowTimer = 1;
constexpr unsigned kFadeInterval = 10;  // each step waits longer than 5 ms
constexpr int kFadeSteps = 10;

void SetLayeredStyle(HWND window, bool layered)
{
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = layered ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    if (wanted != style)
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
}

}  // namespace

void TskSkinForm::SetAlphaBlend(bool value)
{
    if (value == m_alphaBlend)
        return;
    m_alphaBlend = value;
    if (ComponentState().Contains(csDesigning) || !m_form->HandleAllocated() || !IsWindows2000OrLater())
        return;
    SetLayeredStyle(m_form->Handle(), value);
    if (value)
        SetLayeredAlpha(m_form->Handle(), m_alphaBlendValue);
}

void TskSkinForm::SetAlphaBlendValue(BYTE value)
{
    if (value == m_alphaBlendValue)
        return;
    m_alphaBlendValue = value;
    if (m_alphaBlend && !ComponentState().Contains(csDesigning) && m_form->HandleAllocated() && IsWindows2000OrLater())
        SetLayeredAlpha(m_form->Handle(), value);
}

bool TskSkinForm::CanShowLayerBorder() const
{
    if (!m_skinData || m_skinData->Empty() || !m_skinData->ShowLayeredBorders() || !m_skinData->Content().HasLayerFrame())
        return false;
    if (!IsWindows2000OrLater() || !m_skinnable || IsMDIChild())
        return false;
    return m_form->BorderStyle() != bsNone || !m_supportNCArea;
}

bool TskSkinForm::NeedsLayeredShow() const
{
    const bool animationForAll = m_skinData && m_skinData->AnimationForAllWindows();
    return IsWindowsVistaOrLater() && CanShowLayerBorder() && !m_alphaBlend && !m_alphaBlendAnimation &&
           !animationForAll;
}

void TskSkinForm::WMShowWindow(TMessage& m)
{
    if (m.WParam == 0) {
        HideGlowLayer(TskGlowLayer::Objects);
        HideGlowLayer(TskGlowLayer::MenuObjects);
        MDIChildShown(false);
        CallSaved(m);
        HideLayerBorder();
        return;
    }
    if (m_firstShowPending) {
        if (m_positionInMonitor == skpDefault) {
            m_firstShowPending = false;
        } else if (m_formState == wsNormal) {
            m_firstShowPending = false;
            PlaceInMonitor();
        }
    }
    const bool animationForAll = m_skinData && m_skinData->AnimationForAllWindows();
    if (m_skinnable && animationForAll && m_alphaBlendValue == 0)
        m_alphaBlendValue = 255;
    const bool fades = (m_alphaBlend || m_alphaBlendAnimation || animationForAll) && IsWindows2000OrLater();
    const bool layeredShow = fades || (m_skinnable && NeedsLayeredShow());
    if (layeredShow && m_form->HandleAllocated()) {
        // Shown invisible first, so that the frame is complete before anything of it is seen.
        SetLayeredStyle(m_form->Handle(), true);
        SetLayeredAlpha(m_form->Handle(), 0);
        if (CanShowLayerBorder() && LayerBorderMayShow())
            ShowLayerBorder(0);
        m_layeredShowPending = true;
        ::SetTimer(m_form->Handle(), kFirstShowTimer, 1, nullptr);
    }
    if (m_skinnable && m_supportNCArea && !IsMDIForm())
        RefreshFrameSize();
    if (m_skinnable && !m_supportNCArea)
        ArrangeAreaControls();
    SubclassMDIClient();
    MDIChildShown(true);
    CallSaved(m);
    if (!layeredShow && CanShowLayerBorder() && LayerBorderMayShow())
        ShowLayerBorder(255);
}

void TskSkinForm::FirstShowTimer()
{
    if (!m_layeredShowPending)
        return;
    m_layeredShowPending = false;
    if (m_form->HandleAllocated())
        ::KillTimer(m_form->Handle(), kFirstShowTimer);
    const bool animationForAll = m_skinData && m_skinData->AnimationForAllWindows();
    const bool animated = m_alphaBlendAnimation || animationForAll;
    if (!m_alphaBlend && !animated) {
        EndLayeredShow(255);  // the layered show only hid the frame's making
        return;
    }
    m_fadeTarget = animated && !m_alphaBlend ? 255 : m_alphaBlendValue;
    if (animated) {
        m_fadeStep = std::max(1, m_fadeTarget / kFadeSteps);
        m_fadeAlpha = 0;
        m_fadeTimer->SetEnabled(true);
        return;
    }
    EndLayeredShow(m_fadeTarget);
}

void TskSkinForm::FadeTimerTick()
{
    m_fadeAlpha = std::min(m_fadeAlpha + m_fadeStep, m_fadeTarget);
    if (m_fadeAlpha < m_fadeTarget) {
        if (m_form->HandleAllocated())
            SetLayeredAlpha(m_form->Handle(), static_cast<BYTE>(m_fadeAlpha));
        SetLayerBorderAlpha(m_fadeAlpha);
        return;
    }
    m_fadeTimer->SetEnabled(false);
    EndLayeredShow(m_fadeTarget);
}

void TskSkinForm::EndLayeredShow(int alpha)
{
    m_fadeAlpha = alpha;
    if (m_form->HandleAllocated()) {
        if (alpha >= 255)
            SetLayeredStyle(m_form->Handle(), false);
        else
            SetLayeredAlpha(m_form->Handle(), static_cast<BYTE>(alpha));
    }
    SetLayerBorderAlpha(alpha);
}
