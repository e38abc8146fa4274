#pragma once
// The renderer's input pin: every pin event goes on to the renderer.
#include <windows.h>

#include "pipeline/framework/MFBaseInputPin.h"

class TMFBaseRenderer;

class TMFRendererInputPin : public TMFBaseInputPin {
public:
    TMFRendererInputPin(TMFBaseRenderer* renderer, HRESULT* result, String pinName);

    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT Active() override;
    HRESULT Inactive() override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT SetMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT BreakConnect() override;
    HRESULT CompleteConnect(IPin* receivePin) override;

    // The input pin's own checks of a received sample, before the renderer's.
    HRESULT ReceiveBase(IMediaSample* sample) { return TMFBaseInputPin::Receive(sample); }

private:
    TMFBaseRenderer* m_renderer;
};
