#include "pipeline/framework/MFBaseRenderer.h"

#include <control.h>
#include <evcode.h>
#include <mmsystem.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <utility>

#include "pipeline/framework/MFAMThread.h"
#include "pipeline/framework/MFRendererInputPin.h"
#include "pipeline/framework/MFRendererPosPassThru.h"
#include "pipeline/framework/WaitDispatchingMessages.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr UINT kEndOfStreamResolution = 10;  // ms
constexpr LONGLONG kTimerThreshold = 49;     // ms: nearer ends are reported at once

bool CompareNamesNoCase(const wchar_t* a, const wchar_t* b)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
}

}  // namespace

TMFBaseRenderer::TMFBaseRenderer(const CLSID& clsid, String name, IUnknown* owner, HRESULT*)
    : TMFBaseFilter(std::move(name), clsid, std::make_unique<TMFCritSec>(), owner)
{
    Ready();
}

TMFBaseRenderer::~TMFBaseRenderer()
{
    StopStreaming();
    ClearPendingSample();
    TimerKill();  // a timer left running would call into a freed renderer
    if (m_position)
        m_position->NonDelegatingRelease();
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IMediaPosition || iid == IID_IMediaSeeking)
        return GetMediaPositionInterface(iid, object);
    return TMFBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT TMFBaseRenderer::GetMediaPositionInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    TMFAutoLock lock(m_objectCreationLock);
    if (!m_position) {
        TMFRendererInputPin* pin = InputPin();
        if (!pin)
            return E_OUTOFMEMORY;
        HRESULT hr = S_OK;
        // Counted through us, so that what the graph holds keeps the renderer, and COM identity, whole.
        m_position = new (std::nothrow)
            TMFRendererPosPassThru(L"Renderer TMFPosPassThru", ControllingUnknown(), &hr, pin->Pin());
        if (!m_position)
            return E_OUTOFMEMORY;
        if (FAILED(hr)) {
            delete m_position;
            m_position = nullptr;
            return E_NOINTERFACE;
        }
        m_position->NonDelegatingAddRef();
    }
    return m_position->NonDelegatingQueryInterface(iid, object);
}

int TMFBaseRenderer::GetPinCount()
{
    return 1;
}

TMFBasePin* TMFBaseRenderer::GetPin(int index)
{
    return index == 0 ? InputPin() : nullptr;
}

TMFRendererInputPin* TMFBaseRenderer::InputPin()
{
    TMFAutoLock lock(m_objectCreationLock);
    if (!m_inputPin) {
        HRESULT hr = S_OK;
        m_inputPin.reset(new (std::nothrow) TMFRendererInputPin(this, &hr, L"In"));
        if (m_inputPin && FAILED(hr))
            m_inputPin.reset();
    }
    return m_inputPin.get();
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::FindPin(LPCWSTR id, IPin** pin)
{
    if (!pin)
        return E_POINTER;
    *pin = nullptr;
    if (!id)
        return E_POINTER;
    TMFRendererInputPin* input = InputPin();
    if (!input || !CompareNamesNoCase(id, L"In"))
        return VFW_E_NOT_FOUND;
    *pin = input->Pin();
    (*pin)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::GetState(DWORD timeout, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    const DWORD waited = WaitDispatchingMessages(m_completeEvent.Handle(), timeout);
    *state = m_state;
    return waited == WAIT_TIMEOUT ? VFW_S_STATE_INTERMEDIATE : S_OK;
}

void TMFBaseRenderer::CommitAllocator(bool commit)
{
    if (IMemAllocator* allocator = m_inputPin ? m_inputPin->Allocator() : nullptr)
        commit ? allocator->Commit() : allocator->Decommit();
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::Stop()
{
    TMFAutoLock lock(InterfaceLock());
    if (m_state == State_Stopped)
        return S_OK;
    TMFRendererInputPin* pin = InputPin();
    if (!pin || !pin->IsConnected()) {
        m_state = State_Stopped;
        return S_OK;
    }
    TMFBaseFilter::Stop();
    CommitAllocator(false);
    StopStreaming();
    SourceThreadCanWait(false);
    ResetEndOfStream();
    CancelNotification();
    Ready();
    WaitForReceiveToComplete();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::Pause()
{
    TMFAutoLock lock(InterfaceLock());
    const FILTER_STATE oldState = m_state;
    if (oldState == State_Paused)
        return CompleteStateChange(State_Paused);
    TMFRendererInputPin* pin = InputPin();
    if (!pin || !pin->IsConnected()) {
        m_state = State_Paused;
        return CompleteStateChange(State_Paused);
    }
    const HRESULT hr = TMFBaseFilter::Pause();
    if (FAILED(hr))
        return hr;
    StopStreaming();
    SourceThreadCanWait(true);
    CancelNotification();
    TimerKill();
    CommitAllocator(true);
    if (oldState == State_Stopped)
        ClearPendingSample();
    return CompleteStateChange(oldState);
}

HRESULT STDMETHODCALLTYPE TMFBaseRenderer::Run(REFERENCE_TIME start)
{
    TMFAutoLock lock(InterfaceLock());
    const FILTER_STATE oldState = m_state;
    if (oldState == State_Running)
        return S_OK;
    TMFRendererInputPin* pin = InputPin();
    if (!pin || !pin->IsConnected()) {
        NotifyEvent(EC_COMPLETE, S_OK, 0);
        m_state = State_Running;
        return S_OK;
    }
    Ready();
    const HRESULT hr = TMFBaseFilter::Run(start);
    if (FAILED(hr))
        return hr;
    SourceThreadCanWait(true);
    CommitAllocator(true);
    if (oldState == State_Stopped)
        ClearPendingSample();
    return StartStreaming();
}

HRESULT TMFBaseRenderer::CompleteStateChange(FILTER_STATE oldState)
{
    TMFRendererInputPin* pin = InputPin();
    if (!pin || !pin->IsConnected() || m_eos || (HaveCurrentSample() && oldState != State_Stopped)) {
        Ready();
        return S_OK;
    }
    NotReady();
    return S_FALSE;
}

HRESULT TMFBaseRenderer::SourceThreadCanWait(bool canWait)
{
    canWait ? m_threadSignal.ResetEvent() : m_threadSignal.SetEvent();
    return S_OK;
}

HRESULT TMFBaseRenderer::WaitForRenderTime()
{
    const HANDLE handles[] = {m_threadSignal.Handle(), m_renderEvent.Handle()};
    OnWaitStart();
    DWORD result = WAIT_TIMEOUT;
    while (result == WAIT_TIMEOUT)
        result = ::WaitForMultipleObjects(2, handles, FALSE, 10000);
    OnWaitEnd();
    if (result == WAIT_OBJECT_0)
        return VFW_E_STATE_CHANGED;
    m_adviseToken = 0;
    return S_OK;
}

void TMFBaseRenderer::OnReceiveFirstSample(IMediaSample*) {}
void TMFBaseRenderer::OnRenderStart(IMediaSample*) {}
void TMFBaseRenderer::OnRenderEnd(IMediaSample*) {}
HRESULT TMFBaseRenderer::OnStartStreaming() { return S_OK; }
HRESULT TMFBaseRenderer::OnStopStreaming() { return S_OK; }
void TMFBaseRenderer::OnWaitStart() {}
void TMFBaseRenderer::OnWaitEnd() {}
void TMFBaseRenderer::PrepareRender() {}
HRESULT TMFBaseRenderer::Active() { return S_OK; }
HRESULT TMFBaseRenderer::SetMediaType(const AM_MEDIA_TYPE*) { return S_OK; }

bool TMFBaseRenderer::ScheduleSample(IMediaSample* sample)
{
    if (!sample)
        return false;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    HRESULT hr = GetSampleTimes(sample, &start, &stop);
    if (FAILED(hr))
        return false;
    if (hr == S_OK) {
        m_renderEvent.SetEvent();
        return true;
    }
    IReferenceClock* clock = Clock();
    if (!clock)
        return false;
    DWORD_PTR token = 0;
    hr = clock->AdviseTime(m_startTime, start, reinterpret_cast<HEVENT>(m_renderEvent.Handle()), &token);
    m_adviseToken = token;
    return SUCCEEDED(hr);
}

HRESULT TMFBaseRenderer::GetSampleTimes(IMediaSample* sample, REFERENCE_TIME* start, REFERENCE_TIME* stop)
{
    if (FAILED(sample->GetTime(start, stop)))
        return S_OK;  // no time stamps: draw at once
    if (*stop < *start)
        return VFW_E_START_TIME_AFTER_END;
    if (!Clock())
        return S_OK;
    return ShouldDrawSampleNow(sample, *start, stop);
}

HRESULT TMFBaseRenderer::ShouldDrawSampleNow(IMediaSample*, REFERENCE_TIME, REFERENCE_TIME*)
{
    return S_FALSE;
}

HRESULT TMFBaseRenderer::SendEndOfStream()
{
    if (!m_eos || m_eosDelivered || m_endOfStreamTimer)
        return S_OK;
    if (IReferenceClock* clock = Clock()) {
        REFERENCE_TIME now = 0;
        clock->GetTime(&now);
        const LONGLONG delay = (m_startTime + m_signalTime - now) / 10000;
        if (delay > kTimerThreshold) {
            m_endOfStreamTimer =
                CompatibleTimeSetEvent(static_cast<UINT>(std::min<LONGLONG>(delay, 0x7FFFFFFF)),
                                       kEndOfStreamResolution, &EndOfStreamTimerProc,
                                       reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT);
            if (m_endOfStreamTimer)
                return S_OK;
        }
    }
    return NotifyEndOfStream();
}

void CALLBACK TMFBaseRenderer::EndOfStreamTimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* self = reinterpret_cast<TMFBaseRenderer*>(user);
    TMFAutoLock lock(self->m_rendererLock);
    if (self->m_endOfStreamTimer.exchange(0) != 0)
        self->SendEndOfStream();  // reports the end, or arms a timer for what remains
}

HRESULT TMFBaseRenderer::NotifyEndOfStream()
{
    TMFAutoLock lock(m_rendererLock);
    if (!m_streaming)
        return S_OK;
    m_endOfStreamTimer = 0;
    if (m_position)
        m_position->EOS();
    m_eosDelivered = true;
    return NotifyEvent(EC_COMPLETE, S_OK, 0);
}

void TMFBaseRenderer::TimerKill()
{
    if (const UINT timer = m_endOfStreamTimer.exchange(0))
        ::timeKillEvent(timer);
}

HRESULT TMFBaseRenderer::ResetEndOfStream()
{
    TimerKill();  // outside RendererLock: a synchronous kill waits for a callback that takes it
    TMFAutoLock lock(m_rendererLock);
    m_eos = false;
    m_eosDelivered = false;
    m_signalTime = 0;
    return S_OK;
}

HRESULT TMFBaseRenderer::RendererEndOfStream()
{
    if (m_state == State_Stopped)
        return S_OK;
    m_eos = true;
    if (HaveCurrentSample())
        return S_OK;  // reported once that sample is rendered
    Ready();
    if (m_streaming)
        SendEndOfStream();
    return S_OK;
}

HRESULT TMFBaseRenderer::CancelNotification()
{
    const DWORD_PTR token = m_adviseToken.exchange(0);
    if (token) {
        if (IReferenceClock* clock = Clock())
            clock->Unadvise(token);
    }
    m_renderEvent.ResetEvent();
    return token ? S_OK : S_FALSE;
}

HRESULT TMFBaseRenderer::ClearPendingSample()
{
    TMFAutoLock lock(m_rendererLock);
    m_mediaSample.Reset();
    return S_OK;
}

HRESULT TMFBaseRenderer::Inactive()
{
    if (m_position)
        m_position->ResetMediaTime();
    ClearPendingSample();
    return S_OK;
}

HRESULT TMFBaseRenderer::StartStreaming()
{
    TMFAutoLock lock(m_rendererLock);
    if (m_streaming)
        return S_OK;
    m_streaming = true;
    ::timeBeginPeriod(1);
    OnStartStreaming();
    if (!m_mediaSample)
        return SendEndOfStream();
    if (!ScheduleSample(m_mediaSample.Get()))
        m_renderEvent.SetEvent();  // render at once
    return S_OK;
}

HRESULT TMFBaseRenderer::StopStreaming()
{
    TMFAutoLock lock(m_rendererLock);
    m_eosDelivered = false;
    if (m_streaming) {
        m_streaming = false;
        OnStopStreaming();
        ::timeEndPeriod(1);
    }
    return S_OK;
}

HRESULT TMFBaseRenderer::RendererBeginFlush()
{
    if (m_state == State_Paused)
        NotReady();
    SourceThreadCanWait(false);
    CancelNotification();
    ClearPendingSample();
    WaitForReceiveToComplete();
    return S_OK;
}

HRESULT TMFBaseRenderer::RendererEndFlush()
{
    if (m_position)
        m_position->ResetMediaTime();
    SourceThreadCanWait(true);
    return S_OK;
}

HRESULT TMFBaseRenderer::RendererCompleteConnect(IPin*)
{
    if (m_state == State_Running) {
        const HRESULT hr = StartStreaming();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT TMFBaseRenderer::RendererBreakConnect()
{
    m_qualitySink.Reset();
    TMFRendererInputPin* pin = InputPin();
    if (!pin || !pin->IsConnected())
        return S_FALSE;
    if (m_state != State_Stopped && !pin->CanReconnectWhenActive())
        return VFW_E_NOT_STOPPED;
    ResetEndOfStream();
    ClearPendingSample();
    if (m_state == State_Running)
        StopStreaming();
    return S_OK;
}

bool TMFBaseRenderer::HaveCurrentSample()
{
    TMFAutoLock lock(m_rendererLock);
    return m_mediaSample != nullptr;
}

IMediaSample* TMFBaseRenderer::GetCurrentSample()
{
    TMFAutoLock lock(m_rendererLock);
    return ComPtr<IMediaSample>(m_mediaSample).Detach();
}

HRESULT TMFBaseRenderer::Render(IMediaSample* sample)
{
    if (!sample || !m_streaming)
        return S_FALSE;
    OnRenderStart(sample);
    DoRenderSample(sample);
    OnRenderEnd(sample);
    return S_OK;
}

void TMFBaseRenderer::WaitForReceiveToComplete()
{
    while (m_inReceive) {
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // lets sent messages through
        ::Sleep(1);
    }
    if (HIWORD(::GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE)
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

HRESULT TMFBaseRenderer::PrepareReceive(IMediaSample* sample)
{
    TMFAutoLock lock(InterfaceLock());
    m_inReceive = true;
    TMFRendererInputPin* pin = InputPin();
    HRESULT hr = pin->ReceiveBase(sample);
    if (hr != S_OK) {
        m_inReceive = false;
        // Stopped and flushing keep their own codes, so the sender can tell them from a failure.
        return hr == VFW_E_WRONG_STATE || hr == S_FALSE ? hr : E_FAIL;
    }
    AM_SAMPLE2_PROPERTIES* props = pin->SampleProps();
    if ((props->dwSampleFlags & AM_SAMPLE_TYPECHANGED) && props->pMediaType) {
        hr = pin->SetMediaType(props->pMediaType);
        if (FAILED(hr)) {
            m_inReceive = false;
            return hr;
        }
    }
    TMFAutoLock rendererLock(m_rendererLock);
    if (m_mediaSample || m_eos) {
        Ready();
        m_inReceive = false;
        return E_UNEXPECTED;
    }
    if (m_position)
        m_position->RegisterMediaTime(sample);
    if (!m_streaming || ScheduleSample(sample)) {
        m_signalTime = props->tStop;
        m_mediaSample = sample;
        return S_OK;
    }
    m_inReceive = false;
    return VFW_E_SAMPLE_REJECTED;
}

HRESULT TMFBaseRenderer::RendererReceive(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    HRESULT hr = PrepareReceive(sample);
    if (hr == VFW_E_SAMPLE_REJECTED)
        return S_OK;  // dropped on purpose
    if (hr != S_OK)
        return hr;
    if (m_state == State_Paused) {
        PrepareRender();
        m_inReceive = false;
        {
            TMFAutoLock lock(InterfaceLock());
            if (m_state == State_Stopped)
                return S_OK;
            m_inReceive = true;
            TMFAutoLock rendererLock(m_rendererLock);
            OnReceiveFirstSample(sample);
        }
        Ready();  // the pause is complete
    }
    if (FAILED(WaitForRenderTime())) {
        m_inReceive = false;
        return S_OK;
    }
    PrepareRender();
    m_inReceive = false;
    TMFAutoLock lock(InterfaceLock());
    if (m_state == State_Stopped)
        return S_OK;
    TMFAutoLock rendererLock(m_rendererLock);
    Render(m_mediaSample.Get());
    ClearPendingSample();
    SendEndOfStream();
    CancelNotification();
    return S_OK;
}
