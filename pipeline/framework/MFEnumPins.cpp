#include "pipeline/framework/MFEnumPins.h"

#include <vfwmsgs.h>

#include <algorithm>

#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFBasePin.h"

TMFEnumPins::TMFEnumPins(TMFBaseFilter* filter, const TMFEnumPins* source)
    : TMFUnknown(L"Enum Pins", nullptr), m_filter(filter)
{
    m_filter->DelegatingAddRef();
    if (source) {
        m_position = source->m_position;
        m_pinCount = source->m_pinCount;
        m_version = source->m_version;
        m_pinCache = source->m_pinCache;
    } else {
        m_version = m_filter->GetPinVersion();
        m_pinCount = m_filter->GetPinCount();
    }
}

TMFEnumPins::~TMFEnumPins()
{
    m_filter->DelegatingRelease();
}

HRESULT STDMETHODCALLTYPE TMFEnumPins::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IEnumPins)
        return GetInterface(static_cast<IEnumPins*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

bool TMFEnumPins::AreWeOutOfSync() const
{
    return m_filter->GetPinVersion() != m_version;
}

void TMFEnumPins::Refresh()
{
    m_version = m_filter->GetPinVersion();
    m_pinCount = m_filter->GetPinCount();
    m_position = 0;
}

HRESULT STDMETHODCALLTYPE TMFEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    if (!pins)
        return E_POINTER;
    if (count > 1 && !fetched)
        return E_INVALIDARG;
    if (AreWeOutOfSync())
        Refresh();  // the cache stays: pins already returned are skipped below
    ULONG wanted = std::min<ULONG>(count, static_cast<ULONG>(std::max(0, m_pinCount - m_position)));
    if (wanted == 0)
        return S_FALSE;
    ULONG stored = 0;
    try {
        // Skipping cached pins uses up positions, not the count: stop at the end of the pin set.
        while (wanted > 0 && m_position < m_pinCount) {
            TMFBasePin* pin = m_filter->GetPin(m_position++);
            if (!pin) {
                if (fetched)
                    *fetched = stored;
                return VFW_E_ENUM_OUT_OF_SYNC;
            }
            if (std::find(m_pinCache.begin(), m_pinCache.end(), pin) != m_pinCache.end())
                continue;
            m_pinCache.push_back(pin);
            pins[stored] = pin->Pin();
            pins[stored]->AddRef();
            ++stored;
            --wanted;
        }
    } catch (...) {
        // Out of memory for the cache: report what was stored.
    }
    if (fetched)
        *fetched = stored;
    return stored == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TMFEnumPins::Skip(ULONG count)
{
    if (AreWeOutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    if (count > static_cast<ULONG>(std::max(0, m_pinCount - m_position)))
        return S_FALSE;
    m_position += static_cast<int>(count);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFEnumPins::Reset()
{
    Refresh();
    m_pinCache.clear();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFEnumPins::Clone(IEnumPins** clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    if (AreWeOutOfSync())
        return VFW_E_ENUM_OUT_OF_SYNC;
    TMFEnumPins* copy = nullptr;
    try {
        copy = new TMFEnumPins(m_filter, this);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return copy->NonDelegatingQueryInterface(IID_IEnumPins, reinterpret_cast<void**>(clone));
}
