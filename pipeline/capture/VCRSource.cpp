#include "pipeline/capture/VCRSource.h"

#include "pipeline/capture/VCRPin.h"

TVCRSource::TVCRSource(String name, IUnknown* outer, HRESULT* result, int width, int height)
    : TMFSource(std::move(name), outer, CLSID_VCRSource), m_pin(new TVCRPin(result, this, width, height))
{
}

TVCRSource::~TVCRSource()
{
    // The pin's grab thread must end while the filter it reports to still exists.
    delete m_pin;
}

HRESULT STDMETHODCALLTYPE TVCRSource::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IVCRSourceControl)
        return GetInterface(static_cast<IVCRSourceControl*>(this), object);
    return TMFSource::NonDelegatingQueryInterface(iid, object);
}

void STDMETHODCALLTYPE TVCRSource::SetCaptureWindow(HWND window, int subWidth, int subHeight, POINT anchorPoint,
                                                    int anchorType)
{
    m_pin->SetCaptureWindow(window, subWidth, subHeight, anchorPoint, anchorType);
}

void STDMETHODCALLTYPE TVCRSource::SetCaptureRect(RECT rect)
{
    m_pin->SetCaptureRect(rect);
}

void STDMETHODCALLTYPE TVCRSource::SetFrameRate(int index)
{
    m_pin->SetFrameRate(index);
}

void STDMETHODCALLTYPE TVCRSource::CaptureDesktop()
{
    m_pin->CaptureDesktop();
}

void STDMETHODCALLTYPE TVCRSource::SetNotifyWindow(HWND window)
{
    m_pin->SetNotifyWindow(window);
}

void STDMETHODCALLTYPE TVCRSource::SetTimeStamp(TTimeStampSettings settings)
{
    m_pin->SetTimeStamp(settings);
}

void STDMETHODCALLTYPE TVCRSource::SetFixedTiming(BOOL on)
{
    m_pin->SetFixedTiming(on != FALSE);
}
