#include "pipeline/encoder/EncoderMediaTypes.h"

#include <amvideo.h>
#include <mmreg.h>
#include <uuids.h>

#include <ks.h>
#include <ksmedia.h>

namespace {

// MPEG-2 program stream, {E06D8022-DB46-11CF-B4D1-00805F6CBBEA}; MinGW's ksuuids.h cannot be included alone.
constexpr GUID kMpeg2ProgramSubtype = {0xe06d8022, 0xdb46, 0x11cf, {0xb4, 0xd1, 0x00, 0x80, 0x5f, 0x6c, 0xbb, 0xea}};

struct TRgbSubtype {
    const GUID& Subtype;
    WORD BitCount;
    TPixelLayout Layout;
};

const TRgbSubtype kRgbSubtypes[] = {
    {MEDIASUBTYPE_RGB32, 32, TPixelLayout::Rgb32},
    {MEDIASUBTYPE_RGB24, 24, TPixelLayout::Rgb24},
    {MEDIASUBTYPE_RGB565, 16, TPixelLayout::Rgb565},
    {MEDIASUBTYPE_RGB555, 16, TPixelLayout::Rgb555},
};

}  // namespace

bool VideoInputFromMediaType(const AM_MEDIA_TYPE& type, TVideoInput& input)
{
    if (type.majortype != MEDIATYPE_Video || type.formattype != FORMAT_VideoInfo || !type.pbFormat ||
        type.cbFormat < sizeof(VIDEOINFOHEADER))
        return false;
    const auto& info = *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    const BITMAPINFOHEADER& bitmap = info.bmiHeader;
    if (bitmap.biCompression != BI_RGB && bitmap.biCompression != BI_BITFIELDS)
        return false;
    for (const auto& rgb : kRgbSubtypes) {
        if (type.subtype != rgb.Subtype || bitmap.biBitCount != rgb.BitCount)
            continue;
        input.Width = bitmap.biWidth;
        input.Height = bitmap.biHeight < 0 ? -bitmap.biHeight : bitmap.biHeight;
        input.TopDown = bitmap.biHeight < 0;
        input.Layout = rgb.Layout;
        input.FrameDuration = info.AvgTimePerFrame;
        return IsSupportedVideoInput(input);
    }
    return false;
}

bool AudioInputFromMediaType(const AM_MEDIA_TYPE& type, TAudioInput& input)
{
    if (type.majortype != MEDIATYPE_Audio || type.formattype != FORMAT_WaveFormatEx || !type.pbFormat ||
        type.cbFormat < sizeof(WAVEFORMATEX))
        return false;
    const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    bool isFloat;
    if (wave.wFormatTag == WAVE_FORMAT_PCM || wave.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        isFloat = wave.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    } else if (wave.wFormatTag == WAVE_FORMAT_EXTENSIBLE && type.cbFormat >= sizeof(WAVEFORMATEXTENSIBLE)) {
        const auto& extensible = *reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(type.pbFormat);
        if (extensible.SubFormat != KSDATAFORMAT_SUBTYPE_PCM && extensible.SubFormat != KSDATAFORMAT_SUBTYPE_IEEE_FLOAT)
            return false;
        isFloat = extensible.SubFormat == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT;
    } else {
        return false;
    }
    input.SampleRate = int(wave.nSamplesPerSec);
    input.Channels = wave.nChannels;
    input.BitsPerSample = wave.wBitsPerSample;
    input.Float = isFloat;
    // The encoder walks the data in frames of channels x sample size: nothing else may be in between.
    return IsSupportedAudioInput(input) && wave.nBlockAlign == wave.nChannels * wave.wBitsPerSample / 8;
}

GUID StreamSubtype(int formatCode)
{
    switch (formatCode) {
    case 1: return MEDIASUBTYPE_MPEG1System;
    case 2: return kMpeg2ProgramSubtype;
    case 13: return MEDIASUBTYPE_Avi;
    default: return GUID_NULL;
    }
}
