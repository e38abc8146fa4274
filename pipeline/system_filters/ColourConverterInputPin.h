#pragma once
// The converter's input: converts each sample into a buffer of the output and sends it on.
#include "pipeline/system_filters/RgbMediaTypes.h"
#include "pipeline/framework/MFBaseInputPin.h"

class TColourConverter;

class TColourConverterInputPin : public TMFBaseInputPin {
public:
    TColourConverterInputPin(TColourConverter& converter, TMFCritSec* lock);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    // The connection's format; valid while connected.
    TRgbFormat Format();

private:
    TColourConverter& m_converter;
};
