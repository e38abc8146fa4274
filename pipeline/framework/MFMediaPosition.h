#pragma once
// The counted base of the seeking objects a renderer hands out, with a dispatch interface that
// describes IMediaPosition.
#include <windows.h>
#include <oaidl.h>

#include "pipeline/framework/MFBaseDispatch.h"
#include "pipeline/framework/MFUnknown.h"

class TMFMediaPosition : public TMFUnknown, public TMFImplements<TMFMediaPosition, IDispatch> {
public:
    TMFMediaPosition(String name, IUnknown* owner);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    // The type information describes IMediaPosition, which this object does not implement, so no
    // member can be reached through it.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    TMFBaseDispatch m_dispatch;
};
