#include "pipeline/system_filters/WaveInPin.h"

#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/MFSource.h"
#include "pipeline/system_filters/PcmStretch.h"

#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr LONGLONG kUnitsPerSecond = 10'000'000;
constexpr DWORD kChunksPerSecond = 10;
constexpr long kBufferCount = 4;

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
    : TMFSourceStream(L"Wave Input Capture", result, filter, L"Capture"), m_format(ListedFormat(0))
{
}

HRESULT STDMETHODCALLTYPE TWaveInPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IAMStreamConfig)
        return GetInterface(static_cast<IAMStreamConfig*>(this), object);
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

// The device is opened as soon as the pin is connected (again when the graph pauses after a stop), so
// that it is recording when the graph runs: a sound input takes a while to hand out its first chunk.
// What it records before the run is dropped.
HRESULT TWaveInPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFSourceStream::CompleteConnect(receivePin);
    if (SUCCEEDED(hr) && !m_recorder)
        m_recorder = std::make_unique<TWaveInRecorder>(m_format, ChunkBytes());
    return hr;
}

HRESULT TWaveInPin::BreakConnect()
{
    m_recorder.reset();
    return TMFSourceStream::BreakConnect();
}

HRESULT TWaveInPin::OnThreadCreate()
{
    if (!m_recorder)
        m_recorder = std::make_unique<TWaveInRecorder>(m_format, ChunkBytes());
    m_placer = std::make_unique<TSoundChunkPlacer>(m_format.nAvgBytesPerSec, m_format.nBlockAlign);
    m_startTick = ::GetTickCount64();
    m_bytesDelivered = 0;
    return S_OK;
}

HRESULT TWaveInPin::OnThreadDestroy()
{
    m_recorder.reset();
    m_placer.reset();
    return S_OK;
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
    const DWORD bytesPerSecond = m_format.nAvgBytesPerSec;
    size_t count = 0;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    if (m_recorder->IsOpen()) {
        const bool lostSound = m_recorder->Full();
        // A short wait, so that a stop request is seen soon even when the device stalls.
        count = m_recorder->Read(buffer, chunk, 1000 / kChunksPerSecond * 2);
        if (count > 0)
            count = PlaceChunk(buffer, count, lostSound, start, stop);
    } else {
        const ULONGLONG due = m_startTick + ULONGLONG(m_bytesDelivered + chunk) * 1000 / bytesPerSecond;
        const ULONGLONG now = ::GetTickCount64();
        if (due > now)
            ::Sleep(DWORD(std::min<ULONGLONG>(due - now, 1000 / kChunksPerSecond)));
        if (::GetTickCount64() >= due) {
            std::memset(buffer, m_format.wBitsPerSample == 8 ? 0x80 : 0, chunk);  // 8-bit PCM is unsigned
            count = chunk;
        }
        start = m_bytesDelivered * kUnitsPerSecond / bytesPerSecond;
        stop = start + LONGLONG(count) * kUnitsPerSecond / bytesPerSecond;
    }
    m_bytesDelivered += LONGLONG(count);
    sample->SetActualDataLength(long(count));
    // An empty sample (the input has not started yet, or recorded before the run) holds no place in the stream.
    sample->SetTime(count ? &start : nullptr, count ? &stop : nullptr);
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

size_t TWaveInPin::PlaceChunk(BYTE* buffer, size_t count, bool lostSound, REFERENCE_TIME& start, REFERENCE_TIME& stop)
{
    REFERENCE_TIME now = 0;
    // Paused, the stream has no time yet: the sound is from before the run.
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        return 0;
    const auto place = m_placer->Place(count, now, count + m_recorder->RecordedSinceRead(), lostSound);
    if (place.Bytes != place.RecordedBytes) {
        m_unstretched.assign(buffer + place.SkipBytes, buffer + place.SkipBytes + place.RecordedBytes);
        StretchPcm(m_unstretched.data(), place.RecordedBytes / m_format.nBlockAlign, buffer,
                   place.Bytes / m_format.nBlockAlign, m_format.nChannels, m_format.wBitsPerSample);
    } else if (place.SkipBytes) {
        std::memmove(buffer, buffer + place.SkipBytes, place.Bytes);
    }
    start = place.Start;
    stop = place.Stop;
    return place.Bytes;
}
