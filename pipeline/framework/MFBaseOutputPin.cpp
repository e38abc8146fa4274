#include "pipeline/framework/MFBaseOutputPin.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <utility>

using Microsoft::WRL::ComPtr;

HRESULT CreateMemoryAllocator(IMemAllocator** allocator)
{
    return ::CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                              reinterpret_cast<void**>(allocator));
}

TMFBaseOutputPin::TMFBaseOutputPin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT* result,
                                   String pinName)
    : TMFBasePin(std::move(objectName), filter, lock, result, std::move(pinName), PINDIR_OUTPUT)
{
}

HRESULT STDMETHODCALLTYPE TMFBaseOutputPin::EndOfStream()
{
    return E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE TMFBaseOutputPin::BeginFlush()
{
    return E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE TMFBaseOutputPin::EndFlush()
{
    return E_UNEXPECTED;
}

HRESULT TMFBaseOutputPin::Active()
{
    if (!m_allocator)
        return VFW_E_NO_ALLOCATOR;
    return m_allocator->Commit();
}

HRESULT TMFBaseOutputPin::Inactive()
{
    SetRunTimeError(false);
    if (!m_allocator)
        return VFW_E_NO_ALLOCATOR;
    return m_allocator->Decommit();
}

HRESULT TMFBaseOutputPin::CheckConnect(IPin* peer)
{
    const HRESULT hr = TMFBasePin::CheckConnect(peer);
    if (FAILED(hr))
        return hr;
    return peer->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(m_inputPin.ReleaseAndGetAddressOf()));
}

HRESULT TMFBaseOutputPin::BreakConnect()
{
    if (m_allocator) {
        const HRESULT hr = m_allocator->Decommit();
        if (FAILED(hr))
            return hr;
        m_allocator.Reset();
    }
    m_inputPin.Reset();
    return S_OK;
}

HRESULT TMFBaseOutputPin::CompleteConnect(IPin*)
{
    m_allocator.Reset();
    return DecideAllocator(m_inputPin.Get(), m_allocator.GetAddressOf());
}

HRESULT TMFBaseOutputPin::DecideAllocator(IMemInputPin* peer, IMemAllocator** allocator)
{
    *allocator = nullptr;
    if (!peer)
        return VFW_E_NOT_CONNECTED;
    ALLOCATOR_PROPERTIES requirements{};
    peer->GetAllocatorRequirements(&requirements);
    if (requirements.cbAlign == 0)
        requirements.cbAlign = 1;

    // The peer's own allocator first; when it will not do, the system's.
    HRESULT hr = S_OK;
    for (const bool peers : {true, false}) {
        ComPtr<IMemAllocator> candidate;
        hr = peers ? peer->GetAllocator(candidate.GetAddressOf()) : InitAllocator(candidate.GetAddressOf());
        if (SUCCEEDED(hr))
            hr = DecideBufferSize(candidate.Get(), &requirements);
        if (SUCCEEDED(hr))
            hr = peer->NotifyAllocator(candidate.Get(), FALSE);
        if (SUCCEEDED(hr)) {
            *allocator = candidate.Detach();
            return S_OK;
        }
    }
    return hr;
}

HRESULT TMFBaseOutputPin::DecideBufferSize(IMemAllocator*, ALLOCATOR_PROPERTIES*)
{
    return S_OK;
}

HRESULT TMFBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                            DWORD flags)
{
    if (!sample)
        return E_POINTER;
    *sample = nullptr;
    if (!m_allocator)
        return E_NOINTERFACE;
    return m_allocator->GetBuffer(sample, start, stop, flags);
}

HRESULT TMFBaseOutputPin::Deliver(IMediaSample* sample)
{
    if (!m_inputPin)
        return VFW_E_NOT_CONNECTED;
    return m_inputPin->Receive(sample);
}

HRESULT TMFBaseOutputPin::InitAllocator(IMemAllocator** allocator)
{
    return CreateMemoryAllocator(allocator);
}

HRESULT TMFBaseOutputPin::DeliverEndOfStream()
{
    IPin* peer = ConnectedPin();
    return peer ? peer->EndOfStream() : VFW_E_NOT_CONNECTED;
}

HRESULT TMFBaseOutputPin::DeliverBeginFlush()
{
    IPin* peer = ConnectedPin();
    return peer ? peer->BeginFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT TMFBaseOutputPin::DeliverEndFlush()
{
    IPin* peer = ConnectedPin();
    return peer ? peer->EndFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT TMFBaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    IPin* peer = ConnectedPin();
    return peer ? peer->NewSegment(start, stop, rate) : VFW_E_NOT_CONNECTED;
}
