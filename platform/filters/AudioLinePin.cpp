#include "filters/AudioLinePin.h"

#include <vfwmsgs.h>

TAudioLinePin::TAudioLinePin(TMFBaseFilter* filter, TMFCritSec* lock, String lineName)
    : TMFBaseInputPin(L"Audio Line", filter, lock, nullptr, std::move(lineName))
{
}

HRESULT STDMETHODCALLTYPE TAudioLinePin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IAMAudioInputMixer)
        return GetInterface(static_cast<IAMAudioInputMixer*>(this), object);
    return TMFBaseInputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT TAudioLinePin::CheckMediaType(const AM_MEDIA_TYPE*)
{
    return VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT STDMETHODCALLTYPE TAudioLinePin::put_Enable(BOOL enable)
{
    m_enabled = enable != FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAudioLinePin::get_Enable(BOOL* enable)
{
    if (!enable)
        return E_POINTER;
    *enable = m_enabled;
    return S_OK;
}
