#include "pipeline/framework/MFBaseVideoRenderer.h"

#include <evcode.h>
#include <mmsystem.h>
#include <uuids.h>

#include <algorithm>
#include <utility>

#include "pipeline/framework/LargeIntegers.h"
#include "pipeline/framework/MFAMThread.h"
#include "pipeline/framework/MFRendererInputPin.h"

namespace {

constexpr REFERENCE_TIME kBias = 80000;             // draw 8 ms early
constexpr REFERENCE_TIME kOneSecond = 10000000;
constexpr REFERENCE_TIME kTooEarly = -9000000;      // never drawn at once when earlier than this

}  // namespace

int IntSqrt(LONGLONG x)
{
    if (x > 0x40000000)
        return 0x8000;
    if (x <= 0)
        return 0;
    LONGLONG r = 1;
    while (r * r < x)
        r <<= 1;
    for (int step = 0; step < 3 && r > 0; ++step)
        r = (r * r + x) / (2 * r);
    return static_cast<int>(r);
}

TMFBaseVideoRenderer::TMFBaseVideoRenderer(const CLSID& clsid, String name, IUnknown* owner, HRESULT* result)
    : TMFBaseRenderer(clsid, std::move(name), owner, result)
{
    ResetStreamingTimes();
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IQualProp)
        return GetInterface(static_cast<IQualProp*>(this), object);
    if (iid == IID_IQualityControl)
        return GetInterface(static_cast<IQualityControl*>(this), object);
    return TMFBaseRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    if (!graph && Graph())
        NotifyEvent(EC_WINDOW_DESTROYED, reinterpret_cast<LONG_PTR>(BaseFilter()), 0);
    return TMFBaseRenderer::JoinFilterGraph(graph, name);
}

HRESULT TMFBaseVideoRenderer::ResetStreamingTimes()
{
    m_lastDraw = -1000;
    m_streamingStartTick = ::timeGetTime();
    m_renderAvg = m_renderLast = m_waitAvg = m_duration = 0;
    m_renderStartTick = 0;
    m_earliness = m_throttle = m_normalFrames = m_late = m_frame = 0;
    m_stampForStats = 0;
    m_framesDropped = m_framesDrawn = 0;
    m_totAcc = m_sumSqAcc = m_sumSqFrameTime = m_sumFrameTime = 0;
    m_frameAvg = -1;
    return S_OK;
}

bool TMFBaseVideoRenderer::ScheduleSample(IMediaSample* sample)
{
    const bool scheduled = TMFBaseRenderer::ScheduleSample(sample);
    if (!scheduled)
        ++m_framesDropped;
    return scheduled;
}

void TMFBaseVideoRenderer::OnRenderStart(IMediaSample*)
{
    RecordFrameLateness(m_late, m_frame);
    m_renderStartTick = ::timeGetTime();
}

void TMFBaseVideoRenderer::OnRenderEnd(IMediaSample*)
{
    const int t = static_cast<int>(::timeGetTime() - m_renderStartTick) * 10000;
    // A drawing that took at least twice the average and the last one stays out of the average.
    if (t < 2 * m_renderAvg || t < 2 * m_renderLast)
        m_renderAvg = (3 * m_renderAvg + t) / 4;
    m_renderLast = t;
    ThrottleWait();
}

void TMFBaseVideoRenderer::OnDirectRender(IMediaSample*)
{
    m_renderAvg = 0;
    m_renderLast = 5000000;
    RecordFrameLateness(m_late, m_frame);
    ThrottleWait();
}

void TMFBaseVideoRenderer::ThrottleWait()
{
    ::Sleep(m_throttle > 0 ? static_cast<DWORD>(m_throttle / 10000) : 0);
}

void TMFBaseVideoRenderer::RecordFrameLateness(int late, int frame)
{
    LONGLONG lateMs = late / 10000;
    if (lateMs > 1000 || lateMs < -1000)
        lateMs = m_framesDrawn <= 1 ? 0 : (lateMs > 0 ? 1000 : -1000);
    if (m_framesDrawn > 1) {
        m_totAcc += lateMs;
        m_sumSqAcc += lateMs * lateMs;
    }
    if (m_framesDrawn > 2) {
        LONGLONG frameMs = frame / 10000;
        if (frameMs > 1000 || frameMs < 0)
            frameMs = 1000;
        m_sumSqFrameTime += frameMs * frameMs;
        m_sumFrameTime += frameMs;
    }
    ++m_framesDrawn;
}

HRESULT TMFBaseVideoRenderer::SendQuality(REFERENCE_TIME late, REFERENCE_TIME realStreamTime)
{
    Quality quality{};
    quality.Type = m_frameAvg >= 0 && 2 * m_renderAvg >= m_frameAvg ? Flood : Famine;
    LONGLONG proportion = 1000;
    if (m_frameAvg >= 0) {
        if (late > 0) {
            proportion = std::max<LONGLONG>(1000 - late / 10000, 500);
        } else if (m_waitAvg > 20000 && late < -20000) {
            // The share of time we could spare; the product comes first, so it is not a whole 0 or 1000.
            proportion = m_waitAvg < m_frameAvg
                ? static_cast<LONGLONG>(m_frameAvg) * 1000 / (static_cast<LONGLONG>(m_frameAvg) + 20000 - m_waitAvg)
                : 2000;
            proportion = std::min<LONGLONG>(proportion, 2000);
        }
    }
    quality.Proportion = static_cast<long>(proportion);
    quality.Late = late + m_renderAvg / 2;
    quality.TimeStamp = realStreamTime;
    if (!m_qualitySink) {
        Microsoft::WRL::ComPtr<IPin> peer;
        if (TMFRendererInputPin* pin = InputPin(); pin && SUCCEEDED(pin->ConnectedTo(peer.GetAddressOf())))
            peer->QueryInterface(IID_IQualityControl, reinterpret_cast<void**>(m_qualitySink.GetAddressOf()));
    }
    return m_qualitySink ? m_qualitySink->Notify(BaseFilter(), quality) : S_FALSE;
}

HRESULT TMFBaseVideoRenderer::ShouldDrawSampleNow(IMediaSample* sample, REFERENCE_TIME start, REFERENCE_TIME* stop)
{
    if (start >= kBias) {
        start -= kBias;
        *stop -= kBias;
    }
    m_stampForStats = start;
    REFERENCE_TIME now = 0;
    if (IReferenceClock* clock = Clock())
        clock->GetTime(&now);
    now -= m_startTime;
    const int late = ClampReferenceTime(now - start);
    m_supplierHandlingQuality = SendQuality(late, now) == S_OK;

    const int duration = static_cast<int>(static_cast<DWORD>(*stop) - static_cast<DWORD>(start));
    const int tolerance = m_duration / 32;
    if (duration > m_duration + tolerance || duration < m_duration - tolerance) {
        m_frameAvg = duration;  // the average starts over from this frame's duration
        m_duration = duration;
    }
    const bool playAsap = (m_supplierHandlingQuality && sample->IsDiscontinuity() == S_OK) || m_normalFrames == -1;
    if (late > 0)
        m_earliness = 0;
    else if (late >= m_earliness || playAsap)
        m_earliness = late;
    else
        m_earliness -= m_earliness / 8;

    const LONGLONG wait = late < 0 ? -static_cast<LONGLONG>(late) : 0;
    const int newWait = static_cast<int>((3LL * m_waitAvg + wait) / 4);
    const REFERENCE_TIME sinceLastDraw = now - m_lastDraw;
    int frame = static_cast<int>(std::min(sinceLastDraw, kOneSecond));
    const bool lateOk = m_supplierHandlingQuality ? 4LL * duration >= late : 2LL * late < duration;

    if (3LL * m_renderAvg > m_frameAvg && !lateOk && m_waitAvg <= 80000 && sinceLastDraw <= kOneSecond) {
        m_waitAvg = newWait;
        m_normalFrames = -1;  // the next frame is played at once
        return E_FAIL;        // drop
    }
    bool drawNow = playAsap || (duration + duration / 16 < m_frameAvg && late > -10LL * duration);
    if (late < kTooEarly)
        drawNow = false;
    if (drawNow) {
        m_normalFrames = 0;
        m_waitAvg = 3 * m_waitAvg / 4;
        m_frameAvg = static_cast<int>((3LL * m_frameAvg + frame) / 4);
        RememberLateness(late, frame);
        m_lastDraw = now;
        m_earliness = std::min(m_earliness, late);
        return S_OK;
    }
    ++m_normalFrames;
    m_frameAvg = duration;
    const int e = std::max(m_earliness, -m_frameAvg);
    const REFERENCE_TIME due = start + e;
    m_waitAvg = newWait;
    if (late < 0) {
        frame = ClampReferenceTime(due - m_lastDraw);
        m_lastDraw = due;
        RememberLateness(e, frame);
        return S_FALSE;  // wait for the presentation time
    }
    m_lastDraw = now;
    RememberLateness(late, frame);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::Notify(IBaseFilter*, Quality quality)
{
    // A proportion of -167 or less would divide by zero or less; such messages only say "slower".
    const LONGLONG proportion = std::max<LONGLONG>(quality.Proportion, 0);
    m_throttle = proportion < 1000 ? static_cast<int>(388880000 / (proportion + 167) - 330000) : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::SetSink(IQualityControl* sink)
{
    m_qualitySink = sink;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_FramesDroppedInRenderer(int* frames)
{
    if (!frames)
        return E_POINTER;
    TMFAutoLock lock(InterfaceLock());
    *frames = m_framesDropped;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_FramesDrawn(int* frames)
{
    if (!frames)
        return E_POINTER;
    TMFAutoLock lock(InterfaceLock());
    *frames = m_framesDrawn;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_AvgFrameRate(int* rate)
{
    if (!rate)
        return E_POINTER;
    TMFAutoLock lock(InterfaceLock());
    const int elapsed = IsStreaming() ? static_cast<int>(::timeGetTime() - m_streamingStartTick) : 0;
    *rate = elapsed > 0 ? ::MulDiv(100000, m_framesDrawn, elapsed) : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_Jitter(int* jitter)
{
    return GetStdDev(m_framesDrawn - 2, jitter, m_sumFrameTime, m_sumSqFrameTime);
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_AvgSyncOffset(int* offset)
{
    if (!offset)
        return E_POINTER;
    TMFAutoLock lock(InterfaceLock());
    *offset = Clock() && m_framesDrawn > 1 ? static_cast<int>(m_totAcc / (m_framesDrawn - 1)) : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseVideoRenderer::get_DevSyncOffset(int* deviation)
{
    return GetStdDev(m_framesDrawn - 1, deviation, m_totAcc, m_sumSqAcc);
}

HRESULT TMFBaseVideoRenderer::GetStdDev(int n, int* result, LONGLONG sum, LONGLONG sumSquares)
{
    if (!result)
        return E_POINTER;
    TMFAutoLock lock(InterfaceLock());
    *result = Clock() && n > 1 ? IntSqrt((sumSquares - LLMulDiv(sum, sum, n, 0)) / (n - 1)) : 0;
    return S_OK;
}
