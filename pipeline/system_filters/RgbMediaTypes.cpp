#include "pipeline/system_filters/RgbMediaTypes.h"

#include "pipeline/framework/MFMediaType.h"

#include <amvideo.h>
#include <uuids.h>

#include <cstddef>
#include <cstring>

namespace {

constexpr int kMaxSide = 16384;

struct TRgbSubtype {
    const GUID& Subtype;
    WORD BitCount;
    TRgbSource Source;
};

const TRgbSubtype kSubtypes[] = {
    {MEDIASUBTYPE_RGB32, 32, TRgbSource::Rgb32},
    {MEDIASUBTYPE_RGB24, 24, TRgbSource::Rgb24},
    {MEDIASUBTYPE_RGB565, 16, TRgbSource::Rgb565},
    {MEDIASUBTYPE_RGB555, 16, TRgbSource::Rgb555},
    {MEDIASUBTYPE_RGB8, 8, TRgbSource::Rgb8},
};

// The palette that follows an 8-bit format's header: biClrUsed colours, or all 256 when it is 0.
bool ReadPalette(const AM_MEDIA_TYPE& type, TPalette& palette)
{
    const BITMAPINFOHEADER& bitmap = VideoInfoHeader(&type)->bmiHeader;
    const size_t colours = bitmap.biClrUsed ? bitmap.biClrUsed : 256;
    const size_t offset = offsetof(VIDEOINFOHEADER, bmiHeader) + bitmap.biSize;
    if (colours > 256 || bitmap.biSize < sizeof(BITMAPINFOHEADER) || type.cbFormat < offset ||
        (type.cbFormat - offset) / 4 < colours)
        return false;
    palette.fill(0);
    std::memcpy(palette.data(), type.pbFormat + offset, colours * 4);
    return true;
}

}  // namespace

bool RgbFormatFromMediaType(const AM_MEDIA_TYPE& type, TRgbFormat& format)
{
    const VIDEOINFOHEADER* info = VideoInfoHeader(&type);
    if (type.majortype != MEDIATYPE_Video || !info)
        return false;
    const BITMAPINFOHEADER& bitmap = info->bmiHeader;
    if (bitmap.biCompression != BI_RGB && bitmap.biCompression != BI_BITFIELDS)
        return false;
    for (const auto& rgb : kSubtypes) {
        if (type.subtype != rgb.Subtype || bitmap.biBitCount != rgb.BitCount)
            continue;
        format.Source = rgb.Source;
        format.Width = bitmap.biWidth;
        format.Height = bitmap.biHeight < 0 ? -bitmap.biHeight : bitmap.biHeight;
        format.TopDown = bitmap.biHeight < 0;
        if (rgb.Source == TRgbSource::Rgb8 && !ReadPalette(type, format.Palette))
            return false;
        return format.Width > 0 && format.Width <= kMaxSide && format.Height > 0 && format.Height <= kMaxSide;
    }
    return false;
}

bool MakeRgb24Type(const AM_MEDIA_TYPE& input, AM_MEDIA_TYPE& output)
{
    TRgbFormat format;
    if (!RgbFormatFromMediaType(input, format))
        return false;
    const VIDEOINFOHEADER& from = *VideoInfoHeader(&input);
    auto* info = static_cast<VIDEOINFOHEADER*>(::CoTaskMemAlloc(sizeof(VIDEOINFOHEADER)));
    if (!info)
        return false;
    *info = VIDEOINFOHEADER{};
    info->rcSource = from.rcSource;
    info->rcTarget = from.rcTarget;
    info->dwBitRate = from.dwBitRate;
    info->AvgTimePerFrame = from.AvgTimePerFrame;
    BITMAPINFOHEADER& bitmap = info->bmiHeader;
    bitmap.biSize = sizeof(BITMAPINFOHEADER);
    bitmap.biWidth = format.Width;
    bitmap.biHeight = format.Height;
    bitmap.biPlanes = 1;
    bitmap.biBitCount = 24;
    bitmap.biCompression = BI_RGB;
    bitmap.biSizeImage = DWORD(DibStride(format.Width, 24) * size_t(format.Height));

    FreeMediaType(output);
    InitMediaType(&output);
    output.majortype = MEDIATYPE_Video;
    output.subtype = MEDIASUBTYPE_RGB24;
    output.bFixedSizeSamples = TRUE;
    output.bTemporalCompression = FALSE;
    output.lSampleSize = bitmap.biSizeImage;
    output.formattype = FORMAT_VideoInfo;
    output.cbFormat = sizeof(VIDEOINFOHEADER);
    output.pbFormat = reinterpret_cast<BYTE*>(info);
    return true;
}
