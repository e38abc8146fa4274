#include "pipeline/framework/MFRendererInputPin.h"

#include <evcode.h>

#include <utility>

#include "pipeline/framework/MFBaseRenderer.h"

TMFRendererInputPin::TMFRendererInputPin(TMFBaseRenderer* renderer, HRESULT* result, String pinName)
    : TMFBaseInputPin(L"Renderer pin", renderer, &renderer->InterfaceLock(), result, std::move(pinName)),
      m_renderer(renderer)
{
}

HRESULT STDMETHODCALLTYPE TMFRendererInputPin::QueryId(LPWSTR* id)
{
    return GetWideStringCopy(L"In", id);
}

HRESULT STDMETHODCALLTYPE TMFRendererInputPin::EndOfStream()
{
    TMFAutoLock interfaceLock(m_renderer->InterfaceLock());
    TMFAutoLock rendererLock(m_renderer->RendererLock());
    HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    hr = m_renderer->RendererEndOfStream();
    return SUCCEEDED(hr) ? TMFBaseInputPin::EndOfStream() : hr;
}

HRESULT STDMETHODCALLTYPE TMFRendererInputPin::BeginFlush()
{
    TMFAutoLock interfaceLock(m_renderer->InterfaceLock());
    {
        TMFAutoLock rendererLock(m_renderer->RendererLock());
        TMFBaseInputPin::BeginFlush();
        m_renderer->RendererBeginFlush();
    }
    return m_renderer->ResetEndOfStream();
}

HRESULT STDMETHODCALLTYPE TMFRendererInputPin::EndFlush()
{
    TMFAutoLock interfaceLock(m_renderer->InterfaceLock());
    TMFAutoLock rendererLock(m_renderer->RendererLock());
    const HRESULT hr = m_renderer->RendererEndFlush();
    return SUCCEEDED(hr) ? TMFBaseInputPin::EndFlush() : hr;
}

HRESULT STDMETHODCALLTYPE TMFRendererInputPin::Receive(IMediaSample* sample)
{
    const HRESULT hr = m_renderer->RendererReceive(sample);
    if (FAILED(hr)) {
        TMFAutoLock interfaceLock(m_renderer->InterfaceLock());
        if (!IsStopped() && !Flushing() && !RunTimeError()) {
            m_renderer->NotifyEvent(EC_ERRORABORT, hr, 0);
            {
                TMFAutoLock rendererLock(m_renderer->RendererLock());
                if (m_renderer->IsStreaming() && !m_renderer->IsEndOfStreamDelivered())
                    m_renderer->NotifyEndOfStream();
            }
            SetRunTimeError(true);
        }
    }
    return hr;
}

HRESULT TMFRendererInputPin::Active()
{
    return m_renderer->Active();
}

HRESULT TMFRendererInputPin::Inactive()
{
    SetRunTimeError(false);
    return m_renderer->Inactive();
}

HRESULT TMFRendererInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    return m_renderer->CheckMediaType(type);
}

HRESULT TMFRendererInputPin::SetMediaType(const AM_MEDIA_TYPE* type)
{
    const HRESULT hr = TMFBaseInputPin::SetMediaType(type);
    return FAILED(hr) ? hr : m_renderer->SetMediaType(type);
}

HRESULT TMFRendererInputPin::BreakConnect()
{
    const HRESULT hr = m_renderer->RendererBreakConnect();
    return FAILED(hr) ? hr : TMFBaseInputPin::BreakConnect();
}

HRESULT TMFRendererInputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = m_renderer->RendererCompleteConnect(receivePin);
    return FAILED(hr) ? hr : TMFBaseInputPin::CompleteConnect(receivePin);
}
