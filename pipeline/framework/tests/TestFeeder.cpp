#include "TestFeeder.h"

#include <amvideo.h>
#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr long kBufferSize = 1024 * 1024;

void SetFormat(TMFMediaType& type, const GUID& formatType, const void* format, ULONG size)
{
    type.formattype = formatType;
    type.cbFormat = size;
    type.pbFormat = static_cast<BYTE*>(::CoTaskMemAlloc(size));
    std::memcpy(type.pbFormat, format, size);
}

}  // namespace

TFeederPin::TFeederPin(TMFBaseFilter* filter, TMFCritSec* lock, const AM_MEDIA_TYPE& type, const wchar_t* name)
    : TMFBaseOutputPin(L"Feeder pin", filter, lock, nullptr, name), m_type(type)
{
}

TFeederPin::~TFeederPin() = default;

HRESULT TFeederPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    return type && MediaTypesEqual(type, &m_type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT TFeederPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    if (position != 0)
        return VFW_S_NO_MORE_ITEMS;
    FreeMediaType(*type);
    CopyMediaType(type, &m_type);
    return S_OK;
}

HRESULT TFeederPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    properties->cBuffers = std::max(properties->cBuffers, 2L);
    properties->cbBuffer = std::max(properties->cbBuffer, kBufferSize);
    ALLOCATOR_PROPERTIES actual{};
    return allocator->SetProperties(properties, &actual);
}

HRESULT TFeederPin::Send(const std::vector<uint8_t>& data, REFERENCE_TIME start, REFERENCE_TIME stop, bool preroll)
{
    Microsoft::WRL::ComPtr<IMediaSample> sample;
    HRESULT hr = GetDeliveryBuffer(sample.GetAddressOf(), nullptr, nullptr, 0);
    if (FAILED(hr))
        return hr;
    BYTE* buffer = nullptr;
    sample->GetPointer(&buffer);
    if (long(data.size()) > sample->GetSize())
        return E_OUTOFMEMORY;
    std::memcpy(buffer, data.data(), data.size());
    sample->SetActualDataLength(long(data.size()));
    if (start >= 0)
        sample->SetTime(&start, &stop);
    sample->SetPreroll(preroll);
    return Deliver(sample.Get());
}

TFeeder::TFeeder(const AM_MEDIA_TYPE& video, const AM_MEDIA_TYPE& audio)
    : TMFBaseFilter(L"Feeder", GUID_NULL, std::make_unique<TMFCritSec>(), nullptr),
      m_video(std::make_unique<TFeederPin>(this, &Lock(), video, L"Video")),
      m_audio(std::make_unique<TFeederPin>(this, &Lock(), audio, L"Audio"))
{
}

TMFBasePin* TFeeder::GetPin(int index)
{
    return index == 0 ? m_video.get() : index == 1 ? m_audio.get() : nullptr;
}

void MakeRgbVideoType(TMFMediaType& type, const GUID& subtype, int bits, int width, int height,
                      REFERENCE_TIME frameDuration)
{
    VIDEOINFOHEADER info{};
    info.AvgTimePerFrame = frameDuration;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bits);
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD((width * bits + 31) / 32 * 4 * (height < 0 ? -height : height));
    type.majortype = MEDIATYPE_Video;
    type.subtype = subtype;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = info.bmiHeader.biSizeImage;
    SetFormat(type, FORMAT_VideoInfo, &info, sizeof(info));
}

void MakePcmType(TMFMediaType& type, int sampleRate, int channels, int bits)
{
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = WORD(channels);
    wave.nSamplesPerSec = DWORD(sampleRate);
    wave.wBitsPerSample = WORD(bits);
    wave.nBlockAlign = WORD(channels * bits / 8);
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    type.majortype = MEDIATYPE_Audio;
    type.subtype = MEDIASUBTYPE_PCM;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = wave.nBlockAlign;
    SetFormat(type, FORMAT_WaveFormatEx, &wave, sizeof(wave));
}
