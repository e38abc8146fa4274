#include "web/browser/BrowserUnit.h"

#include "web/download/WebAcc.h"
#include "web/download/WebTools.h"

#include <float.h>
#include <ole2.h>
#include <urlmon.h>

void SwitchBrowserNavigationSound(bool off)
{
    if (BrowserMajorVersion() < 7)
        SwitchNavigationSound(off);
    else
        SetInternetFeature(static_cast<int>(DisableNavigationSounds), SET_FEATURE_ON_PROCESS, off);
}

TBrowserUnit& TBrowserUnit::Instance()
{
    static TBrowserUnit unit;
    return unit;
}

TBrowserUnit::TBrowserUnit() : m_savedFpuControl(_controlfp(0, 0))
{
    m_oleInitialised = ::OleInitialize(nullptr) == S_OK;
    m_webControl = std::make_unique<TWebControl>(nullptr);
    m_webControl->FocusControl()->SetActive(true);
    m_webControl->MouseWheelFix()->SetActive(true);
}

TBrowserUnit::~TBrowserUnit()
{
    if (m_proxySet)
        ClearProxy();
    if (m_soundOff)
        SwitchBrowserNavigationSound(false);
    _controlfp(m_savedFpuControl, _MCW_EM);
    m_webControl.reset();
    if (m_oleInitialised)
        ::OleUninitialize();
}
