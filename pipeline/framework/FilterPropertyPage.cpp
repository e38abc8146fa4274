#include "pipeline/framework/FilterPropertyPage.h"

#include <ocidl.h>
#include <olectl.h>

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

HRESULT ShowPropertyPages(HWND parent, IBaseFilter* filter)
{
    ComPtr<ISpecifyPropertyPages> specify;
    HRESULT hr = filter->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(specify.GetAddressOf()));
    if (FAILED(hr))
        return hr;
    CAUUID pages{};
    hr = specify->GetPages(&pages);
    if (FAILED(hr))
        return hr;
    FILTER_INFO info{};
    hr = filter->QueryFilterInfo(&info);
    if (SUCCEEDED(hr)) {
        IUnknown* object = filter;
        hr = ::OleCreatePropertyFrame(parent, 0, 0, info.achName, 1, &object, pages.cElems, pages.pElems, 0, 0,
                                      nullptr);
        if (info.pGraph)
            info.pGraph->Release();
    }
    ::CoTaskMemFree(pages.pElems);
    return hr;
}

HRESULT ShowCaptureDialog(HWND parent, IBaseFilter* filter, int dialog)
{
    ComPtr<IAMVfwCaptureDialogs> dialogs;
    HRESULT hr = filter->QueryInterface(IID_IAMVfwCaptureDialogs, reinterpret_cast<void**>(dialogs.GetAddressOf()));
    if (FAILED(hr))
        return hr;
    hr = dialogs->HasDialog(dialog);
    return FAILED(hr) ? hr : dialogs->ShowDialog(dialog, parent);
}

HRESULT ShowCompressDialog(HWND parent, IBaseFilter* filter, int query, int dialog)
{
    ComPtr<IAMVfwCompressDialogs> dialogs;
    HRESULT hr = filter->QueryInterface(IID_IAMVfwCompressDialogs, reinterpret_cast<void**>(dialogs.GetAddressOf()));
    if (FAILED(hr))
        return hr;
    hr = dialogs->ShowDialog(query, nullptr);
    return hr == S_OK ? dialogs->ShowDialog(dialog, parent) : hr;
}

}  // namespace

HRESULT ShowFilterPropertyPage(HWND parent, IBaseFilter* filter, int kind)
{
    if (!filter)
        return S_FALSE;
    switch (kind) {
    case fdkPropertyPages:
        return ShowPropertyPages(parent, filter);
    case fdkCaptureDisplay:
        return ShowCaptureDialog(parent, filter, VfwCaptureDialog_Display);
    case fdkCaptureFormat:
        return ShowCaptureDialog(parent, filter, VfwCaptureDialog_Format);
    case fdkCaptureSource:
        return ShowCaptureDialog(parent, filter, VfwCaptureDialog_Source);
    case fdkCompressConfig:
        return ShowCompressDialog(parent, filter, VfwCompressDialog_QueryConfig, VfwCompressDialog_Config);
    case fdkCompressAbout:
        return ShowCompressDialog(parent, filter, VfwCompressDialog_QueryAbout, VfwCompressDialog_About);
    default:
        return S_FALSE;
    }
}
