#include "pipeline/encoder/EncoderInputPin.h"

#include "pipeline/encoder/EncoderFilter.h"
#include "pipeline/encoder/EncoderMediaTypes.h"

#include <vfwmsgs.h>

namespace {

constexpr REFERENCE_TIME kDefaultFrameDuration = 1'000'000;  // 100 ms, the recorder's rate

}  // namespace

TEncoderInputPin::TEncoderInputPin(TEncoderFilter& encoder, TMFCritSec* lock, HRESULT* result, TEncoderStream stream)
    : TMFBaseInputPin(stream == TEncoderStream::Video ? L"Encoder Video Input" : L"Encoder Audio Input", &encoder,
                      lock, result, stream == TEncoderStream::Video ? L"Video" : L"Audio"),
      m_encoder(encoder), m_stream(stream)
{
}

HRESULT TEncoderInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TVideoInput video;
    TAudioInput audio;
    const bool accepted = m_stream == TEncoderStream::Video ? VideoInputFromMediaType(*type, video)
                                                            : AudioInputFromMediaType(*type, audio);
    return accepted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TEncoderInputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFBaseInputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr) && m_stream == TEncoderStream::Video)
        m_encoder.PrepareVideo();
    return hr;
}

TVideoInput TEncoderInputPin::VideoInput()
{
    TVideoInput input;
    VideoInputFromMediaType(*CurrentMediaType(), input);
    return input;
}

TAudioInput TEncoderInputPin::AudioInput()
{
    TAudioInput input;
    AudioInputFromMediaType(*CurrentMediaType(), input);
    return input;
}

HRESULT TEncoderInputPin::Active()
{
    m_nextStart = 0;
    return TMFBaseInputPin::Active();
}

HRESULT STDMETHODCALLTYPE TEncoderInputPin::Receive(IMediaSample* sample)
{
    HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    const AM_SAMPLE2_PROPERTIES& props = *SampleProps();
    // A preroll sample readies the graph (a source sends one to complete a renderer's pause) and comes
    // before the stream proper: it is not part of the file.
    if (props.dwSampleFlags & AM_SAMPLE_PREROLL)
        return S_OK;
    if (!props.pbBuffer || props.lActual < 0)
        return E_POINTER;
    const bool timed = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
    REFERENCE_TIME start = timed ? props.tStart : -1;
    REFERENCE_TIME stop = timed && (props.dwSampleFlags & AM_SAMPLE_STOPVALID) ? props.tStop : -1;
    if (m_stream == TEncoderStream::Audio)
        return m_encoder.WriteAudio(props.pbBuffer, size_t(props.lActual), start);

    if (!timed) {  // an untimed frame follows the one before it
        const REFERENCE_TIME duration = VideoInput().FrameDuration;
        start = m_nextStart;
        stop = start + (duration > 0 ? duration : kDefaultFrameDuration);
    }
    m_nextStart = stop > start ? stop : start + kDefaultFrameDuration;
    return m_encoder.WriteVideo(props.pbBuffer, size_t(props.lActual), start, stop);
}

HRESULT STDMETHODCALLTYPE TEncoderInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    return m_encoder.EndOfInput(m_stream);
}
