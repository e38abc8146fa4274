#include "pipeline/framework/MFBaseInputPin.h"

#include <evcode.h>
#include <vfwmsgs.h>

#include <utility>

#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFBaseOutputPin.h"

using Microsoft::WRL::ComPtr;

TMFBaseInputPin::TMFBaseInputPin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT* result,
                                 String pinName)
    : TMFBasePin(std::move(objectName), filter, lock, result, std::move(pinName), PINDIR_INPUT)
{
}

TMFBaseInputPin::~TMFBaseInputPin() = default;

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IMemInputPin)
        return GetInterface(static_cast<IMemInputPin*>(this), object);
    return TMFBasePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::BeginFlush()
{
    TMFAutoLock lock(Lock());
    m_flushing = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::EndFlush()
{
    TMFAutoLock lock(Lock());
    m_flushing = false;
    SetRunTimeError(false);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::Notify(IBaseFilter*, Quality)
{
    return S_OK;
}

HRESULT TMFBaseInputPin::Inactive()
{
    SetRunTimeError(false);
    if (!m_allocator)
        return VFW_E_NO_ALLOCATOR;
    m_flushing = false;
    return m_allocator->Decommit();
}

HRESULT TMFBaseInputPin::BreakConnect()
{
    if (m_allocator) {
        const HRESULT hr = m_allocator->Decommit();
        if (FAILED(hr))
            return hr;
        m_allocator.Reset();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::GetAllocator(IMemAllocator** allocator)
{
    if (!allocator)
        return E_POINTER;
    *allocator = nullptr;
    TMFAutoLock lock(Lock());
    if (!m_allocator) {
        const HRESULT hr = CreateMemoryAllocator(m_allocator.GetAddressOf());
        if (FAILED(hr))
            return hr;
    }
    *allocator = ComPtr<IMemAllocator>(m_allocator).Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly)
{
    TMFAutoLock lock(Lock());
    m_allocator = allocator;
    m_readOnly = readOnly != FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*)
{
    return E_NOTIMPL;
}

HRESULT TMFBaseInputPin::CheckStreaming()
{
    if (IsStopped())
        return VFW_E_WRONG_STATE;
    if (m_flushing)
        return S_FALSE;
    if (RunTimeError())
        return VFW_E_RUNTIME_ERROR;
    return S_OK;
}

HRESULT TMFBaseInputPin::ReadSampleProperties(IMediaSample* sample)
{
    m_sampleType.reset();
    ComPtr<IMediaSample2> sample2;
    if (SUCCEEDED(sample->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(sample2.GetAddressOf())))) {
        return sample2->GetProperties(sizeof(m_sampleProps), reinterpret_cast<BYTE*>(&m_sampleProps));
    }
    m_sampleProps = AM_SAMPLE2_PROPERTIES{};
    m_sampleProps.cbData = sizeof(m_sampleProps);
    if (sample->IsDiscontinuity() == S_OK)
        m_sampleProps.dwSampleFlags |= AM_SAMPLE_DATADISCONTINUITY;
    if (sample->IsPreroll() == S_OK)
        m_sampleProps.dwSampleFlags |= AM_SAMPLE_PREROLL;
    if (sample->IsSyncPoint() == S_OK)
        m_sampleProps.dwSampleFlags |= AM_SAMPLE_SPLICEPOINT;
    if (SUCCEEDED(sample->GetTime(&m_sampleProps.tStart, &m_sampleProps.tStop)))
        m_sampleProps.dwSampleFlags |= AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID;
    AM_MEDIA_TYPE* type = nullptr;
    if (sample->GetMediaType(&type) == S_OK && type) {
        m_sampleType.reset(type);
        m_sampleProps.dwSampleFlags |= AM_SAMPLE_TYPECHANGED;
        m_sampleProps.pMediaType = type;
    }
    sample->GetPointer(&m_sampleProps.pbBuffer);
    m_sampleProps.lActual = sample->GetActualDataLength();
    m_sampleProps.cbBuffer = sample->GetSize();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::Receive(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    hr = ReadSampleProperties(sample);
    if (FAILED(hr))
        return hr;
    if ((m_sampleProps.dwSampleFlags & AM_SAMPLE_TYPECHANGED) && m_sampleProps.pMediaType
        && CheckMediaType(m_sampleProps.pMediaType) != S_OK) {
        SetRunTimeError(true);
        EndOfStream();
        Filter()->NotifyEvent(EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, 0);
        return VFW_E_INVALIDMEDIATYPE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::ReceiveMultiple(IMediaSample** samples, long count, long* processed)
{
    if (!processed)
        return E_POINTER;
    *processed = 0;
    if (count > 0 && !samples)
        return E_POINTER;
    HRESULT hr = S_OK;
    for (long i = 0; i < count; ++i) {
        hr = Receive(samples[i]);
        if (hr != S_OK)
            break;
        ++*processed;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE TMFBaseInputPin::ReceiveCanBlock()
{
    ComPtr<IEnumPins> pins;
    if (FAILED(Filter()->EnumPins(pins.GetAddressOf())))
        return S_OK;
    int connectedOutputs = 0;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        const HRESULT hr = pin->QueryDirection(&direction);
        if (FAILED(hr))
            return hr;
        if (direction != PINDIR_OUTPUT)
            continue;
        ComPtr<IPin> peer;
        if (FAILED(pin->ConnectedTo(peer.GetAddressOf())))
            continue;
        ++connectedOutputs;
        ComPtr<IMemInputPin> peerInput;
        if (FAILED(peer.As(&peerInput)) || peerInput->ReceiveCanBlock() != S_FALSE)
            return S_OK;
    }
    return connectedOutputs == 0 ? S_OK : S_FALSE;
}
