#pragma once
// The screen-capture source filter: one pin that streams the captured rectangle, configured by the
// recording controller through IVCRSourceControl before the graph runs.
#include "pipeline/framework/MFSource.h"
#include "pipeline/capture/VCRDef.h"

#include <windows.h>

class TVCRPin;

// {889914A8-E4A2-4E87-8B6E-9D1C620881E4}
constexpr CLSID CLSID_VCRSource = {0x889914A8, 0xE4A2, 0x4E87, {0x8B, 0x6E, 0x9D, 0x1C, 0x62, 0x08, 0x81, 0xE4}};

class TVCRSource : public TMFSource, public TMFImplements<TVCRSource, IVCRSourceControl> {
public:
    TVCRSource(String name, IUnknown* outer, HRESULT* result, int width, int height);
    ~TVCRSource() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    void STDMETHODCALLTYPE SetCaptureWindow(HWND window, int subWidth, int subHeight, POINT anchorPoint,
                                            int anchorType) override;
    void STDMETHODCALLTYPE SetCaptureRect(RECT rect) override;
    void STDMETHODCALLTYPE SetFrameRate(int index) override;
    void STDMETHODCALLTYPE CaptureDesktop() override;
    void STDMETHODCALLTYPE SetNotifyWindow(HWND window) override;
    void STDMETHODCALLTYPE SetTimeStamp(TTimeStampSettings settings) override;
    void STDMETHODCALLTYPE SetFixedTiming(BOOL on) override;

    TVCRPin* Pin() const { return m_pin; }

private:
    TVCRPin* m_pin;  // owned by the base source's pin list; freed first in our destructor
};
