#pragma once
// IMediaSeeking that forwards every call to the filter upstream of a pin, so that a renderer can
// answer the graph's seeking requests.
#include <windows.h>
#include <strmif.h>

#include <wrl/client.h>

#include "pipeline/framework/MFMediaPosition.h"

class TMFPosPassThru : public TMFMediaPosition, public TMFImplements<TMFPosPassThru, IMediaSeeking> {
public:
    // `pin` is not counted: the filter that owns it owns this object too, and a reference would keep
    // that filter alive for ever. The result pointer is not written.
    TMFPosPassThru(String name, IUnknown* owner, HRESULT* result, IPin* pin);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* capabilities) override;
    HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD* capabilities) override;
    HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID* format) override;
    HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID* format) override;
    HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* format) override;
    HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override;
    HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* stop) override;
    // The position of the last sample seen when known (GetMediaTime), else the upstream filter's.
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* current) override;
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                const GUID* sourceFormat) override;
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                           DWORD stopFlags) override;
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* current, LONGLONG* stop) override;
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    HRESULT STDMETHODCALLTYPE SetRate(double rate) override;
    HRESULT STDMETHODCALLTYPE GetRate(double* rate) override;
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* preroll) override;

    // The upstream filter's IMediaSeeking; E_NOTIMPL when there is none.
    HRESULT GetPeerSeeking(IMediaSeeking** seeking);

protected:
    virtual HRESULT GetMediaTime(LONGLONG* start, LONGLONG* stop);

private:
    template <typename Call>
    HRESULT Forward(Call call)
    {
        Microsoft::WRL::ComPtr<IMediaSeeking> peer;
        const HRESULT hr = GetPeerSeeking(peer.GetAddressOf());
        return FAILED(hr) ? hr : call(peer.Get());
    }

    IPin* m_pin;
};
