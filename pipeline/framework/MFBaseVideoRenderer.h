#pragma once
// A renderer that decides for every frame whether to draw it at once, at its time or not at all when
// drawing cannot keep up; it sends quality messages upstream, measures lateness and frame rate,
// throttles itself when told to, and reports the figures through IQualProp.
// Times are in 100 ns units unless named otherwise.
#include <windows.h>
#include <strmif.h>
#include <amvideo.h>

#include "pipeline/framework/MFBaseRenderer.h"

class TMFBaseVideoRenderer : public TMFBaseRenderer,
                             public TMFImplements<TMFBaseVideoRenderer, IQualityControl, IQualProp> {
public:
    TMFBaseVideoRenderer(const CLSID& clsid, String name, IUnknown* owner, HRESULT* result);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    void OnRenderStart(IMediaSample* sample) override;
    void OnRenderEnd(IMediaSample* sample) override;
    bool ScheduleSample(IMediaSample* sample) override;
    HRESULT ShouldDrawSampleNow(IMediaSample* sample, REFERENCE_TIME start, REFERENCE_TIME* stop) override;

    virtual void RecordFrameLateness(int late, int frame);
    virtual void OnDirectRender(IMediaSample* sample);
    virtual HRESULT ResetStreamingTimes();
    // S_OK when the quality sink accepted the message; S_FALSE without a sink.
    virtual HRESULT SendQuality(REFERENCE_TIME late, REFERENCE_TIME realStreamTime);

    // IQualityControl: a proportion below 1000 makes us sleep after each frame drawn.
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality quality) override;
    HRESULT STDMETHODCALLTYPE SetSink(IQualityControl* sink) override;
    // IQualProp
    HRESULT STDMETHODCALLTYPE get_FramesDroppedInRenderer(int* frames) override;
    HRESULT STDMETHODCALLTYPE get_FramesDrawn(int* frames) override;
    // Frames per 100 s while streaming; 0 outside streaming.
    HRESULT STDMETHODCALLTYPE get_AvgFrameRate(int* rate) override;
    HRESULT STDMETHODCALLTYPE get_Jitter(int* jitter) override;
    HRESULT STDMETHODCALLTYPE get_AvgSyncOffset(int* offset) override;
    HRESULT STDMETHODCALLTYPE get_DevSyncOffset(int* deviation) override;

    HRESULT GetStdDev(int n, int* result, LONGLONG sum, LONGLONG sumSquares);
    void ThrottleWait();

protected:
    void RememberLateness(int late, int frame)
    {
        m_late = late;
        m_frame = frame;
    }

    int m_normalFrames = 0;
    bool m_supplierHandlingQuality = false;
    int m_throttle = 0;
    int m_renderAvg = 0;
    int m_renderLast = 0;
    DWORD m_renderStartTick = 0;
    int m_earliness = 0;
    int m_waitAvg = 0;
    int m_frameAvg = -1;
    int m_duration = 0;
    REFERENCE_TIME m_stampForStats = 0;
    int m_framesDropped = 0;
    int m_framesDrawn = 0;
    LONGLONG m_totAcc = 0;
    LONGLONG m_sumSqAcc = 0;
    REFERENCE_TIME m_lastDraw = -1000;
    LONGLONG m_sumSqFrameTime = 0;
    LONGLONG m_sumFrameTime = 0;
    int m_late = 0;
    int m_frame = 0;
    DWORD m_streamingStartTick = 0;
};

// A square root good enough for statistics in milliseconds.
int IntSqrt(LONGLONG x);
