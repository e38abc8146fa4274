#pragma once
// The capture filter's output pin: its streaming thread reads 100 ms chunks from the sound input (or
// makes silence at the same pace) and stamps each with its place in the stream.
#include "filters/WaveInRecorder.h"
#include "pipeline/MFSourceStream.h"

#include <memory>

class TWaveInPin : public TMFSourceStream {
public:
    TWaveInPin(TMFSource* filter, HRESULT* result);

    HRESULT GetMediaType(AM_MEDIA_TYPE* type) override;
    using TMFSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    HRESULT FillBuffer(IMediaSample* sample) override;

    static WAVEFORMATEX Format();

private:
    REFERENCE_TIME PlaceOfFirstChunk(size_t count);

    std::unique_ptr<TWaveInRecorder> m_recorder;
    ULONGLONG m_startTick = 0;  // when streaming began, for the pace of silence
    LONGLONG m_bytesDelivered = 0;
    REFERENCE_TIME m_offset = 0;  // where in the stream the sound input's first chunk went
};
