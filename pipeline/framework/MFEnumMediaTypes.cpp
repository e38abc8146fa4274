#include "pipeline/framework/MFEnumMediaTypes.h"

#include <vfwmsgs.h>

#include "pipeline/framework/MFBasePin.h"
#include "pipeline/framework/MFMediaType.h"

TMFEnumMediaTypes::TMFEnumMediaTypes(TMFBasePin* pin, const TMFEnumMediaTypes* source)
    : TMFUnknown(L"Enum Media Types", nullptr), m_pin(pin)
{
    m_pin->NonDelegatingAddRef();
    if (source) {
        m_position = source->m_position;
        m_version = source->m_version;
    } else {
        m_version = m_pin->GetMediaTypeVersion();
    }
}

TMFEnumMediaTypes::~TMFEnumMediaTypes()
{
    m_pin->NonDelegatingRelease();
}

HRESULT STDMETHODCALLTYPE TMFEnumMediaTypes::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IEnumMediaTypes)
        return GetInterface(static_cast<IEnumMediaTypes*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

bool TMFEnumMediaTypes::AreWeOutOfSync() const
{
    return m_pin->GetMediaTypeVersion() != m_version;
}

HRESULT STDMETHODCALLTYPE TMFEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched)
{
    if (AreWeOutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    if (fetched)
        *fetched = 0;
    if (!types)
        return E_POINTER;
    if (count > 1 && !fetched)
        return E_INVALIDARG;
    ULONG stored = 0;
    while (stored < count) {
        TMFMediaType scratch;
        if (m_pin->GetMediaType(m_position++, &scratch) != S_OK)
            break;
        auto* record = static_cast<AM_MEDIA_TYPE*>(::CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
        if (!record)
            break;
        // The record takes over the scratch's format block and pUnk.
        *record = scratch;
        scratch.cbFormat = 0;
        scratch.pbFormat = nullptr;
        scratch.pUnk = nullptr;
        types[stored++] = record;
    }
    if (fetched)
        *fetched = stored;
    return stored == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TMFEnumMediaTypes::Skip(ULONG count)
{
    if (count == 0)
        return S_OK;
    if (AreWeOutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    m_position += static_cast<int>(count);
    TMFMediaType scratch;
    return m_pin->GetMediaType(m_position - 1, &scratch) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TMFEnumMediaTypes::Reset()
{
    m_position = 0;
    m_version = m_pin->GetMediaTypeVersion();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFEnumMediaTypes::Clone(IEnumMediaTypes** clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    if (AreWeOutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    auto* copy = new (std::nothrow) TMFEnumMediaTypes(m_pin, this);
    if (!copy)
        return E_OUTOFMEMORY;
    return copy->NonDelegatingQueryInterface(IID_IEnumMediaTypes, reinterpret_cast<void**>(clone));
}
