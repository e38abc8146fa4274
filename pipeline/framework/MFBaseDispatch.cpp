#include "pipeline/framework/MFBaseDispatch.h"

#include <oleauto.h>

namespace {

// The media-control type library (quartz's "control.tlb").
const GUID kMediaControlLibrary = {0x56A868B0, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

}  // namespace

HRESULT TMFBaseDispatch::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT TMFBaseDispatch::GetTypeInfo(REFIID iid, UINT index, LCID locale, ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return E_POINTER;
    *typeInfo = nullptr;
    if (index != 0)
        return TYPE_E_ELEMENTNOTFOUND;
    if (!m_typeInfo) {
        Microsoft::WRL::ComPtr<ITypeLib> library;
        HRESULT hr = ::LoadRegTypeLib(kMediaControlLibrary, 1, 0, locale, library.GetAddressOf());
        if (FAILED(hr)) {
            hr = ::LoadTypeLib(L"control.tlb", library.ReleaseAndGetAddressOf());
            if (FAILED(hr))
                return hr;
        }
        hr = library->GetTypeInfoOfGuid(iid, m_typeInfo.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            return hr;
    }
    *typeInfo = Microsoft::WRL::ComPtr<ITypeInfo>(m_typeInfo).Detach();
    return S_OK;
}

HRESULT TMFBaseDispatch::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids)
{
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
    const HRESULT hr = GetTypeInfo(iid, 0, locale, typeInfo.GetAddressOf());
    if (FAILED(hr))
        return hr;
    return typeInfo->GetIDsOfNames(names, count, ids);
}
