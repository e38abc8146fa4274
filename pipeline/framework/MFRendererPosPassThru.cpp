#include "pipeline/framework/MFRendererPosPassThru.h"

#include <uuids.h>

#include <utility>

#include <wrl/client.h>

TMFRendererPosPassThru::TMFRendererPosPassThru(String name, IUnknown* owner, HRESULT* result, IPin* pin)
    : TMFPosPassThru(std::move(name), owner, result, pin)
{
}

HRESULT TMFRendererPosPassThru::RegisterMediaTime(IMediaSample* sample)
{
    TMFAutoLock lock(m_positionLock);
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    const HRESULT hr = sample->GetTime(&start, &stop);
    if (FAILED(hr))
        return hr;
    m_startMedia = start;
    m_endMedia = stop;
    m_reset = false;
    return S_OK;
}

HRESULT TMFRendererPosPassThru::ResetMediaTime()
{
    TMFAutoLock lock(m_positionLock);
    m_startMedia = 0;
    m_endMedia = 0;
    m_reset = true;
    return S_OK;
}

HRESULT TMFRendererPosPassThru::EOS()
{
    {
        TMFAutoLock lock(m_positionLock);
        if (m_reset)
            return E_FAIL;
    }
    LONGLONG stop = 0;
    const HRESULT hr = GetStopPosition(&stop);
    if (SUCCEEDED(hr)) {
        TMFAutoLock lock(m_positionLock);
        m_startMedia = stop;
        m_endMedia = stop;
    }
    return hr;
}

HRESULT TMFRendererPosPassThru::GetMediaTime(LONGLONG* start, LONGLONG* stop)
{
    TMFAutoLock lock(m_positionLock);
    if (m_reset)
        return E_FAIL;
    Microsoft::WRL::ComPtr<IMediaSeeking> peer;
    HRESULT hr = GetPeerSeeking(peer.GetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = peer->ConvertTimeFormat(start, nullptr, m_startMedia, &TIME_FORMAT_MEDIA_TIME);
    if (SUCCEEDED(hr))
        hr = peer->ConvertTimeFormat(stop, nullptr, m_endMedia, &TIME_FORMAT_MEDIA_TIME);
    return hr;
}
