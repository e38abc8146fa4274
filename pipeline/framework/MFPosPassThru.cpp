#include "pipeline/framework/MFPosPassThru.h"

#include <utility>

using Microsoft::WRL::ComPtr;

TMFPosPassThru::TMFPosPassThru(String name, IUnknown* owner, HRESULT*, IPin* pin)
    : TMFMediaPosition(std::move(name), owner), m_pin(pin)
{
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IMediaSeeking)
        return GetInterface(static_cast<IMediaSeeking*>(this), object);
    return TMFMediaPosition::NonDelegatingQueryInterface(iid, object);
}

HRESULT TMFPosPassThru::GetPeerSeeking(IMediaSeeking** seeking)
{
    *seeking = nullptr;
    ComPtr<IPin> peer;
    if (!m_pin || FAILED(m_pin->ConnectedTo(peer.GetAddressOf())) || !peer)
        return E_NOTIMPL;
    if (FAILED(peer->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(seeking))) || !*seeking)
        return E_NOTIMPL;
    return S_OK;
}

HRESULT TMFPosPassThru::GetMediaTime(LONGLONG*, LONGLONG*)
{
    return E_FAIL;
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetCapabilities(DWORD* capabilities)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetCapabilities(capabilities); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::CheckCapabilities(DWORD* capabilities)
{
    return Forward([&](IMediaSeeking* peer) { return peer->CheckCapabilities(capabilities); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::IsFormatSupported(const GUID* format)
{
    return Forward([&](IMediaSeeking* peer) { return peer->IsFormatSupported(format); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::QueryPreferredFormat(GUID* format)
{
    return Forward([&](IMediaSeeking* peer) { return peer->QueryPreferredFormat(format); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetTimeFormat(GUID* format)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetTimeFormat(format); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::IsUsingTimeFormat(const GUID* format)
{
    return Forward([&](IMediaSeeking* peer) { return peer->IsUsingTimeFormat(format); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::SetTimeFormat(const GUID* format)
{
    return Forward([&](IMediaSeeking* peer) { return peer->SetTimeFormat(format); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetDuration(LONGLONG* duration)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetDuration(duration); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetStopPosition(LONGLONG* stop)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetStopPosition(stop); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetCurrentPosition(LONGLONG* current)
{
    if (!current)
        return E_POINTER;
    LONGLONG stop = 0;
    if (SUCCEEDED(GetMediaTime(current, &stop)))
        return S_OK;
    return Forward([&](IMediaSeeking* peer) { return peer->GetCurrentPosition(current); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat,
                                                            LONGLONG source, const GUID* sourceFormat)
{
    return Forward(
        [&](IMediaSeeking* peer) { return peer->ConvertTimeFormat(target, targetFormat, source, sourceFormat); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                       DWORD stopFlags)
{
    return Forward([&](IMediaSeeking* peer) { return peer->SetPositions(current, currentFlags, stop, stopFlags); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetPositions(current, stop); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetAvailable(earliest, latest); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::SetRate(double rate)
{
    if (rate == 0.0)
        return E_INVALIDARG;
    return Forward([&](IMediaSeeking* peer) { return peer->SetRate(rate); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetRate(double* rate)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetRate(rate); });
}

HRESULT STDMETHODCALLTYPE TMFPosPassThru::GetPreroll(LONGLONG* preroll)
{
    return Forward([&](IMediaSeeking* peer) { return peer->GetPreroll(preroll); });
}
