#pragma once
// The receiving half of a connection: IMemInputPin, the checks every received sample passes (filter
// state, flushing, an earlier error) and the sample's properties for the descendant.
#include <windows.h>
#include <strmif.h>

#include <atomic>

#include <wrl/client.h>

#include "pipeline/framework/MFBasePin.h"

class TMFBaseInputPin : public TMFBasePin, public TMFImplements<TMFBaseInputPin, IMemInputPin> {
public:
    TMFBaseInputPin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT* result, String pinName);
    ~TMFBaseInputPin() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    // Quality messages are accepted and ignored.
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality quality) override;
    HRESULT Inactive() override;
    HRESULT BreakConnect() override;

    // IMemInputPin
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override;
    HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample** samples, long count, long* processed) override;
    HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override;

    // S_OK when a sample may be received now; S_FALSE while flushing.
    virtual HRESULT CheckStreaming();

    IMemAllocator* Allocator() const { return m_allocator.Get(); }
    bool ReadOnly() const { return m_readOnly; }
    bool Flushing() const { return m_flushing; }
    // The properties of the sample being received; its media type stays valid until the next Receive.
    AM_SAMPLE2_PROPERTIES* SampleProps() { return &m_sampleProps; }

private:
    HRESULT ReadSampleProperties(IMediaSample* sample);

    Microsoft::WRL::ComPtr<IMemAllocator> m_allocator;
    bool m_readOnly = false;
    std::atomic<bool> m_flushing{false};
    AM_SAMPLE2_PROPERTIES m_sampleProps{};
    // A type IMediaSample::GetMediaType handed us: ours to free.
    TOwnedMediaType m_sampleType;
};
