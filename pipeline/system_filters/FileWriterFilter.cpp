#include "pipeline/system_filters/FileWriterFilter.h"

#include "pipeline/system_filters/FileWriterInputPin.h"

#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <new>

TFileWriter::TFileWriter(IUnknown* owner)
    : TMFBaseFilter(L"File Writer", CLSID_FileWriter, std::make_unique<TMFCritSec>(), owner),
      m_input(std::make_unique<TFileWriterInputPin>(*this, &Lock()))
{
}

TFileWriter::~TFileWriter() = default;

TMFUnknown* TFileWriter::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TFileWriter(outer);
}

HRESULT STDMETHODCALLTYPE TFileWriter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IFileSinkFilter)
        return GetInterface(static_cast<IFileSinkFilter*>(this), object);
    if (iid == IID_IAMFilterMiscFlags)
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
    return TMFBaseFilter::NonDelegatingQueryInterface(iid, object);
}

TMFBasePin* TFileWriter::GetPin(int index)
{
    return index == 0 ? m_input.get() : nullptr;
}

HRESULT STDMETHODCALLTYPE TFileWriter::Stop()
{
    TMFAutoLock lock(Lock());
    m_endOfStream = false;
    return TMFBaseFilter::Stop();
}

HRESULT STDMETHODCALLTYPE TFileWriter::Run(REFERENCE_TIME start)
{
    TMFAutoLock lock(Lock());
    const HRESULT hr = TMFBaseFilter::Run(start);
    if (SUCCEEDED(hr) && m_endOfStream) {
        m_endOfStream = false;
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    }
    return hr;
}

void TFileWriter::EndOfStreamReached()
{
    TMFAutoLock lock(Lock());
    if (State() == State_Running)
        NotifyEvent(EC_COMPLETE, S_OK, 0);
    else
        m_endOfStream = true;  // paused: the graph completes when it runs
}

void TFileWriter::ClearEndOfStream()
{
    TMFAutoLock lock(Lock());
    m_endOfStream = false;
}

HRESULT STDMETHODCALLTYPE TFileWriter::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    if (!*name)
        return E_INVALIDARG;
    TMFAutoLock lock(Lock());
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;  // the recording would go on in another file
    try {
        m_fileName = name;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    FreeMediaType(m_fileType);
    if (type)
        CopyMediaType(&m_fileType, type);
    else
        InitMediaType(&m_fileType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TFileWriter::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    TMFAutoLock lock(Lock());
    if (m_fileName.empty())
        return E_FAIL;
    const HRESULT hr = GetWideStringCopy(m_fileName, name);
    if (FAILED(hr))
        return hr;
    if (type)
        CopyMediaType(type, &m_fileType);
    return S_OK;
}

ULONG STDMETHODCALLTYPE TFileWriter::GetMiscFlags()
{
    return AM_FILTER_MISC_FLAGS_IS_RENDERER;
}
