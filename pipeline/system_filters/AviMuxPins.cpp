#include "pipeline/system_filters/AviMuxPins.h"

#include "pipeline/system_filters/AviMuxFilter.h"
#include "pipeline/framework/MFMediaType.h"

#include <uuids.h>
#include <vfwmsgs.h>

#include <mmreg.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A sound input's own unevenness, which is no gap in its sound.
constexpr REFERENCE_TIME kLeastGap = 30 * 10000;
// Beyond it a time is taken for a fault of the input rather than a pause of the sound.
constexpr REFERENCE_TIME kLongestGap = 10 * 10'000'000LL;
constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;
// A picture this far after the one before is a fault of its time, not a recording that ran on without
// pictures: the gap is not filled slot by slot.
constexpr REFERENCE_TIME kLongestPictureGap = 24 * 3600 * kUnitsPerSecond;

// Copies the frame with every pixel's fourth byte set to 255. GDI leaves it 0, and players and tools
// that honour alpha in 32-bit RGB then show a fully transparent picture.
void CopyOpaque(const BYTE* from, size_t size, std::vector<uint8_t>& to)
{
    to.resize(size);
    const size_t pixels = size / 4;
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, from + i * 4, 4);
        pixel |= 0xFF000000u;
        std::memcpy(to.data() + i * 4, &pixel, 4);
    }
    std::memcpy(to.data() + pixels * 4, from + pixels * 4, size - pixels * 4);
}

}  // namespace

TAviMuxInputPin::TAviMuxInputPin(TAviMuxFilter& mux, TMFCritSec* lock, String name)
    : TMFBaseInputPin(L"AVI Mux Input", &mux, lock, nullptr, std::move(name)), m_mux(mux)
{
}

HRESULT TAviMuxInputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    TAviStreamInfo info;
    return AviStreamInfoFromType(*type, info);
}

HRESULT TAviMuxInputPin::CompleteConnect(IPin* receivePin)
{
    const HRESULT hr = TMFBaseInputPin::CompleteConnect(receivePin);
    if (SUCCEEDED(hr))
        m_mux.InputConnected();
    return hr;
}

void TAviMuxInputPin::StartStream(size_t index, const TAviStreamInfo& info)
{
    m_streamIndex = index;
    m_nextTime = 0;
    m_started = false;
    const auto* picture = reinterpret_cast<const BITMAPINFOHEADER*>(info.Format.data());
    m_video = info.Video;
    m_frameDuration = info.FrameDuration;
    m_opaqueRgb32 = info.Video && !info.Compressed && info.Format.size() >= sizeof(BITMAPINFOHEADER) &&
                    picture->biBitCount == 32 && picture->biCompression == BI_RGB;
    const auto* sound = reinterpret_cast<const WAVEFORMATEX*>(info.Format.data());
    m_pcm = !info.Video && info.Format.size() >= sizeof(PCMWAVEFORMAT) && sound->wFormatTag == WAVE_FORMAT_PCM &&
            info.BlockAlign > 0;
    m_blockAlign = info.BlockAlign;
    m_bytesPerSecond = info.BytesPerSecond;
    m_silence = m_pcm && sound->wBitsPerSample == 8 ? 0x80 : 0;  // 8-bit PCM is unsigned
}

HRESULT TAviMuxInputPin::FillGapBefore(REFERENCE_TIME start)
{
    // Before the first sound too (the stream starts at 0): a sound input that began late has silence for
    // the time it lost, so that the sound starts with the recording in a player that ignores a stream's
    // start as well.
    if (!m_pcm || start - m_nextTime < kLeastGap || start - m_nextTime > kLongestGap)
        return S_OK;
    const ULONGLONG blocks = ULONGLONG(start - m_nextTime) * m_bytesPerSecond / m_blockAlign / kUnitsPerSecond;
    TAviChunk silence;
    silence.Time = m_nextTime;
    try {
        silence.Data.assign(size_t(blocks * m_blockAlign), m_silence);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return silence.Data.empty() ? S_OK : m_mux.ReceiveChunk(m_streamIndex, std::move(silence));
}

HRESULT TAviMuxInputPin::FillPictureGapBefore(REFERENCE_TIME start)
{
    if (!m_video || !m_started || m_frameDuration <= 0 || start - m_nextTime > kLongestPictureGap)
        return S_OK;
    // Half a frame late or early is the same place. However long the gap, each slot keeps its place, or
    // every later picture would play early against the sound and the clock.
    for (REFERENCE_TIME at = m_nextTime; start - at >= m_frameDuration / 2 + 1; at += m_frameDuration) {
        TAviChunk dropped;
        dropped.Time = at;
        const HRESULT hr = m_mux.ReceiveChunk(m_streamIndex, std::move(dropped));
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TAviMuxInputPin::Receive(IMediaSample* sample)
{
    HRESULT hr = TMFBaseInputPin::Receive(sample);
    if (hr != S_OK)
        return hr;
    const AM_SAMPLE2_PROPERTIES& props = *SampleProps();
    if (props.lActual < 0 || props.lActual > props.cbBuffer || (props.lActual > 0 && !props.pbBuffer))
        return E_INVALIDARG;
    // An empty sample (a sound input that has not started) holds no place: stored, it would anchor the
    // stream's start at its time, and its empty chunk is a packet that decoders refuse. A preroll sample
    // (one that completes a renderer's pause) comes before the stream proper.
    if (props.lActual == 0 || (props.dwSampleFlags & AM_SAMPLE_PREROLL))
        return S_OK;
    const bool timed = (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
    if (timed && (FAILED(hr = FillGapBefore(props.tStart)) || FAILED(hr = FillPictureGapBefore(props.tStart))))
        return hr;
    // The recording starts at 0, with its sound. A first picture that came later (its read held up while a
    // busy machine started the graph) stands in the slots before it: a picture stream that starts late is
    // shorter than the recording, and a player that ignores a stream's start plays every picture early.
    const bool leadsLate = m_video && !m_started && timed && m_frameDuration > 0 &&
                           props.tStart >= m_frameDuration / 2 + 1 && props.tStart <= kLongestPictureGap;
    TAviChunk chunk;
    chunk.Time = leadsLate ? 0 : timed ? props.tStart : m_nextTime;
    chunk.KeyFrame = (props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT) != 0;
    try {
        if (m_opaqueRgb32)
            CopyOpaque(props.pbBuffer, size_t(props.lActual), chunk.Data);
        else
            chunk.Data.assign(props.pbBuffer, props.pbBuffer + props.lActual);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    REFERENCE_TIME end;
    if (m_pcm)  // the sound's end follows from its bytes, whatever the stop time says
        end = chunk.Time + REFERENCE_TIME(ULONGLONG(props.lActual) * kUnitsPerSecond / m_bytesPerSecond);
    else
        end = (props.dwSampleFlags & AM_SAMPLE_STOPVALID) ? props.tStop
                                                          : (timed ? props.tStart : chunk.Time) + m_frameDuration;
    m_nextTime = leadsLate ? m_frameDuration : end;
    m_started = true;
    hr = m_mux.ReceiveChunk(m_streamIndex, std::move(chunk));
    if (hr != S_OK || !leadsLate)
        return hr;
    // Its own slot and those between show it again: empty chunks, written once.
    hr = FillPictureGapBefore(end);
    m_nextTime = end;
    return hr;
}

HRESULT STDMETHODCALLTYPE TAviMuxInputPin::EndOfStream()
{
    const HRESULT hr = CheckStreaming();
    if (hr != S_OK)
        return hr;
    return m_mux.EndOfStream(m_streamIndex);
}

TAviMuxOutputPin::TAviMuxOutputPin(TAviMuxFilter& mux, TMFCritSec* lock)
    : TMFBaseOutputPin(L"AVI Mux Output", &mux, lock, nullptr, L"AVI Out")
{
}

HRESULT TAviMuxOutputPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    return type->majortype == MEDIATYPE_Stream && type->subtype == MEDIASUBTYPE_Avi ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TAviMuxOutputPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    return StreamMediaType(position, MEDIASUBTYPE_Avi, 1, type);
}

HRESULT TAviMuxOutputPin::CheckConnect(IPin* peer)
{
    const HRESULT hr = TMFBaseOutputPin::CheckConnect(peer);
    if (FAILED(hr))
        return hr;
    // The file is written through the peer's stream, headers last: a writer without one cannot take it.
    Microsoft::WRL::ComPtr<IStream> stream;
    if (FAILED(peer->QueryInterface(IID_IStream, reinterpret_cast<void**>(stream.GetAddressOf()))))
        return VFW_E_NO_TRANSPORT;
    return S_OK;
}

HRESULT TAviMuxOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    // Only the end of stream goes through samples' road; the bytes go through the stream.
    properties->cBuffers = std::max(properties->cBuffers, 1L);
    properties->cbBuffer = std::max(properties->cbBuffer, 1L);
    properties->cbAlign = std::max(properties->cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    return allocator->SetProperties(properties, &actual);
}
