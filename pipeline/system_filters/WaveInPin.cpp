#include "pipeline/system_filters/WaveInPin.h"

#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/MFSource.h"
#include "pipeline/system_filters/PcmStretch.h"

#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <evcode.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr LONGLONG kUnitsPerSecond = 10'000'000;
constexpr DWORD kChunksPerSecond = 10;
constexpr long kBufferCount = 4;
constexpr size_t kMostFillsNoted = 10'000;
constexpr REFERENCE_TIME kNeverStop = std::numeric_limits<REFERENCE_TIME>::max();
// How long after the stop the device may still hand out the sound recorded before it: under load the
// sound system passes its sound on a few tenths of a second late.
constexpr REFERENCE_TIME kLateSoundAfterStop = kUnitsPerSecond;

WAVEFORMATEX PcmFormat(DWORD sampleRate, WORD channels, WORD bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = sampleRate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = WORD(channels * bits / 8);
    format.nAvgBytesPerSec = sampleRate * format.nBlockAlign;
    return format;
}

// What every waveIn device records (the standard formats), the default first.
constexpr DWORD kRates[] = {44100, 22050, 11025, 48000, 8000};
constexpr WORD kChannels[] = {2, 1};
constexpr WORD kBits[] = {16, 8};
constexpr int kFormatCount = int(std::size(kRates) * std::size(kChannels) * std::size(kBits));

WAVEFORMATEX ListedFormat(int index)
{
    const auto bits = kBits[size_t(index) % std::size(kBits)];
    index /= int(std::size(kBits));
    const auto channels = kChannels[size_t(index) % std::size(kChannels)];
    index /= int(std::size(kChannels));
    return PcmFormat(kRates[size_t(index)], channels, bits);
}

bool IsListedFormat(const WAVEFORMATEX& format)
{
    for (int i = 0; i < kFormatCount; ++i) {
        const WAVEFORMATEX listed = ListedFormat(i);
        if (format.wFormatTag == listed.wFormatTag && format.nChannels == listed.nChannels &&
            format.nSamplesPerSec == listed.nSamplesPerSec && format.wBitsPerSample == listed.wBitsPerSample &&
            format.nBlockAlign == listed.nBlockAlign && format.nAvgBytesPerSec == listed.nAvgBytesPerSec)
            return true;
    }
    return false;
}

HRESULT MakePcmMediaType(const WAVEFORMATEX& wave, AM_MEDIA_TYPE* type)
{
    auto* format = static_cast<WAVEFORMATEX*>(::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!format)
        return E_OUTOFMEMORY;
    *format = wave;
    FreeMediaType(*type);
    InitMediaType(type);
    type->majortype = MEDIATYPE_Audio;
    type->subtype = MEDIASUBTYPE_PCM;
    type->bFixedSizeSamples = TRUE;
    type->lSampleSize = format->nBlockAlign;
    type->formattype = FORMAT_WaveFormatEx;
    type->cbFormat = sizeof(WAVEFORMATEX);
    type->pbFormat = reinterpret_cast<BYTE*>(format);
    return S_OK;
}

}  // namespace

TWaveInPin::TWaveInPin(TMFSource* filter, HRESULT* result)
    : TMFSourceStream(L"Wave Input Capture", result, filter, L"Capture"), m_format(ListedFormat(0)), m_stopAt(kNeverStop)
{
}

HRESULT STDMETHODCALLTYPE TWaveInPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IAMStreamConfig)
        return GetInterface(static_cast<IAMStreamConfig*>(this), object);
    if (iid == IID_IAMStreamControl)
        return GetInterface(static_cast<IAMStreamControl*>(this), object);
    if (iid == __uuidof(ISoundFills))
        return GetInterface(static_cast<ISoundFills*>(this), object);
    return TMFSourceStream::NonDelegatingQueryInterface(iid, object);
}

DWORD TWaveInPin::ChunkBytes() const
{
    return m_format.nAvgBytesPerSec / kChunksPerSecond / m_format.nBlockAlign * m_format.nBlockAlign;
}

DWORD TWaveInPin::StretchRoom() const
{
    return DWORD(TSoundChunkPlacer::MostStretchBytes(ChunkBytes(), m_format.nBlockAlign));
}

HRESULT TWaveInPin::GetMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TMFAutoLock lock(SourceFilter()->StateLock());
    return MakePcmMediaType(m_format, type);
}

HRESULT STDMETHODCALLTYPE TWaveInPin::SetFormat(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TMFAutoLock lock(SourceFilter()->StateLock());
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;  // the format is the connection's; disconnect first
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
    if (type->majortype != MEDIATYPE_Audio || type->subtype != MEDIASUBTYPE_PCM ||
        type->formattype != FORMAT_WaveFormatEx || !wave || type->cbFormat < sizeof(PCMWAVEFORMAT) ||
        !IsListedFormat(*wave))
        return VFW_E_INVALIDMEDIATYPE;
    m_format = PcmFormat(wave->nSamplesPerSec, wave->nChannels, wave->wBitsPerSample);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::GetFormat(AM_MEDIA_TYPE** type)
{
    if (!type)
        return E_POINTER;
    TMFMediaType current;
    const HRESULT hr = GetMediaType(&current);
    if (FAILED(hr))
        return hr;
    *type = CreateMediaType(&current);
    return *type ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::GetNumberOfCapabilities(int* count, int* size)
{
    if (!count || !size)
        return E_POINTER;
    *count = kFormatCount;
    *size = sizeof(AUDIO_STREAM_CONFIG_CAPS);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps)
{
    if (!type || !caps)
        return E_POINTER;
    if (index < 0)
        return E_INVALIDARG;
    if (index >= kFormatCount)
        return S_FALSE;
    const WAVEFORMATEX wave = ListedFormat(index);
    TMFMediaType listed;
    const HRESULT hr = MakePcmMediaType(wave, &listed);
    if (FAILED(hr))
        return hr;
    *type = CreateMediaType(&listed);
    if (!*type)
        return E_OUTOFMEMORY;
    AUDIO_STREAM_CONFIG_CAPS each{};
    each.guid = MEDIATYPE_Audio;
    each.MinimumChannels = each.MaximumChannels = wave.nChannels;
    each.ChannelsGranularity = 1;
    each.MinimumBitsPerSample = each.MaximumBitsPerSample = wave.wBitsPerSample;
    each.BitsPerSampleGranularity = 8;
    each.MinimumSampleFrequency = each.MaximumSampleFrequency = ULONG(wave.nSamplesPerSec);
    each.SampleFrequencyGranularity = 1;
    std::memcpy(caps, &each, sizeof(each));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::StartAt(const REFERENCE_TIME*, DWORD)
{
    return E_NOTIMPL;  // the stream runs from the graph's start
}

HRESULT STDMETHODCALLTYPE TWaveInPin::StopAt(const REFERENCE_TIME* stop, BOOL, DWORD cookie)
{
    TMFAutoLock lock(SourceFilter()->StateLock());
    if (stop && *stop == kNeverStop) {
        m_stopAt = kNeverStop;
        return S_OK;
    }
    REFERENCE_TIME at = 0;
    if (stop)
        at = *stop;
    else if (Filter()->State() == State_Running && FAILED(Filter()->StreamTime(at)))
        at = 0;
    m_stopCookie = cookie;
    m_stopAt = std::max<REFERENCE_TIME>(at, 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::GetInfo(AM_STREAM_INFO* info)
{
    if (!info)
        return E_POINTER;
    *info = AM_STREAM_INFO{};
    const REFERENCE_TIME stopAt = m_stopAt;
    if (stopAt != kNeverStop) {
        info->tStop = stopAt;
        info->dwStopCookie = m_stopCookie;
        info->dwFlags |= AM_STREAM_INFO_STOP_DEFINED;
    }
    if (m_stopEnded)
        info->dwFlags |= AM_STREAM_INFO_DISCARDING;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWaveInPin::GetFills(ULONG room, TSoundFill* fills, ULONG* count)
{
    if (!count || (room && !fills))
        return E_POINTER;
    const std::lock_guard lock(m_fillsLock);
    *count = ULONG(m_fills.size());
    const ULONG copied = std::min<ULONG>(room, *count);
    std::copy_n(m_fills.begin(), copied, fills);
    return copied == *count ? S_OK : S_FALSE;
}

void TWaveInPin::NoteFill(REFERENCE_TIME start, REFERENCE_TIME stop, TRingState ring, bool silence)
{
    m_ringSinceFill.Full = m_ringSinceFill.Full || ring.Full;
    m_ringSinceFill.WaitingMs = std::max(m_ringSinceFill.WaitingMs, ring.WaitingMs);
    const REFERENCE_TIME roomEnd = silence ? stop : start;
    // Less than a sample's room is the rounding of the first chunk's place, no sound missing.
    if (roomEnd - m_soundEnd >= kUnitsPerSecond / LONGLONG(m_format.nSamplesPerSec)) {
        const std::lock_guard lock(m_fillsLock);
        // Silence made in pieces right after the room before is one stretch.
        if (silence && !m_fills.empty() && m_fills.back().Stop == m_soundEnd)
            m_fills.back().Stop = roomEnd;
        else if (m_fills.size() < kMostFillsNoted)
            m_fills.push_back({m_soundEnd, roomEnd, m_ringSinceFill.Full, m_ringSinceFill.WaitingMs});
        m_ringSinceFill = {};
    }
    m_soundEnd = stop;
}

HRESULT TWaveInPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    properties->cBuffers = std::max(properties->cBuffers, kBufferCount);
    const long wanted = long(ChunkBytes() + StretchRoom());
    properties->cbBuffer = std::max(properties->cbBuffer, wanted);
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < wanted ? E_FAIL : S_OK;
}

// The device is opened as soon as the pin is connected (again when the graph pauses after a stop): a
// sound input takes a while to open. It records from the pause on, so that it has sound when the graph
// runs, which may be at once; what it records before the run is dropped. Recording from the connection
// on would fill the ring while a graph built ahead waits for the user, and after such an overrun the
// sound system first hands out what it held back, or silence, which a stream started at once would keep.
HRESULT TWaveInPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFSourceStream::CompleteConnect(receivePin);
    if (SUCCEEDED(hr) && !m_recorder)
        m_recorder = MakeInput();
    return hr;
}

std::unique_ptr<ISoundInput> TWaveInPin::MakeInput() const
{
    if (m_makeInput)
        return m_makeInput(m_format, ChunkBytes());
    return std::make_unique<TWaveInRecorder>(m_format, ChunkBytes());
}

HRESULT TWaveInPin::BreakConnect()
{
    m_recorder.reset();
    return TMFSourceStream::BreakConnect();
}

HRESULT TWaveInPin::OnThreadCreate()
{
    if (!m_recorder)
        m_recorder = MakeInput();
    m_recorder->Start();
    m_placer = std::make_unique<TSoundChunkPlacer>(m_format.nAvgBytesPerSec, m_format.nBlockAlign);
    m_startTick = ::GetTickCount64();
    m_bytesDelivered = 0;
    m_endNext = false;
    m_silenceToStop = false;
    m_stopEnded = false;
    m_pending.clear();
    m_soundEnd = 0;
    m_ringSinceFill = {};
    const std::lock_guard lock(m_fillsLock);
    m_fills.clear();
    return S_OK;
}

// A stop time holds for the run it was set in.
HRESULT TWaveInPin::OnThreadDestroy()
{
    m_recorder.reset();
    m_placer.reset();
    m_stopAt = kNeverStop;
    return S_OK;
}

HRESULT TWaveInPin::DeliverEndOfStream()
{
    const HRESULT hr = TMFSourceStream::DeliverEndOfStream();
    if (m_endNext && !m_stopEnded.exchange(true))
        SourceFilter()->NotifyEvent(EC_STREAM_CONTROL_STOPPED, reinterpret_cast<LONG_PTR>(static_cast<IPin*>(this)),
                                    m_stopCookie);
    return hr;
}

HRESULT TWaveInPin::FillBuffer(IMediaSample* sample)
{
    BYTE* buffer = nullptr;
    HRESULT hr = sample->GetPointer(&buffer);
    if (FAILED(hr))
        return hr;
    const DWORD room = StretchRoom();
    const DWORD size = DWORD(std::max(sample->GetSize(), 0L));
    if (size <= room)
        return E_UNEXPECTED;  // the allocator gave less than DecideBufferSize asked for
    const DWORD chunk = std::min<DWORD>(ChunkBytes(), size - room) / m_format.nBlockAlign * m_format.nBlockAlign;
    size_t count = 0;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    TRingState ring;
    bool silence = false;
    if (m_recorder->IsOpen()) {
        while (!m_endNext && m_pending.size() < TSoundChunkPlacer::kHoleWitnesses && ReadChunk(chunk)) {
        }
        if (m_pending.size() >= TSoundChunkPlacer::kHoleWitnesses || (m_endNext && !m_pending.empty())) {
            TPendingChunk& next = m_pending.front();
            count = next.Sound.size();
            start = next.Start;
            stop = next.Stop;
            ring = next.Ring;
            std::memcpy(buffer, next.Sound.data(), count);
            m_pending.pop_front();
            count = CutAtStop(count, start, stop);
            // A chunk that lies past the stop, after a hole the input lost: the hole reaches the stop, and
            // its silence keeps the sound as long as the recording.
            if (count == 0 && m_endNext && !m_silenceToStop) {
                m_silenceToStop = true;
                m_ringAtEnd = ring;
            }
        }
        if (count == 0 && m_silenceToStop) {
            count = SilenceToStop(buffer, chunk, start, stop);
            ring = m_ringAtEnd;
            silence = true;
        }
    } else if (!m_endNext) {
        count = MakeSilence(buffer, chunk, start, stop);
    }
    if (m_endNext && count == 0 && m_pending.empty())
        return S_FALSE;
    if (count)
        NoteFill(start, stop, ring, silence);
    m_bytesDelivered += LONGLONG(count);
    sample->SetActualDataLength(long(count));
    // An empty sample (the input has not started yet, or recorded before the run) holds no place in the stream.
    sample->SetTime(count ? &start : nullptr, count ? &stop : nullptr);
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

size_t TWaveInPin::MakeSilence(BYTE* buffer, DWORD chunk, REFERENCE_TIME& start, REFERENCE_TIME& stop)
{
    const DWORD bytesPerSecond = m_format.nAvgBytesPerSec;
    const ULONGLONG due = m_startTick + ULONGLONG(m_bytesDelivered + chunk) * 1000 / bytesPerSecond;
    const ULONGLONG now = ::GetTickCount64();
    if (due > now)
        ::Sleep(DWORD(std::min<ULONGLONG>(due - now, 1000 / kChunksPerSecond)));
    size_t count = 0;
    if (::GetTickCount64() >= due) {
        std::memset(buffer, m_format.wBitsPerSample == 8 ? 0x80 : 0, chunk);  // 8-bit PCM is unsigned
        count = chunk;
    }
    start = m_bytesDelivered * kUnitsPerSecond / bytesPerSecond;
    stop = start + LONGLONG(count) * kUnitsPerSecond / bytesPerSecond;
    if (count && stop >= m_stopAt.load())
        m_endNext = true;
    return count ? CutAtStop(count, start, stop) : 0;
}

size_t TWaveInPin::SilenceToStop(BYTE* buffer, DWORD chunk, REFERENCE_TIME& start, REFERENCE_TIME& stop)
{
    const REFERENCE_TIME stopAt = m_stopAt.load();
    if (m_soundEnd >= stopAt)
        return 0;
    const ULONGLONG owed = ULONGLONG(stopAt - m_soundEnd) * m_format.nAvgBytesPerSec / kUnitsPerSecond /
                           m_format.nBlockAlign * m_format.nBlockAlign;
    const size_t count = size_t(std::min<ULONGLONG>(owed, chunk));
    std::memset(buffer, m_format.wBitsPerSample == 8 ? 0x80 : 0, count);  // 8-bit PCM is unsigned
    start = m_soundEnd;
    stop = count < chunk ? stopAt : start + LONGLONG(count) * kUnitsPerSecond / LONGLONG(m_format.nAvgBytesPerSec);
    return count;
}

bool TWaveInPin::ReadChunk(DWORD chunk)
{
    const bool lostSound = m_recorder->Full();
    TPendingChunk read;
    read.Sound.resize(chunk + StretchRoom());
    // A short wait, so that a stop request is seen soon even when the device stalls.
    size_t count = m_recorder->Read(read.Sound.data(), chunk, 1000 / kChunksPerSecond * 2);
    read.Ring.Full = lostSound;
    read.Ring.WaitingMs = DWORD(m_recorder->RecordedSinceRead() * 1000 / m_format.nAvgBytesPerSec);
    if (count == 0) {
        // Past the stop, the device hands out nothing more: it ends here. One that handed out sound gets a
        // while to hand out the rest up to the stop; what it still owes then is silence, once the sound it
        // did hand out is delivered.
        const REFERENCE_TIME stopAt = m_stopAt.load();
        const bool owesSound = m_soundEnd > 0 || !m_pending.empty();
        if (stopAt != kNeverStop && StreamTimeOr(0) >= stopAt + (owesSound ? kLateSoundAfterStop : 0)) {
            m_endNext = true;
            m_silenceToStop = owesSound;
            m_ringAtEnd = read.Ring;
        }
        return false;
    }
    const auto place = PlaceChunk(read.Sound.data(), count, lostSound);
    // Recorded before the run, or while the graph pauses on its way to a stop: dropped, and the thread goes
    // back to its requests. Reading on would keep it here as long as the device records, and the stop
    // waits for it.
    if (place.Bytes == 0)
        return false;
    // The chunks held back that showed a hole go after it.
    for (size_t i = 0; i < std::min(place.LaterChunks, m_pending.size()); ++i) {
        TPendingChunk& later = m_pending[m_pending.size() - 1 - i];
        later.Start += place.LaterBy;
        later.Stop += place.LaterBy;
    }
    read.Sound.resize(place.Bytes);
    read.Start = place.Start;
    read.Stop = place.Stop;
    m_pending.push_back(std::move(read));
    if (place.Stop >= m_stopAt.load())
        m_endNext = true;
    return true;
}

TSoundChunkPlacer::TPlace TWaveInPin::PlaceChunk(BYTE* buffer, size_t count, bool lostSound)
{
    REFERENCE_TIME now = 0;
    // Paused, the stream has no time yet: the sound is from before the run.
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        return {};
    const auto place = m_placer->Place(count, now, count + m_recorder->RecordedSinceRead(), lostSound);
    if (place.Bytes != place.RecordedBytes) {
        m_unstretched.assign(buffer + place.SkipBytes, buffer + place.SkipBytes + place.RecordedBytes);
        StretchPcm(m_unstretched.data(), place.RecordedBytes / m_format.nBlockAlign, buffer,
                   place.Bytes / m_format.nBlockAlign, m_format.nChannels, m_format.wBitsPerSample);
    } else if (place.SkipBytes) {
        std::memmove(buffer, buffer + place.SkipBytes, place.Bytes);
    }
    return place;
}

size_t TWaveInPin::CutAtStop(size_t count, REFERENCE_TIME start, REFERENCE_TIME& stop)
{
    if (stop <= m_stopAt.load())
        return count;
    const TSoundChunkPlacer::TPlace whole{0, count, count, start, stop};
    const auto kept = m_placer->CutAt(whole, m_stopAt.load());
    stop = kept.Stop;
    return kept.Bytes;
}

REFERENCE_TIME TWaveInPin::StreamTimeOr(REFERENCE_TIME otherwise)
{
    REFERENCE_TIME now = 0;
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        return otherwise;
    return now;
}
