#pragma once
// The capture filter's output pin: its streaming thread reads 100 ms chunks from the sound input (or
// makes silence at the same pace) and stamps each with its place in the stream, stretched a little where the
// device's clock runs apart from the stream's. PCM of 44100 Hz,
// 16 bits, stereo unless IAMStreamConfig chose another of the formats it lists, before connecting.
#include "pipeline/system_filters/SoundChunkPlacer.h"
#include "pipeline/system_filters/WaveInRecorder.h"
#include "pipeline/framework/MFSourceStream.h"

#include <memory>
#include <vector>

class TWaveInPin : public TMFSourceStream, public TMFImplements<TWaveInPin, IAMStreamConfig> {
public:
    TWaveInPin(TMFSource* filter, HRESULT* result);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT GetMediaType(AM_MEDIA_TYPE* type) override;
    using TMFSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT BreakConnect() override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;
    HRESULT FillBuffer(IMediaSample* sample) override;

    // IAMStreamConfig
    HRESULT STDMETHODCALLTYPE SetFormat(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetFormat(AM_MEDIA_TYPE** type) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT STDMETHODCALLTYPE GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

private:
    // The chunk just read into `buffer`, `count` bytes, cut, stretched to the clock's time and stamped
    // where its sound was recorded; the bytes kept. `lostSound`: the device had no free buffer before the read.
    size_t PlaceChunk(BYTE* buffer, size_t count, bool lostSound, REFERENCE_TIME& start, REFERENCE_TIME& stop);
    DWORD ChunkBytes() const;
    // What a sample holds beyond a chunk, for the chunk stretched.
    DWORD StretchRoom() const;

    // Changed only under the filter's lock and while unconnected, so streaming reads it without the lock.
    WAVEFORMATEX m_format;

    std::unique_ptr<TWaveInRecorder> m_recorder;
    ULONGLONG m_startTick = 0;  // when streaming began, for the pace of silence
    LONGLONG m_bytesDelivered = 0;
    std::unique_ptr<TSoundChunkPlacer> m_placer;
    std::vector<BYTE> m_unstretched;  // a chunk's sound while it is stretched into the sample
};
