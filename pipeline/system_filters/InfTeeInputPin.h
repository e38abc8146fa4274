#pragma once
// The tee's input: takes any type and hands everything it gets to the filter's outputs.
#include "pipeline/framework/MFBaseInputPin.h"

class TInfTeeFilter;

class TInfTeeInputPin : public TMFBaseInputPin {
public:
    TInfTeeInputPin(TInfTeeFilter& tee, TMFCritSec* lock);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    // The size of the samples it receives, for the outputs' buffers.
    long SampleSize();

private:
    TInfTeeFilter& m_tee;
};
