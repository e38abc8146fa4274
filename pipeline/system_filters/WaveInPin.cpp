#include "pipeline/system_filters/WaveInPin.h"

#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/MFSource.h"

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
    properties->cbBuffer = std::max(properties->cbBuffer, long(ChunkBytes()));
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < long(ChunkBytes()) ? E_FAIL : S_OK;
}

HRESULT TWaveInPin::OnThreadCreate()
{
    m_recorder = std::make_unique<TWaveInRecorder>(m_format, ChunkBytes());
    m_startTick = ::GetTickCount64();
    m_bytesDelivered = 0;
    m_nextStart = -1;
    return S_OK;
}

HRESULT TWaveInPin::OnThreadDestroy()
{
    m_recorder.reset();
    return S_OK;
}

HRESULT TWaveInPin::FillBuffer(IMediaSample* sample)
{
    BYTE* buffer = nullptr;
    HRESULT hr = sample->GetPointer(&buffer);
    if (FAILED(hr))
        return hr;
    const DWORD chunk = std::min<DWORD>(ChunkBytes(), DWORD(sample->GetSize())) / m_format.nBlockAlign * m_format.nBlockAlign;
    const DWORD bytesPerSecond = m_format.nAvgBytesPerSec;
    size_t count = 0;
    REFERENCE_TIME start = 0;
    if (m_recorder->IsOpen()) {
        const bool lostSound = m_recorder->Full();
        // A short wait, so that a stop request is seen soon even when the device stalls.
        count = m_recorder->Read(buffer, chunk, 1000 / kChunksPerSecond * 2);
        if (count > 0)
            start = PlaceOfChunk(count, lostSound);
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
    }
    m_bytesDelivered += LONGLONG(count);
    REFERENCE_TIME stop = start + LONGLONG(count) * kUnitsPerSecond / bytesPerSecond;
    if (count)
        m_nextStart = stop;
    sample->SetActualDataLength(long(count));
    // An empty sample (the input has not started yet) holds no place in the stream.
    sample->SetTime(count ? &start : nullptr, count ? &stop : nullptr);
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

REFERENCE_TIME TWaveInPin::StreamTimeNow()
{
    REFERENCE_TIME now = 0;
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        now = REFERENCE_TIME(::GetTickCount64() - m_startTick) * (kUnitsPerSecond / 1000);
    return now;
}

// The first chunk is stamped with the moment its first sample was recorded: now, less the sound recorded
// since (the chunk itself and what the device has filled after it). A sound input starts late (under Wine,
// from a tenth of a second to more than one) and may hand out its first chunks in a burst; the estimate
// places them where they were recorded. Later chunks follow the one before without a gap: a device hands
// its buffers out unevenly, but records without a pause while it has a free buffer. Only when it had none
// has it dropped sound; then a chunk goes where the estimate says, and the gap stays a gap instead of
// pulling all later sound early.
REFERENCE_TIME TWaveInPin::PlaceOfChunk(size_t count, bool lostSound)
{
    const LONGLONG recordedSince = LONGLONG(count + m_recorder->BytesWaiting());
    const REFERENCE_TIME estimate =
        std::max<REFERENCE_TIME>(0, StreamTimeNow() - recordedSince * kUnitsPerSecond / m_format.nAvgBytesPerSec);
    if (m_nextStart < 0)
        return estimate;
    return lostSound && estimate > m_nextStart ? estimate : m_nextStart;
}
