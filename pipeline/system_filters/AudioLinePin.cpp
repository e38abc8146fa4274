#include "pipeline/system_filters/AudioLinePin.h"

#include "pipeline/system_filters/WaveInMixer.h"

#include <vfwmsgs.h>

TAudioLinePin::TAudioLinePin(TMFBaseFilter* filter, TMFCritSec* lock, String lineName,
                             std::shared_ptr<TWaveInMixer> mixer, size_t mixerLine)
    : TMFBaseInputPin(L"Audio Line", filter, lock, nullptr, std::move(lineName)), m_mixer(std::move(mixer)),
      m_mixerLine(mixerLine)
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
    if (m_mixer && m_mixerLine != kNoMixerLine) {
        const HRESULT hr = m_mixer->Enable(m_mixerLine, enable != FALSE);
        if (FAILED(hr))
            return hr;  // the switch stays as the mixer has it
    }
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
