#include "pipeline/framework/MFMediaPosition.h"

#include <control.h>

#include <utility>

TMFMediaPosition::TMFMediaPosition(String name, IUnknown* owner) : TMFUnknown(std::move(name), owner) {}

HRESULT STDMETHODCALLTYPE TMFMediaPosition::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IDispatch)
        return GetInterface(static_cast<IDispatch*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TMFMediaPosition::GetTypeInfoCount(UINT* count)
{
    return m_dispatch.GetTypeInfoCount(count);
}

HRESULT STDMETHODCALLTYPE TMFMediaPosition::GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo)
{
    return m_dispatch.GetTypeInfo(IID_IMediaPosition, index, locale, typeInfo);
}

HRESULT STDMETHODCALLTYPE TMFMediaPosition::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                                          DISPID* ids)
{
    return m_dispatch.GetIDsOfNames(IID_IMediaPosition, names, count, locale, ids);
}

HRESULT STDMETHODCALLTYPE TMFMediaPosition::Invoke(DISPID, REFIID iid, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                                   UINT*)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return DISP_E_MEMBERNOTFOUND;
}
