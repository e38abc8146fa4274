#pragma once
// The sending half of a connection: negotiates the sample allocator with the downstream IMemInputPin,
// commits it while the filter is active, hands out delivery buffers and pushes samples, end of stream,
// flushes and segments downstream.
#include <windows.h>
#include <strmif.h>

#include <wrl/client.h>

#include "pipeline/framework/MFBasePin.h"

class TMFBaseOutputPin : public TMFBasePin {
public:
    TMFBaseOutputPin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT* result, String pinName);

    // Upstream-only calls: an output pin never receives these.
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;

    HRESULT Active() override;
    HRESULT Inactive() override;
    HRESULT CheckConnect(IPin* peer) override;
    HRESULT BreakConnect() override;
    HRESULT CompleteConnect(IPin* receivePin) override;

    virtual HRESULT DecideAllocator(IMemInputPin* peer, IMemAllocator** allocator);
    // Descendants set the buffer count and size they need.
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties);
    // Blocks until a buffer is free or the allocator is decommitted.
    virtual HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                      DWORD flags);
    virtual HRESULT Deliver(IMediaSample* sample);
    virtual HRESULT InitAllocator(IMemAllocator** allocator);
    virtual HRESULT DeliverEndOfStream();
    virtual HRESULT DeliverBeginFlush();
    virtual HRESULT DeliverEndFlush();
    virtual HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

    IMemAllocator* Allocator() const { return m_allocator.Get(); }
    IMemInputPin* InputPin() const { return m_inputPin.Get(); }

private:
    Microsoft::WRL::ComPtr<IMemAllocator> m_allocator;
    Microsoft::WRL::ComPtr<IMemInputPin> m_inputPin;
};

// The system memory allocator, for pins that bring none of their own.
HRESULT CreateMemoryAllocator(IMemAllocator** allocator);
