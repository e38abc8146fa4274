#pragma once
// The capture filter's output pin: its streaming thread reads 100 ms chunks from the sound input (or
// makes silence at the same pace) and stamps each with its place in the stream, stretched a little where the
// device's clock runs apart from the stream's. It holds two chunks back: when the chunks after a loss of
// sound show it, the sound after the loss goes after the hole, not up against the sound before it. PCM of 44100 Hz,
// 16 bits, stereo unless IAMStreamConfig chose another of the formats it lists, before connecting.
// IAMStreamControl::StopAt ends the stream at a stream time (now, when none is given): the sound recorded
// up to then is still delivered, however far the reader had fallen behind, and then the end of stream. What
// the device has not handed out a while after the stop is silence (noted as a fill), so that the sound
// lasts as long as the recording.
#include "pipeline/system_filters/SoundChunkPlacer.h"
#include "pipeline/system_filters/SoundFills.h"
#include "pipeline/system_filters/WaveInRecorder.h"
#include "pipeline/framework/MFSourceStream.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TWaveInPin : public TMFSourceStream, public TMFImplements<TWaveInPin, IAMStreamConfig, IAMStreamControl, ISoundFills> {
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
    HRESULT DeliverEndOfStream() override;

    // IAMStreamConfig
    HRESULT STDMETHODCALLTYPE SetFormat(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetFormat(AM_MEDIA_TYPE** type) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT STDMETHODCALLTYPE GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

    // IAMStreamControl: the stream runs from the start; it stops once, at the time StopAt names.
    HRESULT STDMETHODCALLTYPE StartAt(const REFERENCE_TIME* start, DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE GetInfo(AM_STREAM_INFO* info) override;

    // ISoundFills
    HRESULT STDMETHODCALLTYPE GetFills(ULONG room, TSoundFill* fills, ULONG* count) override;

    // Where the sound comes from (the default waveIn device unless set), made for the connection's format
    // and chunk size; set before connecting.
    using TSoundInputMaker = std::function<std::unique_ptr<ISoundInput>(const WAVEFORMATEX&, DWORD chunkBytes)>;
    void UseSoundInput(TSoundInputMaker maker) { m_makeInput = std::move(maker); }

private:
    std::unique_ptr<ISoundInput> MakeInput() const;
    // Reads the device's next chunk (of at most `chunk` bytes) into the chunks held back; false when none
    // came within a short wait, or the one that came holds no place in the stream.
    bool ReadChunk(DWORD chunk);
    // The chunk just read into `buffer`, `count` bytes, cut and stretched to the clock's time in place,
    // and where it goes. `lostSound`: the device had no free buffer before the read.
    TSoundChunkPlacer::TPlace PlaceChunk(BYTE* buffer, size_t count, bool lostSound);
    // Silence in real time, without a sound device: the bytes made, 0 until the next chunk is due.
    size_t MakeSilence(BYTE* buffer, DWORD chunk, REFERENCE_TIME& start, REFERENCE_TIME& stop);
    // Sound of `count` bytes from `start` to `stop`, cut at the stop time: the bytes kept.
    size_t CutAtStop(size_t count, REFERENCE_TIME start, REFERENCE_TIME& stop);
    REFERENCE_TIME StreamTimeOr(REFERENCE_TIME otherwise);
    struct TRingState {
        bool Full = false;      // before the chunk's read
        DWORD WaitingMs = 0;    // after it
    };
    // A chunk placed from `start`, read with the ring in `ring`: the room before it, from where the sound
    // delivered so far ends, is noted with the ring's state since the room before; a chunk of `silence`
    // made for sound the device never handed out is noted with that room.
    void NoteFill(REFERENCE_TIME start, REFERENCE_TIME stop, TRingState ring, bool silence = false);
    // Silence from where the sound delivered so far ends to the stop, a chunk at most: the bytes made.
    size_t SilenceToStop(BYTE* buffer, DWORD chunk, REFERENCE_TIME& start, REFERENCE_TIME& stop);
    DWORD ChunkBytes() const;
    // What a sample holds beyond a chunk, for the chunk stretched.
    DWORD StretchRoom() const;

    // Changed only under the filter's lock and while unconnected, so streaming reads it without the lock.
    WAVEFORMATEX m_format;

    TSoundInputMaker m_makeInput;
    std::unique_ptr<ISoundInput> m_recorder;
    ULONGLONG m_startTick = 0;  // when streaming began, for the pace of silence
    LONGLONG m_bytesDelivered = 0;
    std::unique_ptr<TSoundChunkPlacer> m_placer;
    std::vector<BYTE> m_unstretched;  // a chunk's sound while it is stretched into the sample

    // Where StopAt ends the stream (MAX_TIME: it runs on), and whether its end of stream has gone.
    std::atomic<REFERENCE_TIME> m_stopAt;
    std::atomic<DWORD> m_stopCookie{0};
    std::atomic<bool> m_stopEnded{false};
    bool m_endNext = false;  // the sound read reached the stop time: what is held back goes, then the end
    // The device handed out nothing more a while after the stop: silence goes up to the stop, the ring's
    // state at the last read with it.
    bool m_silenceToStop = false;
    TRingState m_ringAtEnd;

    // Read and placed, held back as long as the chunks after them may still show a hole before them.
    struct TPendingChunk {
        std::vector<BYTE> Sound;
        REFERENCE_TIME Start = 0;
        REFERENCE_TIME Stop = 0;
        TRingState Ring;
    };
    std::deque<TPendingChunk> m_pending;

    REFERENCE_TIME m_soundEnd = 0;  // where the sound delivered so far ends
    TRingState m_ringSinceFill;  // the fullest the ring was since the last room noted
    std::mutex m_fillsLock;
    std::vector<TSoundFill> m_fills;
};
