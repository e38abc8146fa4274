#include "pipeline/system_filters/FileWriterInputPin.h"

#include "pipeline/system_filters/FileWriterFilter.h"

#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>

TFileWriterInputPin::TFileWriterInputPin(TFileWriter& writer, TMFCritSec* lock)
    : TMFBaseInputPin(L"File Writer Input", &writer, lock, nullptr, L"in"), m_writer(writer)
{
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IStream || iid == IID_ISequentialStream)
        return GetInterface(static_cast<IStream*>(this), object);
    return TMFBaseInputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT TFileWriterInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return type->majortype == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TFileWriterInputPin::Active()
{
    // Called under the filter lock, from the graph's pause.
    if (m_writer.FileName().empty())
        return E_UNEXPECTED;  // SetFileName first
    m_writer.ClearEndOfStream();
    TMFAutoLock lock(m_fileLock);
    m_streamPosition = 0;
    m_failureReported = false;
    const HRESULT hr = TWriterFile::Open(m_writer.FileName(), true, m_file);
    return FAILED(hr) ? hr : TMFBaseInputPin::Active();
}

HRESULT TFileWriterInputPin::Inactive()
{
    {
        TMFAutoLock lock(m_fileLock);  // waits for a write in progress
        m_file.reset();
    }
    return TMFBaseInputPin::Inactive();
}

HRESULT TFileWriterInputPin::WriteFailed(HRESULT hr)
{
    bool report = false;
    {
        TMFAutoLock lock(m_fileLock);
        report = !m_failureReported;
        m_failureReported = true;
    }
    if (report)
        m_writer.NotifyEvent(EC_ERRORABORT, hr, 0);
    return hr;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Receive(IMediaSample* sample)
{
    HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    const AM_SAMPLE2_PROPERTIES& sampleProps = *SampleProps();
    // The start time is where the bytes go: without one the file would get a hole or an overlap.
    if (!(sampleProps.dwSampleFlags & AM_SAMPLE_TIMEVALID))
        hr = VFW_E_SAMPLE_TIME_NOT_SET;
    else if (sampleProps.tStart < 0 || sampleProps.lActual < 0 || sampleProps.lActual > sampleProps.cbBuffer)
        hr = E_INVALIDARG;
    else if (sampleProps.lActual > 0 && !sampleProps.pbBuffer)
        hr = E_POINTER;
    if (SUCCEEDED(hr)) {
        TMFAutoLock lock(m_fileLock);
        hr = m_file ? m_file->WriteAt(ULONGLONG(sampleProps.tStart), sampleProps.pbBuffer, ULONG(sampleProps.lActual))
                    : VFW_E_WRONG_STATE;
    }
    if (FAILED(hr)) {
        SetRunTimeError(true);
        return WriteFailed(hr);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    m_writer.EndOfStreamReached();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::BeginFlush()
{
    m_writer.ClearEndOfStream();
    return TMFBaseInputPin::BeginFlush();
}

template <typename Action>
HRESULT TFileWriterInputPin::WithFile(Action action)
{
    String name;
    {
        TMFAutoLock lock(m_writer.Lock());
        name = m_writer.FileName();
    }
    TMFAutoLock lock(m_fileLock);
    if (m_file)
        return action(*m_file);
    if (name.empty())
        return E_UNEXPECTED;
    std::optional<TWriterFile> reopened;
    const HRESULT hr = TWriterFile::Open(name, false, reopened);
    return FAILED(hr) ? hr : action(*reopened);
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Read(void*, ULONG, ULONG* read)
{
    if (read)
        *read = 0;
    return STG_E_ACCESSDENIED;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Write(const void* data, ULONG size, ULONG* written)
{
    if (written)
        *written = 0;
    if (!data && size)
        return STG_E_INVALIDPOINTER;
    const HRESULT hr = WithFile([&](TWriterFile& file) {
        const HRESULT result = file.WriteAt(m_streamPosition, data, size);
        if (SUCCEEDED(result)) {
            m_streamPosition += size;
            if (written)
                *written = size;
        }
        return result;
    });
    return FAILED(hr) ? WriteFailed(hr) : S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    if (origin != STREAM_SEEK_SET && origin != STREAM_SEEK_CUR && origin != STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    ULONGLONG base = 0;
    HRESULT hr = S_OK;
    if (origin == STREAM_SEEK_END)
        hr = WithFile([&](TWriterFile& file) { return file.Size(base); });
    if (FAILED(hr))
        return hr;
    TMFAutoLock lock(m_fileLock);
    if (origin == STREAM_SEEK_CUR)
        base = m_streamPosition;
    if (move.QuadPart < 0 && ULONGLONG(-move.QuadPart) > base)
        return STG_E_INVALIDFUNCTION;  // before the start of the file
    m_streamPosition = base + ULONGLONG(move.QuadPart);
    if (position)
        position->QuadPart = m_streamPosition;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::SetSize(ULARGE_INTEGER size)
{
    const HRESULT hr = WithFile([&](TWriterFile& file) { return file.SetSize(size.QuadPart); });
    return FAILED(hr) ? WriteFailed(hr) : S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER* read,
                                                      ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    return STG_E_ACCESSDENIED;  // it would read this stream
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Commit(DWORD)
{
    const HRESULT hr = WithFile([](TWriterFile& file) { return file.Flush(); });
    return FAILED(hr) ? WriteFailed(hr) : S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Stat(STATSTG* stat, DWORD flags)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->grfMode = STGM_WRITE | STGM_SHARE_DENY_WRITE;
    HRESULT hr = WithFile([&](TWriterFile& file) {
        ULONGLONG size = 0;
        const HRESULT result = file.Size(size);
        stat->cbSize.QuadPart = size;
        return result;
    });
    if (FAILED(hr) || (flags & STATFLAG_NONAME))
        return hr;
    String name;
    {
        TMFAutoLock lock(m_writer.Lock());
        name = m_writer.FileName();
    }
    return GetWideStringCopy(name, &stat->pwcsName);
}

HRESULT STDMETHODCALLTYPE TFileWriterInputPin::Clone(IStream** stream)
{
    if (!stream)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    return E_NOTIMPL;  // one position in the file is all a writer needs
}
