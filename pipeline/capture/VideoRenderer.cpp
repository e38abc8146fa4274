#include "pipeline/capture/VideoRenderer.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include "pipeline/framework/MFRendererInputPin.h"

TVideoRenderer::TVideoRenderer(String /*name*/, HRESULT* result, IUnknown* outer)
    : TMFBaseVideoRenderer(CLSID_VCRVideoRenderer, L"Tamrik Video Renderer", outer, result),
      m_form(std::make_unique<TfrmRenderer>())
{
}

TVideoRenderer::~TVideoRenderer() = default;

HRESULT STDMETHODCALLTYPE TVideoRenderer::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IVideoWindow || iid == IID_IDispatch)
        return GetInterface(static_cast<IVideoWindow*>(this), object);
    if (iid == IID_IBasicVideo || iid == IID_IBasicVideo2)
        return GetInterface(static_cast<IBasicVideo2*>(this), object);
    if (iid == IID_IAMFilterMiscFlags)
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
    return TMFBaseVideoRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT TVideoRenderer::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    if (type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 &&
        type->formattype == FORMAT_VideoInfo)
        return S_OK;
    return E_INVALIDARG;
}

HRESULT TVideoRenderer::SetMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    if (!type->pbFormat || type->cbFormat < sizeof(VIDEOINFOHEADER))
        return E_UNEXPECTED;
    m_format = *reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
    m_form->SetFormat(m_format);
    return S_OK;
}

HRESULT TVideoRenderer::DoRenderSample(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    m_form->PaintSample(sample);
    return S_OK;
}

void TVideoRenderer::OnReceiveFirstSample(IMediaSample* sample)
{
    DoRenderSample(sample);
}

HRESULT TVideoRenderer::Active()
{
    if (m_autoShow)
        ::ShowWindow(Window(), SW_SHOWNA);
    return TMFBaseVideoRenderer::Active();
}

ULONG STDMETHODCALLTYPE TVideoRenderer::GetMiscFlags()
{
    return AM_FILTER_MISC_FLAGS_IS_RENDERER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetTypeInfoCount(UINT* count)
{
    return m_dispatch.GetTypeInfoCount(count);
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo)
{
    return m_dispatch.GetTypeInfo(IID_IVideoWindow, index, locale, typeInfo);
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* names, UINT count, LCID locale,
                                                        DISPID* ids)
{
    return m_dispatch.GetIDsOfNames(IID_IVideoWindow, names, count, locale, ids);
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
    const HRESULT hr = GetTypeInfo(0, locale, &typeInfo);
    if (FAILED(hr))
        return hr;
    return typeInfo->Invoke(static_cast<IVideoWindow*>(this), id, flags, params, result, exception, argError);
}

HRESULT TVideoRenderer::CheckConnected()
{
    TMFRendererInputPin* pin = InputPin();
    return pin && pin->IsConnected() ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT TVideoRenderer::NotImplemented()
{
    const HRESULT hr = CheckConnected();
    return FAILED(hr) ? hr : E_NOTIMPL;
}
