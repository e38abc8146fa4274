#include "pipeline/framework/MFUnknown.h"

#include <utility>

TMFUnknown::TMFUnknown(String name, IUnknown* owner) : TMFBaseObject(std::move(name)), m_owner(owner) {}

HRESULT STDMETHODCALLTYPE TMFUnknown::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown)
        return GetInterface(NonDelegatingUnknown(), object);
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TMFUnknown::NonDelegatingAddRef()
{
    return static_cast<ULONG>(++m_refCount);
}

ULONG STDMETHODCALLTYPE TMFUnknown::NonDelegatingRelease()
{
    const LONG count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT TMFUnknown::DelegatingQueryInterface(REFIID iid, void** object)
{
    return m_owner ? m_owner->QueryInterface(iid, object) : NonDelegatingQueryInterface(iid, object);
}

ULONG TMFUnknown::DelegatingAddRef()
{
    return m_owner ? m_owner->AddRef() : NonDelegatingAddRef();
}

ULONG TMFUnknown::DelegatingRelease()
{
    return m_owner ? m_owner->Release() : NonDelegatingRelease();
}

IUnknown* TMFUnknown::GetOwner() const
{
    if (m_owner)
        m_owner->AddRef();
    return m_owner;
}

HRESULT TMFUnknown::GetInterface(IUnknown* iface, void** object)
{
    if (!object)
        return E_POINTER;
    *object = iface;
    iface->AddRef();
    return S_OK;
}
