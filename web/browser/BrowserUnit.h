#pragma once
// What the browser component keeps for the whole process: OLE initialised, the floating-point
// control word it started with, the global TWebControl with both repairs on, and what has to be
// undone when the process ends (a proxy it set, a navigation sound it switched off). Started by
// the first browser; ended when the process exits.
#include "web/browser/WebControlComponent.h"

#include <memory>

// Off: the browser makes no sound when it navigates (before version 7 through the sound scheme,
// from 7 on through the engine's feature); on: as before.
void SwitchBrowserNavigationSound(bool off);

class TBrowserUnit {
public:
    // The unit, started on the first call.
    static TBrowserUnit& Instance();
    ~TBrowserUnit();
    TBrowserUnit(const TBrowserUnit&) = delete;
    TBrowserUnit& operator=(const TBrowserUnit&) = delete;

    TWebControl* WebControl() const { return m_webControl.get(); }
    unsigned SavedFpuControl() const { return m_savedFpuControl; }
    void ProxyApplied(bool applied) { m_proxySet = m_proxySet || applied; }
    void NavigationSoundSwitchedOff() { m_soundOff = true; }
    // The one browser of the process that hooks its owner form.
    void* OwnerFormHooker() const { return m_ownerFormHooker; }
    void SetOwnerFormHooker(void* browser) { m_ownerFormHooker = browser; }

private:
    TBrowserUnit();
    unsigned m_savedFpuControl = 0;
    bool m_oleInitialised = false;
    bool m_proxySet = false;
    bool m_soundOff = false;
    void* m_ownerFormHooker = nullptr;
    std::unique_ptr<TWebControl> m_webControl;
};
