#include "codecs/png/PngErrors.h"

const wchar_t* const kPngTextOutMemory =
    L"Some operation could not be performed because the system is out of resources. Close some windows "
    L"and try again.";
const wchar_t* const kPngTextUnexpectedEnd =
    L"This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected end of "
    L"the file.";
const wchar_t* const kPngTextInvalidCRC =
    L"This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of data "
    L"(crc error)";
const wchar_t* const kPngTextInvalidIHDR =
    L"The \"Portable Network Graphics\" image could not be loaded because one of its main piece of data "
    L"(ihdr) might be corrupted";
const wchar_t* const kPngTextMissingMultipleIDAT =
    L"This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
const wchar_t* const kPngTextZLIBError =
    L"Could not decompress the image because it contains invalid compressed data.\r\n Description: ";
const wchar_t* const kPngTextInvalidPalette =
    L"The \"Portable Network Graphics\" image contains an invalid palette.";
const wchar_t* const kPngTextInvalidFileHeader =
    L"The file being readed is not a valid \"Portable Network Graphics\" image because it contains an "
    L"invalid header. This file may be corruped, try obtaining it again.";
const wchar_t* const kPngTextIHDRNotFirst =
    L"This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n(IHDR chunk is "
    L"not the first)";
const wchar_t* const kPngTextSizeExceeds =
    L"This \"Portable Network Graphics\" image is not supported because either it's width or height "
    L"exceeds the maximum size, which is 65535 pixels length.";
const wchar_t* const kPngTextUnknownCriticalChunk =
    L"This \"Portable Network Graphics\" image contains an unknown critical part which could not be "
    L"decoded.";
const wchar_t* const kPngTextUnknownCompression =
    L"This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which could "
    L"not be decoded.";
const wchar_t* const kPngTextUnknownInterlace =
    L"This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be "
    L"decoded.";
const wchar_t* const kPngTextNoImageData = L"This \"Portable Network Graphics\" image contains no data.";
const wchar_t* const kPngTextHeaderNotPresent =
    L"This operation is not valid because the current image contains no valid header.";
const wchar_t* const kPngTextIncompatibleChunk = L"The chunks must be compatible to be assigned.";
const wchar_t* const kPngTextNoSuchPaletteEntry = L"There is no such palette entry.";
const wchar_t* const kPngTextCannotResize =
    L"The \"Portable Network Graphics\" image can not be resize by changing width and height properties. "
    L"Try assigning the image from a bitmap.";

String ZlibCodeText(int code)
{
    switch (code) {
    case -6: return L"incompatible version (-6)";
    case -5: return L"buffer error (-5)";
    case -4: return L"insufficient memory (-4)";
    case -3: return L"data error (-3)";
    case -2: return L"stream error (-2)";
    case -1: return L"file error (-1)";
    case 0: return L"(0)";
    case 1: return L"stream end (1)";
    case 2: return L"need dictionary (2)";
    default: return L"(" + std::to_wstring(code) + L")";
    }
}
