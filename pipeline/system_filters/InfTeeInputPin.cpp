#include "pipeline/system_filters/InfTeeInputPin.h"

#include "pipeline/system_filters/InfTeeFilter.h"

TInfTeeInputPin::TInfTeeInputPin(TInfTeeFilter& tee, TMFCritSec* lock)
    : TMFBaseInputPin(L"Infinite Tee Input", &tee, lock, nullptr, L"Input"), m_tee(tee)
{
}

HRESULT TInfTeeInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    return type ? S_OK : E_POINTER;
}

long TInfTeeInputPin::SampleSize()
{
    ALLOCATOR_PROPERTIES properties{};
    if (Allocator() && SUCCEEDED(Allocator()->GetProperties(&properties)) && properties.cbBuffer > 0)
        return properties.cbBuffer;
    return long(CurrentMediaType()->lSampleSize);
}

HRESULT STDMETHODCALLTYPE TInfTeeInputPin::Receive(IMediaSample* sample)
{
    const HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    return m_tee.DeliverSample(sample);
}

HRESULT STDMETHODCALLTYPE TInfTeeInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    return m_tee.DeliverEndOfStream();
}

HRESULT STDMETHODCALLTYPE TInfTeeInputPin::BeginFlush()
{
    const HRESULT hr = TMFBaseInputPin::BeginFlush();
    if (FAILED(hr))
        return hr;
    return m_tee.DeliverBeginFlush();
}

HRESULT STDMETHODCALLTYPE TInfTeeInputPin::EndFlush()
{
    m_tee.DeliverEndFlush();
    return TMFBaseInputPin::EndFlush();
}

HRESULT STDMETHODCALLTYPE TInfTeeInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    TMFBaseInputPin::NewSegment(start, stop, rate);
    return m_tee.DeliverNewSegment(start, stop, rate);
}
