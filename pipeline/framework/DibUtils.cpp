#include "pipeline/framework/DibUtils.h"

#include <uuids.h>

#include <cstdlib>
#include <cstring>

DWORD WidthBytes(DWORD bits)
{
    return ((bits + 31) >> 5) * 4;
}

DWORD DibWidthBytes(const BITMAPINFOHEADER& header)
{
    return WidthBytes(static_cast<DWORD>(header.biWidth) * header.biBitCount);
}

LONG DibSizeSigned(const BITMAPINFOHEADER& header)
{
    return static_cast<LONG>(DibWidthBytes(header)) * header.biHeight;
}

DWORD DibSize(const BITMAPINFOHEADER& header)
{
    return static_cast<DWORD>(std::labs(DibSizeSigned(header)));
}

GUID SubtypeFromFourCC(DWORD fourCC)
{
    GUID subtype = {0x00000000, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    subtype.Data1 = fourCC;
    return subtype;
}

GUID GetBitmapSubtype(const BITMAPINFOHEADER& header, size_t available)
{
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
        return SubtypeFromFourCC(header.biCompression);
    switch (header.biBitCount) {
    case 1:
        return MEDIASUBTYPE_RGB1;
    case 4:
        return MEDIASUBTYPE_RGB4;
    case 8:
        return MEDIASUBTYPE_RGB8;
    case 16:
        return GetTrueColorType(header, available);
    case 24:
        return MEDIASUBTYPE_RGB24;
    case 32:
        return MEDIASUBTYPE_RGB32;
    default:
        return GUID_NULL;
    }
}

GUID GetTrueColorType(const BITMAPINFOHEADER& header, size_t available)
{
    if (header.biCompression == BI_RGB)
        return MEDIASUBTYPE_RGB555;
    DWORD masks[3];
    if (header.biCompression != BI_BITFIELDS || available < sizeof(BITMAPINFOHEADER) + sizeof(masks))
        return GUID_NULL;
    std::memcpy(masks, reinterpret_cast<const BYTE*>(&header) + sizeof(BITMAPINFOHEADER), sizeof(masks));
    if (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)
        return MEDIASUBTYPE_RGB555;
    if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
        return MEDIASUBTYPE_RGB565;
    return GUID_NULL;
}
