#include "codecs/raster/RasterErrors.h"

const wchar_t* const kRasterTextInvalidImage = L"Cannot load image. Invalid or unexpected %s image format.";
const wchar_t* const kRasterTextUnsupported = L"Cannot load image. %s not supported for %s files.";
const wchar_t* const kRasterTextCompressionScheme = L"The compression scheme is";
const wchar_t* const kRasterTextCRCError = L"Cannot load image. CRC error found in %s file.";
const wchar_t* const kRasterTextInvalidPalette = L"Cannot load image. Palette in %s file is invalid.";
const wchar_t* const kRasterTextInvalidColorFormat = L"Invalid color format in %s file.";
const wchar_t* const kRasterTextCompressionError = L"Cannot load image. Compression error found in %s file.";
const wchar_t* const kRasterTextExtraCompressedData = L"Cannot load image. Extra compressed data found in %s file.";
const wchar_t* const kRasterTextMissingImageData = L"Cannot load image. Image data in %s file ends before the last row.";
const wchar_t* const kRasterTextImageTooLarge = L"Cannot load image. The %s image is too large.";
const wchar_t* const kRasterTextRegisteredTwice = L"Attempt to register %s twice.";

void RaiseInvalidGraphic(const String& message)
{
    throw EInvalidGraphic(message);
}

void RaiseInvalidGraphicFmt(const String& format, std::initializer_list<TFormatArg> arguments)
{
    throw EInvalidGraphic(Format(format, arguments));
}

void RaiseCompressionError(const String& message)
{
    throw EGraphicCompression(message);
}
