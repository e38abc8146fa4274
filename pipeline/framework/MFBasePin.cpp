#include "pipeline/framework/MFBasePin.h"

#include <vfwmsgs.h>

#include <algorithm>
#include <utility>

#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFEnumMediaTypes.h"

namespace {

// Refusals that say "not this type" rather than something worth reporting.
bool IsPlainRefusal(HRESULT hr)
{
    return hr == E_FAIL || hr == E_INVALIDARG || hr == VFW_E_TYPE_NOT_ACCEPTED;
}

}  // namespace

TMFBasePin::TMFBasePin(String objectName, TMFBaseFilter* filter, TMFCritSec* lock, HRESULT*, String pinName,
                       PIN_DIRECTION direction)
    : TMFUnknown(std::move(objectName), nullptr),
      m_pinName(std::move(pinName)),
      m_direction(direction),
      m_lock(lock),
      m_filter(filter)
{
}

TMFBasePin::~TMFBasePin()
{
    m_connected.Reset();
    m_qualitySink.Reset();
    FreeMediaType(m_mediaType);
}

HRESULT STDMETHODCALLTYPE TMFBasePin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IPin)
        return GetInterface(static_cast<IPin*>(this), object);
    if (iid == IID_IQualityControl)
        return GetInterface(static_cast<IQualityControl*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE TMFBasePin::NonDelegatingAddRef()
{
    return m_filter->DelegatingAddRef();
}

ULONG STDMETHODCALLTYPE TMFBasePin::NonDelegatingRelease()
{
    return m_filter->DelegatingRelease();
}

bool TMFBasePin::IsStopped() const
{
    return m_filter->IsStopped();
}

HRESULT STDMETHODCALLTYPE TMFBasePin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type)
{
    if (!receivePin)
        return E_POINTER;
    TMFAutoLock lock(*m_lock);
    HRESULT hr = CanConnect();
    if (FAILED(hr))
        return hr;
    hr = AgreeMediaType(receivePin, type);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT TMFBasePin::CanConnect() const
{
    if (m_connected)
        return VFW_E_ALREADY_CONNECTED;
    if (!IsStopped() && !m_canReconnectWhenActive)
        return VFW_E_NOT_STOPPED;
    return S_OK;
}

HRESULT TMFBasePin::AgreeMediaType(IPin* receivePin, const AM_MEDIA_TYPE* type)
{
    if (type && !MediaTypeIsPartial(type))
        return AttemptConnection(receivePin, type);
    HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
    for (int pass = 0; pass < 2; ++pass) {
        Microsoft::WRL::ComPtr<IEnumMediaTypes> enumerator;
        const bool ours = pass == (m_tryMyTypesFirst ? 0 : 1);
        const HRESULT got = ours ? EnumMediaTypes(enumerator.GetAddressOf())
                                 : receivePin->EnumMediaTypes(enumerator.GetAddressOf());
        if (FAILED(got) || !enumerator)
            continue;
        const HRESULT hr = TryMediaTypes(receivePin, type, enumerator.Get());
        if (SUCCEEDED(hr))
            return S_OK;
        if (!IsPlainRefusal(hr))
            failure = hr;
    }
    return failure;
}

HRESULT TMFBasePin::TryMediaTypes(IPin* receivePin, const AM_MEDIA_TYPE* type, IEnumMediaTypes* enumerator)
{
    HRESULT hr = enumerator->Reset();
    if (FAILED(hr))
        return hr;
    HRESULT kept = S_OK;
    for (;;) {
        AM_MEDIA_TYPE* fetched = nullptr;
        ULONG count = 0;
        if (enumerator->Next(1, &fetched, &count) != S_OK || count != 1 || !fetched)
            return kept == S_OK ? VFW_E_NO_ACCEPTABLE_TYPES : kept;
        TOwnedMediaType owned(fetched);
        HRESULT r = VFW_E_NO_ACCEPTABLE_TYPES;
        if (!type || MediaTypeMatchesPartial(fetched, type)) {
            r = AttemptConnection(receivePin, fetched);
            if (FAILED(r) && kept == S_OK && !IsPlainRefusal(r))
                kept = r;
        }
        if (r == S_OK)
            return S_OK;
    }
}

HRESULT TMFBasePin::AttemptConnection(IPin* receivePin, const AM_MEDIA_TYPE* type)
{
    HRESULT hr = CheckConnect(receivePin);
    if (FAILED(hr)) {
        BreakConnect();  // undo what CheckConnect took (an output pin's IMemInputPin)
        return hr;
    }
    hr = CheckMediaType(type);
    if (hr != S_OK) {
        if (SUCCEEDED(hr) || IsPlainRefusal(hr))
            hr = VFW_E_TYPE_NOT_ACCEPTED;
        BreakConnect();
        m_connected.Reset();
        return hr;
    }
    m_connected = receivePin;
    hr = SetMediaType(type);
    if (SUCCEEDED(hr)) {
        hr = receivePin->ReceiveConnection(Pin(), type);
        if (SUCCEEDED(hr)) {
            hr = CompleteConnect(receivePin);
            if (SUCCEEDED(hr))
                return hr;
            receivePin->Disconnect();
        }
    }
    BreakConnect();
    m_connected.Reset();
    return hr;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type)
{
    if (!connector || !type)
        return E_POINTER;
    TMFAutoLock lock(*m_lock);
    HRESULT hr = CanConnect();
    if (FAILED(hr))
        return hr;
    hr = CheckConnect(connector);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    hr = CheckMediaType(type);
    if (hr != S_OK) {
        BreakConnect();
        return SUCCEEDED(hr) || IsPlainRefusal(hr) ? VFW_E_TYPE_NOT_ACCEPTED : hr;
    }
    m_connected = connector;
    hr = SetMediaType(type);
    if (SUCCEEDED(hr))
        hr = CompleteConnect(connector);
    if (FAILED(hr)) {
        BreakConnect();
        m_connected.Reset();
        return hr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::Disconnect()
{
    TMFAutoLock lock(*m_lock);
    if (!IsStopped())
        return VFW_E_NOT_STOPPED;
    return DisconnectInternal();
}

HRESULT TMFBasePin::DisconnectInternal()
{
    if (!m_connected)
        return S_FALSE;
    const HRESULT hr = BreakConnect();
    if (FAILED(hr))
        return hr;
    m_connected.Reset();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::ConnectedTo(IPin** pin)
{
    if (!pin)
        return E_POINTER;
    Microsoft::WRL::ComPtr<IPin> peer = m_connected;
    *pin = peer.Detach();
    return *pin ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TMFAutoLock lock(*m_lock);
    if (m_connected) {
        CopyMediaType(type, &m_mediaType);
        return S_OK;
    }
    InitMediaType(type);
    return VFW_E_NOT_CONNECTED;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::QueryPinInfo(PIN_INFO* info)
{
    if (!info)
        return E_POINTER;
    info->pFilter = m_filter->BaseFilter();
    info->pFilter->AddRef();
    info->dir = m_direction;
    const size_t length = std::min(m_pinName.size(), std::size(info->achName) - 1);
    std::copy_n(m_pinName.c_str(), length, info->achName);
    info->achName[length] = L'\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::QueryDirection(PIN_DIRECTION* direction)
{
    if (!direction)
        return E_POINTER;
    *direction = m_direction;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::QueryId(LPWSTR* id)
{
    return GetWideStringCopy(m_pinName, id);
}

HRESULT STDMETHODCALLTYPE TMFBasePin::QueryAccept(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    const HRESULT hr = CheckMediaType(type);
    return FAILED(hr) ? S_FALSE : hr;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::EnumMediaTypes(IEnumMediaTypes** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    auto* created = new (std::nothrow) TMFEnumMediaTypes(this, nullptr);
    if (!created)
        return E_OUTOFMEMORY;
    return created->NonDelegatingQueryInterface(IID_IEnumMediaTypes, reinterpret_cast<void**>(enumerator));
}

HRESULT STDMETHODCALLTYPE TMFBasePin::QueryInternalConnections(IPin**, ULONG*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::EndOfStream()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate)
{
    m_segmentStart = start;
    m_segmentStop = stop;
    m_segmentRate = rate;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::Notify(IBaseFilter*, Quality)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TMFBasePin::SetSink(IQualityControl* sink)
{
    TMFAutoLock lock(*m_lock);
    m_qualitySink = sink;
    return S_OK;
}

LONG TMFBasePin::GetMediaTypeVersion()
{
    return m_typeVersion;
}

HRESULT TMFBasePin::Active()
{
    return S_OK;
}

HRESULT TMFBasePin::Inactive()
{
    m_runTimeError = false;
    return S_OK;
}

HRESULT TMFBasePin::Run(REFERENCE_TIME)
{
    return S_OK;
}

HRESULT TMFBasePin::SetMediaType(const AM_MEDIA_TYPE* type)
{
    FreeMediaType(m_mediaType);
    CopyMediaType(&m_mediaType, type);
    return S_OK;
}

HRESULT TMFBasePin::CheckConnect(IPin* peer)
{
    PIN_DIRECTION peerDirection;
    const HRESULT hr = peer->QueryDirection(&peerDirection);
    if (FAILED(hr))
        return hr;
    return peerDirection == m_direction ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT TMFBasePin::BreakConnect()
{
    return S_OK;
}

HRESULT TMFBasePin::CompleteConnect(IPin*)
{
    return S_OK;
}

HRESULT TMFBasePin::GetMediaType(int, AM_MEDIA_TYPE*)
{
    return E_UNEXPECTED;
}
