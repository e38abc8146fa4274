#include "pipeline/system_filters/AviMuxFilter.h"

#include "pipeline/system_filters/AviMuxPins.h"

#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <cstdio>
#include <new>

TAviMuxFilter::TSession::TSession(IStream* stream, std::vector<TAviStreamInfo> streams)
    : File(stream, streams), Queue(streams.size())
{
}

TAviMuxFilter::TAviMuxFilter(IUnknown* owner)
    : TMFBaseFilter(L"AVI Mux", CLSID_AviDest, std::make_unique<TMFCritSec>(), owner),
      m_output(std::make_unique<TAviMuxOutputPin>(*this, &Lock()))
{
    AddInput();
}

TAviMuxFilter::~TAviMuxFilter() = default;

TMFUnknown* TAviMuxFilter::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TAviMuxFilter(outer);
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IConfigInterleaving)
        return GetInterface(static_cast<IConfigInterleaving*>(this), object);
    return TMFBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int TAviMuxFilter::GetPinCount()
{
    TMFAutoLock lock(Lock());
    return 1 + int(m_inputs.size());
}

TMFBasePin* TAviMuxFilter::GetPin(int index)
{
    TMFAutoLock lock(Lock());
    if (index == 0)
        return m_output.get();
    return index > 0 && size_t(index) <= m_inputs.size() ? m_inputs[size_t(index) - 1].get() : nullptr;
}

void TAviMuxFilter::AddInput()
{
    wchar_t name[16];
    std::swprintf(name, std::size(name), L"Input %02zu", m_inputs.size() + 1);
    m_inputs.push_back(std::make_unique<TAviMuxInputPin>(*this, &Lock(), name));
    IncrementPinVersion();
}

void TAviMuxFilter::InputConnected()
{
    TMFAutoLock lock(Lock());
    if (m_inputs.size() >= kMostStreams)
        return;  // a chunk names its stream in two digits
    for (const auto& input : m_inputs)
        if (!input->IsConnected())
            return;
    AddInput();
}

HRESULT TAviMuxFilter::StartSession()
{
    std::vector<TAviStreamInfo> streams;
    for (const auto& input : m_inputs) {
        if (!input->IsConnected())
            continue;
        TAviStreamInfo info;
        const HRESULT hr = AviStreamInfoFromType(*input->CurrentMediaType(), info);
        if (FAILED(hr))
            return hr;
        input->StartStream(streams.size(), info);
        streams.push_back(std::move(info));
    }
    TMFAutoLock lock(m_sessionLock);
    m_session.reset();
    if (streams.empty())
        return S_OK;  // nothing to record: no file
    if (!m_output->IsConnected())
        return VFW_E_NOT_CONNECTED;
    Microsoft::WRL::ComPtr<IStream> stream;
    HRESULT hr = m_output->ConnectedPin()->QueryInterface(IID_IStream, reinterpret_cast<void**>(stream.GetAddressOf()));
    if (FAILED(hr))
        return hr;
    try {
        m_session = std::make_unique<TSession>(stream.Get(), std::move(streams));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::Pause()
{
    TMFAutoLock lock(Lock());
    if (IsStopped()) {
        const HRESULT hr = StartSession();
        if (FAILED(hr))
            return hr;
    }
    return TMFBaseFilter::Pause();
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::Stop()
{
    TMFAutoLock lock(Lock());
    // The inputs stop first, so that no streaming thread writes while the file is finished.
    const HRESULT hr = TMFBaseFilter::Stop();
    TMFAutoLock sessionLock(m_sessionLock);
    if (m_session) {
        WriteQueued(true, true);
        m_session.reset();
    }
    return hr;
}

HRESULT TAviMuxFilter::Failed(HRESULT hr)
{
    if (SUCCEEDED(m_session->Failure)) {
        m_session->Failure = hr;
        NotifyEvent(EC_ERRORABORT, hr, 0);
    }
    return hr;
}

HRESULT TAviMuxFilter::WriteQueued(bool drain, bool finish)
{
    TSession& session = *m_session;
    if (FAILED(session.Failure))
        return session.Failure;
    if (session.File.Finished())
        return S_FALSE;
    HRESULT hr = S_OK;
    while (std::optional<TAviChunk> chunk = session.Queue.Next(drain)) {
        hr = session.File.WriteChunk(chunk->Stream, chunk->Data.data(), ULONG(chunk->Data.size()), chunk->KeyFrame,
                                     chunk->Time);
        if (FAILED(hr))
            return Failed(hr);
        if (hr == S_FALSE) {  // the file is full: it ends here, whole
            finish = true;
            break;
        }
    }
    if (finish) {
        const HRESULT finished = session.File.Finish();
        if (FAILED(finished))
            return Failed(finished);
    }
    return hr;
}

HRESULT TAviMuxFilter::ReceiveChunk(size_t stream, TAviChunk chunk)
{
    bool full = false;
    HRESULT hr;
    {
        TMFAutoLock lock(m_sessionLock);
        if (!m_session)
            return VFW_E_WRONG_STATE;
        if (FAILED(m_session->Failure))
            return m_session->Failure;  // nothing more is kept for a file that cannot be written
        if (m_session->File.Finished())
            return S_FALSE;
        chunk.Stream = stream;
        try {
            m_session->Queue.Push(std::move(chunk));
        } catch (const std::bad_alloc&) {
            return Failed(E_OUTOFMEMORY);
        }
        hr = WriteQueued(false, false);
        full = m_session->File.Finished();
    }
    if (full)  // the writer completes the graph as at an end of stream
        m_output->DeliverEndOfStream();
    return FAILED(hr) ? hr : (full ? S_FALSE : S_OK);
}

HRESULT TAviMuxFilter::EndOfStream(size_t stream)
{
    HRESULT hr;
    {
        TMFAutoLock lock(m_sessionLock);
        if (!m_session)
            return VFW_E_WRONG_STATE;
        m_session->Queue.EndStream(stream);
        if (!m_session->Queue.AllEnded() || m_session->File.Finished())
            return S_OK;
        hr = WriteQueued(true, true);
    }
    if (FAILED(hr))
        return hr;
    return m_output->DeliverEndOfStream();
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::put_Mode(InterleavingMode mode)
{
    if (mode < INTERLEAVE_NONE || mode > INTERLEAVE_NONE_BUFFERED)
        return E_INVALIDARG;
    TMFAutoLock lock(Lock());
    m_mode = mode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::get_Mode(InterleavingMode* mode)
{
    if (!mode)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    *mode = m_mode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::put_Interleaving(const REFERENCE_TIME* leaving, const REFERENCE_TIME* preroll)
{
    if (!leaving || !preroll)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    m_leaving = *leaving;
    m_preroll = *preroll;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAviMuxFilter::get_Interleaving(REFERENCE_TIME* leaving, REFERENCE_TIME* preroll)
{
    if (!leaving || !preroll)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    *leaving = m_leaving;
    *preroll = m_preroll;
    return S_OK;
}
