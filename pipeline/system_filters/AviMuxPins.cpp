#include "pipeline/system_filters/AviMuxPins.h"

#include "pipeline/system_filters/AviMuxFilter.h"
#include "pipeline/framework/MFMediaType.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <new>

TAviMuxInputPin::TAviMuxInputPin(TAviMuxFilter& mux, TMFCritSec* lock, String name)
    : TMFBaseInputPin(L"AVI Mux Input", &mux, lock, nullptr, std::move(name)), m_mux(mux)
{
}

HRESULT TAviMuxInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TAviStreamInfo info;
    return AviStreamInfoFromType(*type, info);
}

HRESULT TAviMuxInputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFBaseInputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr))
        m_mux.InputConnected();
    return hr;
}

HRESULT STDMETHODCALLTYPE TAviMuxInputPin::Receive(IMediaSample* sample)
{
    HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    const AM_SAMPLE2_PROPERTIES& props = *SampleProps();
    if (props.lActual < 0 || props.lActual > props.cbBuffer || (props.lActual > 0 && !props.pbBuffer))
        return E_INVALIDARG;
    TAviChunk chunk;
    chunk.Time = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) ? props.tStart : m_nextTime;
    m_nextTime = (props.dwSampleFlags & AM_SAMPLE_STOPVALID) ? props.tStop : chunk.Time;
    chunk.KeyFrame = (props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT) != 0;
    try {
        chunk.Data.assign(props.pbBuffer, props.pbBuffer + props.lActual);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return m_mux.ReceiveChunk(m_streamIndex, std::move(chunk));
}

HRESULT STDMETHODCALLTYPE TAviMuxInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    return m_mux.EndOfStream(m_streamIndex);
}

TAviMuxOutputPin::TAviMuxOutputPin(TAviMuxFilter& mux, TMFCritSec* lock)
    : TMFBaseOutputPin(L"AVI Mux Output", &mux, lock, nullptr, L"AVI Out")
{
}

HRESULT TAviMuxOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return type->majortype == MEDIATYPE_Stream && type->subtype == MEDIASUBTYPE_Avi ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TAviMuxOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    return StreamMediaType(position, MEDIASUBTYPE_Avi, 1, type);
}

HRESULT TAviMuxOutputPin::CheckConnect(IPin* peer)
{
    const HRESULT hr = TMFBaseOutputPin::CheckConnect(peer);
    if (FAILED(hr))
        return hr;
    // The file is written through the peer's stream, headers last: a writer without one cannot take it.
    Microsoft::WRL::ComPtr<IStream> stream;
    if (FAILED(peer->QueryInterface(IID_IStream, reinterpret_cast<void**>(stream.GetAddressOf()))))
        return VFW_E_NO_TRANSPORT;
    return S_OK;
}

HRESULT TAviMuxOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    // Only the end of stream goes through samples' road; the bytes go through the stream.
    properties->cBuffers = std::max(properties->cBuffers, 1L);
    properties->cbBuffer = std::max(properties->cbBuffer, 1L);
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    return allocator->SetProperties(properties, &actual);
}
