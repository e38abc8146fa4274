#pragma once
// The encoder's two inputs: the RGB video of the capture (through the tee) and the sound of an audio
// input. Each passes its samples, with their times, to the filter's session.
#include "pipeline/encoder/EncoderParams.h"
#include "pipeline/framework/MFBaseInputPin.h"

class TEncoderFilter;

enum class TEncoderStream { Video, Audio };

class TEncoderInputPin : public TMFBaseInputPin {
public:
    TEncoderInputPin(TEncoderFilter& encoder, TMFCritSec* lock, HRESULT* result, TEncoderStream stream);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT Active() override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;

    // The connection's format; valid while connected.
    TVideoInput VideoInput();
    TAudioInput AudioInput();

private:
    TEncoderFilter& m_encoder;
    TEncoderStream m_stream;
    REFERENCE_TIME m_nextStart = 0;  // for video samples that come without times
};
