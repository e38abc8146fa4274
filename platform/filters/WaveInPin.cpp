#include "filters/WaveInPin.h"

#include "pipeline/MFMediaType.h"
#include "pipeline/MFSource.h"

#include <mmreg.h>
#include <uuids.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr LONGLONG kUnitsPerSecond = 10'000'000;
constexpr DWORD kChunksPerSecond = 10;
constexpr long kBufferCount = 4;

DWORD ChunkBytes()
{
    return TWaveInPin::Format().nAvgBytesPerSec / kChunksPerSecond;
}

}  // namespace

TWaveInPin::TWaveInPin(TMFSource* filter, HRESULT* result)
    : TMFSourceStream(L"Wave Input Capture", result, filter, L"Capture")
{
}

WAVEFORMATEX TWaveInPin::Format()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

HRESULT TWaveInPin::GetMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    auto* format = static_cast<WAVEFORMATEX*>(::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!format)
        return E_OUTOFMEMORY;
    *format = Format();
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
    m_recorder = std::make_unique<TWaveInRecorder>(Format(), ChunkBytes());
    m_startTick = ::GetTickCount64();
    m_bytesDelivered = 0;
    m_offset = 0;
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
    const DWORD chunk = std::min<DWORD>(ChunkBytes(), DWORD(sample->GetSize()));
    const DWORD bytesPerSecond = Format().nAvgBytesPerSec;
    size_t count = 0;
    if (m_recorder->IsOpen()) {
        // A short wait, so that a stop request is seen soon even when the device stalls.
        count = m_recorder->Read(buffer, chunk, 1000 / kChunksPerSecond * 2);
        if (count > 0 && m_bytesDelivered == 0)
            m_offset = PlaceOfFirstChunk(count);
    } else {
        const ULONGLONG due = m_startTick + ULONGLONG(m_bytesDelivered + chunk) * 1000 / bytesPerSecond;
        const ULONGLONG now = ::GetTickCount64();
        if (due > now)
            ::Sleep(DWORD(std::min<ULONGLONG>(due - now, 1000 / kChunksPerSecond)));
        if (::GetTickCount64() >= due) {
            std::memset(buffer, 0, chunk);
            count = chunk;
        }
    }
    REFERENCE_TIME start = m_offset + m_bytesDelivered * kUnitsPerSecond / bytesPerSecond;
    m_bytesDelivered += LONGLONG(count);
    REFERENCE_TIME stop = m_offset + m_bytesDelivered * kUnitsPerSecond / bytesPerSecond;
    sample->SetActualDataLength(long(count));
    // An empty sample (the input has not started yet) holds no place in the stream.
    sample->SetTime(count ? &start : nullptr, count ? &stop : nullptr);
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

// A sound input starts late (under Wine, from a tenth of a second to more than one): its first chunk
// goes where it ended in the stream, not at its start, so that the sound stays in step with the
// pictures; the chunks after it follow without gaps.
REFERENCE_TIME TWaveInPin::PlaceOfFirstChunk(size_t count)
{
    REFERENCE_TIME now = 0;
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        now = REFERENCE_TIME(::GetTickCount64() - m_startTick) * (kUnitsPerSecond / 1000);
    return std::max<REFERENCE_TIME>(0, now - LONGLONG(count) * kUnitsPerSecond / Format().nAvgBytesPerSec);
}
