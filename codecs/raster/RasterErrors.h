#pragma once
// The library's failures: a file that cannot be read raises EInvalidGraphic (as every picture of the
// toolkit does), a colour conversion that cannot be set up EColorConversionError, a decompressor
// EGraphicCompression.
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

class EGraphicCompression : public Exception { public: using Exception::Exception; };
class EColorConversionError : public Exception { public: using Exception::Exception; };

[[noreturn]] void RaiseInvalidGraphic(const String& message);
[[noreturn]] void RaiseInvalidGraphicFmt(const String& format, std::initializer_list<TFormatArg> arguments);
[[noreturn]] void RaiseCompressionError(const String& message);

// The readers' texts; "%s" takes the format's name.
extern const wchar_t* const kRasterTextInvalidImage;      // "Cannot load image. Invalid or unexpected %s image format."
extern const wchar_t* const kRasterTextUnsupported;       // "Cannot load image. %s not supported for %s files."
extern const wchar_t* const kRasterTextCompressionScheme; // "The compression scheme is"
extern const wchar_t* const kRasterTextCRCError;
extern const wchar_t* const kRasterTextInvalidPalette;
extern const wchar_t* const kRasterTextInvalidColorFormat;
extern const wchar_t* const kRasterTextCompressionError;
extern const wchar_t* const kRasterTextExtraCompressedData;
extern const wchar_t* const kRasterTextMissingImageData;
extern const wchar_t* const kRasterTextImageTooLarge;
extern const wchar_t* const kRasterTextRegisteredTwice;   // "Attempt to register %s twice."

// Runs a reader's load: a stream that ends inside what the reader reads whole (a header, a colour
// table, a block of pixels) is a broken file, told with the reader's own text rather than the
// stream's.
template <typename TLoad>
void LoadReportingCutFiles(const wchar_t* formatName, TLoad&& load)
{
    try {
        load();
    } catch (const EReadError&) {
        RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {formatName});
    }
}
