#pragma once
// A filter with one input pin that presents each sample at its presentation time: it holds the
// sample, has the reference clock signal when it is due, waits on the delivering thread, renders,
// and reports the end of the stream (EC_COMPLETE) at the stop time of the last sample.
// Lock order: the filter lock (InterfaceLock) before RendererLock.
#include <windows.h>
#include <strmif.h>

#include <atomic>
#include <memory>

#include <wrl/client.h>

#include "pipeline/framework/MFAMEvent.h"
#include "pipeline/framework/MFBaseFilter.h"

class TMFRendererInputPin;
class TMFRendererPosPassThru;

class TMFBaseRenderer : public TMFBaseFilter {
public:
    TMFBaseRenderer(const CLSID& clsid, String name, IUnknown* owner, HRESULT* result);
    ~TMFBaseRenderer() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    // VFW_S_STATE_INTERMEDIATE while a pause waits for its first sample.
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeout, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;

    virtual HRESULT GetMediaPositionInterface(REFIID iid, void** object);
    virtual HRESULT SourceThreadCanWait(bool canWait);
    virtual HRESULT WaitForRenderTime();
    virtual HRESULT CompleteStateChange(FILTER_STATE oldState);
    virtual void OnReceiveFirstSample(IMediaSample* sample);
    virtual void OnRenderStart(IMediaSample* sample);
    virtual void OnRenderEnd(IMediaSample* sample);
    virtual HRESULT OnStartStreaming();
    virtual HRESULT OnStopStreaming();
    virtual void OnWaitStart();
    virtual void OnWaitEnd();
    virtual void PrepareRender();
    // True when the sample is to be rendered: at once (RenderEvent set) or by a clock advise.
    virtual bool ScheduleSample(IMediaSample* sample);
    // S_OK: draw at once; S_FALSE: wait for the presentation time; a failure: do not draw.
    virtual HRESULT GetSampleTimes(IMediaSample* sample, REFERENCE_TIME* start, REFERENCE_TIME* stop);
    virtual HRESULT ShouldDrawSampleNow(IMediaSample* sample, REFERENCE_TIME start, REFERENCE_TIME* stop);
    virtual HRESULT SendEndOfStream();
    virtual HRESULT ResetEndOfStream();
    virtual HRESULT RendererEndOfStream();
    virtual HRESULT CancelNotification();
    virtual HRESULT ClearPendingSample();
    virtual HRESULT Active();
    virtual HRESULT Inactive();
    virtual HRESULT StartStreaming();
    virtual HRESULT StopStreaming();
    virtual HRESULT RendererBeginFlush();
    virtual HRESULT RendererEndFlush();
    virtual HRESULT RendererBreakConnect();
    virtual HRESULT SetMediaType(const AM_MEDIA_TYPE* type);
    virtual HRESULT RendererCompleteConnect(IPin* receivePin);
    virtual HRESULT PrepareReceive(IMediaSample* sample);
    virtual HRESULT RendererReceive(IMediaSample* sample);
    virtual bool HaveCurrentSample();
    // The pending sample, counted; null when none.
    virtual IMediaSample* GetCurrentSample();
    virtual HRESULT Render(IMediaSample* sample);
    virtual HRESULT DoRenderSample(IMediaSample* sample) = 0;
    virtual HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) = 0;

    void Ready() { m_completeEvent.SetEvent(); }
    void NotReady() { m_completeEvent.ResetEvent(); }
    HRESULT NotifyEndOfStream();
    void WaitForReceiveToComplete();
    void TimerKill();

    TMFCritSec& InterfaceLock() { return Lock(); }
    TMFCritSec& RendererLock() { return m_rendererLock; }
    bool IsStreaming() const { return m_streaming; }
    bool IsEndOfStream() const { return m_eos; }
    bool IsEndOfStreamDelivered() const { return m_eosDelivered; }
    bool EndOfStreamTimerRunning() const { return m_endOfStreamTimer != 0; }
    REFERENCE_TIME SignalTime() const { return m_signalTime; }
    TMFRendererInputPin* InputPin();
    TMFRendererPosPassThru* Position() const { return m_position; }

protected:
    // Where quality messages go (the video renderer's); released when the pin disconnects.
    Microsoft::WRL::ComPtr<IQualityControl> m_qualitySink;

private:
    static void CALLBACK EndOfStreamTimerProc(UINT id, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
    void CommitAllocator(bool commit);

    TMFRendererPosPassThru* m_position = nullptr;  // one reference of our own
    TMFAMEvent m_renderEvent{true};
    TMFAMEvent m_threadSignal{true};
    TMFAMEvent m_completeEvent{true};
    std::atomic<bool> m_streaming{false};
    std::atomic<DWORD_PTR> m_adviseToken{0};
    Microsoft::WRL::ComPtr<IMediaSample> m_mediaSample;
    std::atomic<bool> m_eos{false};
    std::atomic<bool> m_eosDelivered{false};
    std::unique_ptr<TMFRendererInputPin> m_inputPin;
    TMFCritSec m_rendererLock;
    std::atomic<bool> m_inReceive{false};
    REFERENCE_TIME m_signalTime = 0;
    std::atomic<UINT> m_endOfStreamTimer{0};
    TMFCritSec m_objectCreationLock;
};
