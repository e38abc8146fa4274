#include "pipeline/encoder/EncoderFilter.h"

#include <evcode.h>
#include <vfwmsgs.h>

#include <new>
#include <utility>

namespace {

// The HRESULT that stands for an exception at the filter's COM edge.
HRESULT ResultOf(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const EDeliveryError& delivery) {
        return delivery.Result();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

TEncoderFilter::TEncoderFilter(IUnknown* owner)
    : TMFBaseFilter(L"Vevodu Encoder", CLSID_VevoduEncoder, std::make_unique<TMFCritSec>(), owner),
      m_settings(new TEncoderVideoSettings)
{
    HRESULT hr = S_OK;
    m_videoPin = std::make_unique<TEncoderInputPin>(*this, &Lock(), &hr, TEncoderStream::Video);
    m_audioPin = std::make_unique<TEncoderInputPin>(*this, &Lock(), &hr, TEncoderStream::Audio);
    m_outputPin = std::make_unique<TEncoderOutputPin>(*this, &Lock(), &hr);
}

TEncoderFilter::~TEncoderFilter() = default;

TMFUnknown* TEncoderFilter::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TEncoderFilter(outer);
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == __uuidof(IEncoderSetup))
        return GetInterface(static_cast<IEncoderSetup*>(this), object);
    return TMFBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int TEncoderFilter::GetPinCount()
{
    return 3;
}

TMFBasePin* TEncoderFilter::GetPin(int index)
{
    switch (index) {
    case 0: return m_videoPin.get();
    case 1: return m_audioPin.get();
    case 2: return m_outputPin.get();
    default: return nullptr;
    }
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::SelectFormat(int formatCode, int)
{
    TMFAutoLock lock(Lock());
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;
    const TEncoderFormat* format = FindEncoderFormat(formatCode);
    if (!format)
        return E_INVALIDARG;
    m_format = format;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::GetVideoSettings(IEncoderVideoSettings** settings)
{
    if (!settings)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    *settings = m_settings.Get();
    (*settings)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::SetVideoSettings(IEncoderVideoSettings* settings)
{
    if (!settings)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    // Only this filter's own object carries values we can read.
    return settings == static_cast<IEncoderVideoSettings*>(m_settings.Get()) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::Pause()
{
    TMFAutoLock lock(Lock());
    // The graph stops a running graph by pausing every filter and then stopping them, downstream
    // first: once the writer has stopped it takes no more data. So a recording whose source sent no
    // end of stream is finished here, while the writer is only paused.
    if (State() == State_Running)
        ReportFailure(FinishSession(true));
    const bool starting = IsStopped();
    HRESULT hr = TMFBaseFilter::Pause();  // activates the pins: the output's buffers are ready
    if (FAILED(hr) || !starting)
        return hr;
    hr = StartSession();
    if (FAILED(hr))
        TMFBaseFilter::Stop();
    return hr;
}

HRESULT STDMETHODCALLTYPE TEncoderFilter::Stop()
{
    TMFAutoLock lock(Lock());
    // A graph stopped straight from paused: the writer may have stopped already, so this last try
    // may not reach the file.
    ReportFailure(FinishSession(false));
    m_settings->SetLocked(false);
    return TMFBaseFilter::Stop();
}

HRESULT TEncoderFilter::StartSession()
{
    if (!m_videoPin->IsConnected() || !m_outputPin->IsConnected())
        return S_OK;  // nothing to record, or nowhere to put it: the filter passes the time idle
    if (!m_format)
        return E_UNEXPECTED;  // connected and started without a format
    m_settings->SetLocked(true);
    m_failureReported = false;
    m_videoEnded = false;
    m_audioEnded = false;
    std::optional<TAudioInput> audio;
    if (m_audioPin->IsConnected())
        audio = m_audioPin->AudioInput();
    try {
        auto session = std::make_unique<TEncoderSession>(
            *m_format, TakeVideoEncoder(m_videoPin->VideoInput(), m_settings->Settings()), audio, *m_outputPin);
        const std::lock_guard sessionLock(m_sessionLock);
        m_session = std::move(session);
        return S_OK;
    } catch (...) {
        m_settings->SetLocked(false);
        return ResultOf(std::current_exception());
    }
}

void TEncoderFilter::PrepareVideo()
{
    TMFAutoLock lock(Lock());
    m_preparedVideo.reset();
    if (!m_format || !IsStopped() || !m_videoPin->IsConnected() || !m_outputPin->IsConnected())
        return;
    const TVideoInput input = m_videoPin->VideoInput();
    const TVideoSettings settings = m_settings->Settings();
    try {
        m_preparedVideo = TPreparedVideo{m_format, input, settings, OpenVideoEncoder(*m_format, input, settings)};
    } catch (...) {
        // The session tries again when the graph pauses, and reports what fails then.
    }
}

std::unique_ptr<TVideoEncoder> TEncoderFilter::TakeVideoEncoder(const TVideoInput& input, const TVideoSettings& settings)
{
    std::optional<TPreparedVideo> prepared = std::exchange(m_preparedVideo, std::nullopt);
    // The format or the settings may have changed since, and the input's type with a new connection.
    if (prepared && prepared->Format == m_format && prepared->Input == input && prepared->Settings == settings)
        return std::move(prepared->Encoder);
    return OpenVideoEncoder(*m_format, input, settings);
}

HRESULT TEncoderFilter::FinishSession(bool deliverEndOfStream)
{
    std::unique_ptr<TEncoderSession> session;
    HRESULT hr = S_OK;
    {
        const std::lock_guard sessionLock(m_sessionLock);
        session = std::move(m_session);
        if (!session)
            return S_OK;
        try {
            session->Finish();
        } catch (...) {
            hr = ResultOf(std::current_exception());
        }
    }
    if (deliverEndOfStream)
        m_outputPin->DeliverEndOfStream();
    return hr;
}

HRESULT TEncoderFilter::WriteVideo(const uint8_t* pixels, size_t size, REFERENCE_TIME start, REFERENCE_TIME stop)
{
    const std::lock_guard sessionLock(m_sessionLock);
    if (!m_session)
        return S_OK;
    try {
        m_session->WriteVideo(pixels, size, start, stop);
        return S_OK;
    } catch (...) {
        return ReportFailure(ResultOf(std::current_exception()));
    }
}

HRESULT TEncoderFilter::WriteAudio(const uint8_t* data, size_t size, REFERENCE_TIME start)
{
    const std::lock_guard sessionLock(m_sessionLock);
    if (!m_session)
        return S_OK;
    try {
        m_session->WriteAudio(data, size, start);
        return S_OK;
    } catch (...) {
        return ReportFailure(ResultOf(std::current_exception()));
    }
}

HRESULT TEncoderFilter::EndOfInput(TEncoderStream stream)
{
    // The recording ends with the video, once the sound recorded up to then has come too: a sound input
    // told to stop delivers what it still holds before its end. One that never ends is cut at the pause.
    (stream == TEncoderStream::Video ? m_videoEnded : m_audioEnded) = true;
    if (!m_videoEnded || (m_audioPin->IsConnected() && !m_audioEnded))
        return S_OK;
    return ReportFailure(FinishSession(true));
}

HRESULT TEncoderFilter::ReportFailure(HRESULT hr)
{
    // Once a recording: after its first failure the file is short of what was sent, however the run ends.
    if (FAILED(hr) && !m_failureReported.exchange(true))
        NotifyEvent(EC_ERRORABORT, hr, 0);
    return hr;
}
