#pragma once
// The AVI multiplexer's pins: inputs that take one stream each and the output to a file writer whose
// input offers IStream.
#include "pipeline/system_filters/AviStreamInfo.h"
#include "pipeline/framework/MFBaseInputPin.h"
#include "pipeline/framework/MFBaseOutputPin.h"

class TAviMuxFilter;

class TAviMuxInputPin : public TMFBaseInputPin {
public:
    TAviMuxInputPin(TAviMuxFilter& mux, TMFCritSec* lock, String name);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;

    // The stream's number in the file and what it holds, given when the file starts.
    void StartStream(size_t index, const TAviStreamInfo& info);

private:
    // PCM silence for the time from the end of the sound before (or the stream's start) to `start`, when
    // the input left a gap.
    HRESULT FillGapBefore(REFERENCE_TIME start);
    // Video: an empty chunk (a dropped frame, which players show as the picture before) for each frame from
    // the end of the picture before to `start`, when the source dropped the frames between: an AVI's
    // frames have no times but their place.
    HRESULT FillPictureGapBefore(REFERENCE_TIME start);

    TAviMuxFilter& m_mux;
    size_t m_streamIndex = 0;
    // Where a sample without times goes: after the one before it.
    REFERENCE_TIME m_nextTime = 0;
    bool m_started = false;  // a chunk has been stored
    bool m_opaqueRgb32 = false;  // 32-bit RGB frames, whose fourth byte is written as opaque alpha
    bool m_pcm = false;
    bool m_video = false;
    REFERENCE_TIME m_frameDuration = 0;
    DWORD m_blockAlign = 0, m_bytesPerSecond = 0;
    BYTE m_silence = 0;
};

class TAviMuxOutputPin : public TMFBaseOutputPin {
public:
    TAviMuxOutputPin(TAviMuxFilter& mux, TMFCritSec* lock);

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    HRESULT CheckConnect(IPin* peer) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
};
