#include "pipeline/framework/MFBaseFilter.h"

#include <evcode.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <utility>

#include "pipeline/framework/MFBasePin.h"
#include "pipeline/framework/MFEnumPins.h"
#include "pipeline/framework/MFFilterRegistration.h"

TMFBaseFilter::TMFBaseFilter(String name, const CLSID& clsid, std::unique_ptr<TMFCritSec> lock, IUnknown* owner)
    : TMFUnknown(std::move(name), owner), m_clsid(clsid), m_lock(std::move(lock))
{
}

TMFBaseFilter::~TMFBaseFilter() = default;

HRESULT STDMETHODCALLTYPE TMFBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IBaseFilter || iid == IID_IMediaFilter || iid == IID_IPersist)
        return GetInterface(static_cast<IBaseFilter*>(this), object);
    if (iid == IID_IAMovieSetup)
        return GetInterface(static_cast<IAMovieSetup*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::Stop()
{
    TMFAutoLock lock(*m_lock);
    HRESULT result = S_OK;
    if (m_state != State_Stopped) {
        for (int i = 0, count = GetPinCount(); i < count; ++i) {
            TMFBasePin* pin = GetPin(i);
            if (!pin || !pin->IsConnected())
                continue;
            const HRESULT hr = pin->Inactive();
            if (FAILED(hr) && SUCCEEDED(result))
                result = hr;
        }
    }
    m_state = State_Stopped;
    return result;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::Pause()
{
    TMFAutoLock lock(*m_lock);
    if (m_state == State_Stopped) {
        for (int i = 0, count = GetPinCount(); i < count; ++i) {
            TMFBasePin* pin = GetPin(i);
            if (!pin || !pin->IsConnected())
                continue;
            const HRESULT hr = pin->Active();
            if (FAILED(hr))
                return hr;
        }
    }
    m_state = State_Paused;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::Run(REFERENCE_TIME start)
{
    TMFAutoLock lock(*m_lock);
    m_startTime = start;
    if (m_state == State_Stopped) {
        const HRESULT hr = Pause();  // the descendant's Pause: a renderer's waits for its first sample
        if (FAILED(hr))
            return hr;
    }
    if (m_state != State_Running) {
        for (int i = 0, count = GetPinCount(); i < count; ++i) {
            TMFBasePin* pin = GetPin(i);
            if (!pin || !pin->IsConnected())
                continue;
            const HRESULT hr = pin->Run(start);
            if (FAILED(hr))
                return hr;
        }
    }
    m_state = State_Running;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    *state = m_state;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::SetSyncSource(IReferenceClock* clock)
{
    TMFAutoLock lock(*m_lock);
    m_clock = clock;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::GetSyncSource(IReferenceClock** clock)
{
    if (!clock)
        return E_POINTER;
    *clock = nullptr;
    TMFAutoLock lock(*m_lock);
    *clock = Microsoft::WRL::ComPtr<IReferenceClock>(m_clock).Detach();
    return S_OK;
}

HRESULT TMFBaseFilter::StreamTime(REFERENCE_TIME& time)
{
    if (!m_clock)
        return VFW_E_NO_CLOCK;
    const HRESULT hr = m_clock->GetTime(&time);
    if (FAILED(hr))
        return hr;
    time -= m_startTime;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::EnumPins(IEnumPins** pins)
{
    if (!pins)
        return E_POINTER;
    *pins = nullptr;
    auto* enumerator = new (std::nothrow) TMFEnumPins(this, nullptr);
    if (!enumerator)
        return E_OUTOFMEMORY;
    return enumerator->NonDelegatingQueryInterface(IID_IEnumPins, reinterpret_cast<void**>(pins));
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::FindPin(LPCWSTR id, IPin** pin)
{
    if (!pin)
        return E_POINTER;
    *pin = nullptr;
    if (!id)
        return E_POINTER;
    TMFAutoLock lock(*m_lock);
    for (int i = 0, count = GetPinCount(); i < count; ++i) {
        TMFBasePin* candidate = GetPin(i);
        if (candidate && candidate->PinName() == id) {
            *pin = candidate->Pin();
            (*pin)->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::QueryFilterInfo(FILTER_INFO* info)
{
    if (!info)
        return E_POINTER;
    const size_t length = std::min(m_filterName.size(), std::size(info->achName) - 1);
    std::copy_n(m_filterName.c_str(), length, info->achName);
    info->achName[length] = L'\0';
    info->pGraph = m_graph;
    if (m_graph)
        m_graph->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name)
{
    TMFAutoLock lock(*m_lock);
    m_graph = graph;
    m_sink = nullptr;
    if (graph) {
        IMediaEventSink* sink = nullptr;
        if (SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink))) && sink) {
            m_sink = sink;
            sink->Release();  // the graph outlives its membership; a reference would make a cycle
        }
    }
    try {
        m_filterName = name ? name : L"";
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::Register()
{
    return RegisterFilterServer(m_clsid, true);
}

HRESULT STDMETHODCALLTYPE TMFBaseFilter::Unregister()
{
    return RegisterFilterServer(m_clsid, false);
}

HRESULT TMFBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2)
{
    IMediaEventSink* sink = m_sink;
    if (!sink)
        return E_NOTIMPL;
    if (code != EC_COMPLETE)
        return sink->Notify(code, param1, param2);
    // The graph takes its own reference on the filter it is told about; ours goes after the call.
    Microsoft::WRL::ComPtr<IBaseFilter> self;
    DelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(self.GetAddressOf()));
    return sink->Notify(code, param1, reinterpret_cast<LONG_PTR>(self.Get()));
}

bool TMFBaseFilter::IsActive()
{
    TMFAutoLock lock(*m_lock);
    return m_state != State_Stopped;
}

LONG TMFBaseFilter::GetPinVersion()
{
    return m_pinVersion;
}
