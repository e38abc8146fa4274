#pragma once
// The type-information half of IDispatch for the media-control interfaces, from the system's
// media-control type library.
#include <windows.h>
#include <oaidl.h>

#include <wrl/client.h>

class TMFBaseDispatch {
public:
    HRESULT GetTypeInfoCount(UINT* count);
    // Loads the type information once, for the interface of the first request; later requests get
    // that one whatever they name.
    HRESULT GetTypeInfo(REFIID iid, UINT index, LCID locale, ITypeInfo** typeInfo);
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids);

private:
    Microsoft::WRL::ComPtr<ITypeInfo> m_typeInfo;
};
