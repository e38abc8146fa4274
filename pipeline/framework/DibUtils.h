#pragma once
// Row and image sizes of device-independent bitmaps and the RGB media subtype of a bitmap header.
#include <windows.h>

#include <cstddef>

DWORD WidthBytes(DWORD bits);
DWORD DibWidthBytes(const BITMAPINFOHEADER& header);
// Negative for a top-down image.
LONG DibSizeSigned(const BITMAPINFOHEADER& header);
DWORD DibSize(const BITMAPINFOHEADER& header);
GUID SubtypeFromFourCC(DWORD fourCC);
// `available` is the number of bytes readable from `header` on (for a format block: its size less the
// header's offset), so that the colour masks of a BI_BITFIELDS header are read only when present.
GUID GetBitmapSubtype(const BITMAPINFOHEADER& header, size_t available);
GUID GetTrueColorType(const BITMAPINFOHEADER& header, size_t available);
