#include "pipeline/framework/MFSourceStream.h"

#include <evcode.h>
#include <vfwmsgs.h>

#include <utility>

#include <wrl/client.h>

#include "pipeline/framework/MFSource.h"

TMFSourceStream::TMFSourceStream(String objectName, HRESULT* result, TMFSource* filter, String pinName)
    : TMFBaseOutputPin(std::move(objectName), filter, &filter->StateLock(), result, std::move(pinName)),
      m_filter(filter)
{
    m_thread.OnThreadProc = [this] { return ThreadProc(); };
    const HRESULT hr = m_filter->AddPin(this);
    if (result)
        *result = hr;
}

TMFSourceStream::~TMFSourceStream()
{
    m_filter->RemovePin(this);
}

HRESULT STDMETHODCALLTYPE TMFSourceStream::QueryId(LPWSTR* id)
{
    const int number = m_filter->FindPinNumber(Pin()) + 1;
    if (number <= 0)
        return VFW_E_NOT_FOUND;
    return GetWideStringCopy(std::to_wstring(number), id);
}

HRESULT TMFSourceStream::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    TMFAutoLock lock(m_filter->StateLock());
    TMFMediaType preferred;
    if (FAILED(GetMediaType(&preferred)))
        return E_FAIL;
    return MediaTypesEqual(&preferred, type) ? S_OK : E_FAIL;
}

HRESULT TMFSourceStream::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    TMFAutoLock lock(m_filter->StateLock());
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return GetMediaType(type);
}

HRESULT TMFSourceStream::GetMediaType(AM_MEDIA_TYPE*)
{
    return E_UNEXPECTED;
}

HRESULT TMFSourceStream::Active()
{
    TMFAutoLock lock(m_filter->StateLock());
    if (m_filter->IsActive())
        return S_FALSE;
    if (!IsConnected())
        return S_OK;
    HRESULT hr = TMFBaseOutputPin::Active();
    if (FAILED(hr))
        return hr;
    if (!m_thread.Create())
        return E_FAIL;
    hr = Init();
    if (FAILED(hr)) {
        m_thread.Close();  // the thread gave up in OnThreadCreate and has ended
        return hr;
    }
    return Pause();
}

HRESULT TMFSourceStream::Inactive()
{
    TMFAutoLock lock(m_filter->StateLock());
    if (!IsConnected())
        return S_OK;
    // Decommit first: a streaming thread waiting for a buffer is released and sees the stop request.
    HRESULT hr = TMFBaseOutputPin::Inactive();
    if (FAILED(hr))
        return hr;
    if (m_thread.ThreadExists()) {
        hr = Stop();
        if (FAILED(hr))
            return hr;
        hr = Exit();
        if (FAILED(hr))
            return hr;
        m_thread.Close();
    }
    return S_OK;
}

HRESULT TMFSourceStream::OnThreadCreate()
{
    return S_OK;
}

HRESULT TMFSourceStream::OnThreadDestroy()
{
    return S_OK;
}

HRESULT TMFSourceStream::OnThreadStartPlay()
{
    return S_OK;
}

DWORD TMFSourceStream::ThreadProc()
{
    while (GetRequest() != CmdInit)
        Reply(E_UNEXPECTED);
    const HRESULT created = OnThreadCreate();
    if (FAILED(created)) {
        OnThreadDestroy();
        Reply(created);
        return 1;
    }
    Reply(S_OK);
    for (DWORD command = CmdInit; command != CmdExit;) {
        command = GetRequest();
        switch (command) {
        case CmdPause:
        case CmdRun:
            Reply(S_OK);
            DoBufferProcessingLoop();
            break;
        case CmdStop:
        case CmdExit:
            Reply(S_OK);
            break;
        default:
            Reply(E_NOTIMPL);
            break;
        }
    }
    return FAILED(OnThreadDestroy()) ? 1 : 0;
}

HRESULT TMFSourceStream::DoBufferProcessingLoop()
{
    OnThreadStartPlay();
    for (;;) {
        DWORD request = 0;
        while (!CheckRequest(&request)) {
            Microsoft::WRL::ComPtr<IMediaSample> sample;
            if (FAILED(GetDeliveryBuffer(sample.GetAddressOf(), nullptr, nullptr, 0))) {
                ::Sleep(1);  // a decommitted allocator fails here until the stop request arrives
                continue;
            }
            const HRESULT filled = FillBuffer(sample.Get());
            if (filled == S_OK) {
                const HRESULT delivered = Deliver(sample.Get());
                sample.Reset();
                if (delivered == S_OK)
                    continue;
                if (delivered == S_FALSE || delivered == VFW_E_WRONG_STATE)
                    return S_OK;  // downstream is flushing, or stopped ahead of us
                // Downstream refused the stream: end it where it can be seen.
                DeliverEndOfStream();
                m_filter->NotifyEvent(EC_ERRORABORT, delivered, 0);
                return delivered;
            }
            sample.Reset();
            DeliverEndOfStream();
            if (filled == S_FALSE)
                return S_OK;  // the descendant's data has ended
            m_filter->NotifyEvent(EC_ERRORABORT, filled, 0);
            return filled;
        }
        if (request == CmdRun || request == CmdPause) {
            Reply(S_OK);
        } else if (request == CmdStop) {
            return S_FALSE;  // answered by ThreadProc
        } else {
            Reply(E_UNEXPECTED);
        }
    }
}
