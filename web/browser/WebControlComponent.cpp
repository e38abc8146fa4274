#include "web/browser/WebControlComponent.h"

#include "web/download/WebAcc.h"

#include <urlmon.h>

namespace {

std::unique_ptr<TWebFocusControl> g_focusControl;

}  // namespace

TMouseWheelFix::~TMouseWheelFix()
{
    if (m_hook)
        m_hook->Release();
}

void TMouseWheelFix::SetActive(bool value)
{
    m_active = value;
    if (m_owner.ComponentState().Contains(csDesigning))
        return;
    if (value) {
        if (!m_hook)
            m_hook = TWebMouseHook::Acquire();
        m_hook->SetWheelHandler(m_wheelHandler);
        m_hook->SetActiveFormOnly(m_activeFormOnly);
        m_hook->Install();
    } else if (m_hook) {
        m_hook->Uninstall();
        m_hook->Release();
        m_hook = nullptr;
    }
}

void TMouseWheelFix::SetActiveFormOnly(bool value)
{
    m_activeFormOnly = value;
    if (m_hook)
        m_hook->SetActiveFormOnly(value);
}

void TMouseWheelFix::SetWheelHandler(const TMouseWheelEvent& handler)
{
    m_wheelHandler = handler;
    if (m_hook)
        m_hook->SetWheelHandler(handler);
}

void TFocusControl::SetActive(bool value)
{
    m_active = value;
    if (m_owner.ComponentState().Contains(csDesigning))
        return;
    // The process has one; only the switch that made it frees it.
    if (value && !g_focusControl) {
        g_focusControl = std::make_unique<TWebFocusControl>();
        m_madeIt = true;
    } else if (!value && m_madeIt) {
        g_focusControl.reset();
        m_madeIt = false;
    }
}

TWebControl::TWebControl(TComponent* owner)
    : TComponent(owner),
      m_mouseWheelFix(std::make_unique<TMouseWheelFix>(*this)),
      m_focusControl(std::make_unique<TFocusControl>(*this))
{
    if (ComponentState().Contains(csDesigning)) {
        for (int i = 0; i < kInternetFeatureCount; ++i) {
            if (IsInternetFeatureEnabled(i, GET_FEATURE_FROM_PROCESS) == S_OK)
                m_internetFeatures.Include(static_cast<TInternetFeatureList>(i));
        }
    }
}

TWebControl::~TWebControl()
{
    if (!ComponentState().Contains(csDesigning)) {
        m_mouseWheelFix->SetActive(false);
        m_focusControl->SetActive(false);
    }
}

TWebFocusControl* TWebControl::ProcessFocusControl()
{
    return g_focusControl.get();
}

void TWebControl::Loaded()
{
    TComponent::Loaded();
    m_mouseWheelFix->SetWheelHandler(OnMouseWheel);
}

void TWebControl::SetInternetFeatures(const TInternetFeatures& value)
{
    const TInternetFeatures before = m_internetFeatures;
    m_internetFeatures = value;
    for (TInternetFeatureList feature : ChangedFeatures(before, value))
        SetInternetFeature(static_cast<int>(feature), SET_FEATURE_ON_PROCESS, value.Contains(feature));
}
