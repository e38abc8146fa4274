#include "pipeline/system_filters/AviStreamInfo.h"

#include <amvideo.h>
#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <cstddef>
#include <cstdlib>

namespace {

// A frame duration the file can state when the source gives none.
constexpr REFERENCE_TIME kDefaultFrameDuration = 1'000'000;

HRESULT VideoInfo(const AM_MEDIA_TYPE& type, TAviStreamInfo& info)
{
    if (type.formattype != FORMAT_VideoInfo || !type.pbFormat || type.cbFormat < sizeof(VIDEOINFOHEADER))
        return VFW_E_TYPE_NOT_ACCEPTED;
    const auto& header = *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    const BITMAPINFOHEADER& bitmap = header.bmiHeader;
    const size_t available = type.cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    if (bitmap.biSize < sizeof(BITMAPINFOHEADER) || bitmap.biSize > available || bitmap.biWidth <= 0
        || bitmap.biHeight == 0 || bitmap.biHeight == LONG_MIN)
        return VFW_E_TYPE_NOT_ACCEPTED;
    info.Compressed = bitmap.biCompression != BI_RGB && bitmap.biCompression != BI_BITFIELDS;
    if (!info.Compressed && bitmap.biBitCount != 8 && bitmap.biBitCount != 16 && bitmap.biBitCount != 24
        && bitmap.biBitCount != 32)
        return VFW_E_TYPE_NOT_ACCEPTED;
    info.Video = true;
    // The colour table or bit masks follow the header in the same block.
    const auto* first = reinterpret_cast<const uint8_t*>(&bitmap);
    info.Format.assign(first, first + available);
    info.Handler = info.Compressed ? bitmap.biCompression : 0;
    info.Width = bitmap.biWidth;
    info.Height = std::labs(bitmap.biHeight);
    info.FrameDuration = header.AvgTimePerFrame > 0 ? header.AvgTimePerFrame : kDefaultFrameDuration;
    return S_OK;
}

HRESULT AudioInfo(const AM_MEDIA_TYPE& type, TAviStreamInfo& info)
{
    // PCM may come with the shorter PCMWAVEFORMAT; every other format states its extra bytes.
    if (type.formattype != FORMAT_WaveFormatEx || !type.pbFormat || type.cbFormat < sizeof(PCMWAVEFORMAT))
        return VFW_E_TYPE_NOT_ACCEPTED;
    const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    size_t size = sizeof(PCMWAVEFORMAT);
    if (type.cbFormat >= sizeof(WAVEFORMATEX))
        size = sizeof(WAVEFORMATEX) + wave.cbSize;
    else if (wave.wFormatTag != WAVE_FORMAT_PCM)
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (size > type.cbFormat || wave.nChannels == 0 || wave.nSamplesPerSec == 0 || wave.nBlockAlign == 0
        || wave.nAvgBytesPerSec == 0)
        return VFW_E_TYPE_NOT_ACCEPTED;
    info.Video = false;
    info.Format.assign(type.pbFormat, type.pbFormat + size);
    info.BlockAlign = wave.nBlockAlign;
    info.BytesPerSecond = wave.nAvgBytesPerSec;
    return S_OK;
}

}  // namespace

HRESULT AviStreamInfoFromType(const AM_MEDIA_TYPE& type, TAviStreamInfo& info)
{
    info = TAviStreamInfo{};
    if (type.majortype == MEDIATYPE_Video)
        return VideoInfo(type, info);
    if (type.majortype == MEDIATYPE_Audio)
        return AudioInfo(type, info);
    return VFW_E_TYPE_NOT_ACCEPTED;
}
