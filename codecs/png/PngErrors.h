#pragma once
// The codec's failures: one exception class per kind of fault, each straight under Exception, with
// the fixed English texts that callers show as they stand.
#include "rtl/Exceptions.h"

enum class TPngFault {
    OutMemory,
    Error,
    UnexpectedEnd,
    InvalidCRC,
    InvalidIHDR,
    MissingMultipleIDAT,
    ZLIBError,
    InvalidPalette,
    InvalidFileHeader,
    IHDRNotFirst,
    SizeExceeds,
    UnknownCriticalChunk,
    UnknownCompression,
    UnknownInterlace,
    NoImageData,
    HeaderNotPresent,
};

// A distinct class per fault, so that callers catch exactly the ones they expect.
template <TPngFault Fault>
class EPngFault : public Exception {
public:
    using Exception::Exception;
};

using EPNGOutMemory = EPngFault<TPngFault::OutMemory>;
using EPngError = EPngFault<TPngFault::Error>;
using EPngUnexpectedEnd = EPngFault<TPngFault::UnexpectedEnd>;
using EPngInvalidCRC = EPngFault<TPngFault::InvalidCRC>;
using EPngInvalidIHDR = EPngFault<TPngFault::InvalidIHDR>;
using EPNGMissingMultipleIDAT = EPngFault<TPngFault::MissingMultipleIDAT>;
using EPNGZLIBError = EPngFault<TPngFault::ZLIBError>;
using EPNGInvalidPalette = EPngFault<TPngFault::InvalidPalette>;
using EPNGInvalidFileHeader = EPngFault<TPngFault::InvalidFileHeader>;
using EPNGIHDRNotFirst = EPngFault<TPngFault::IHDRNotFirst>;
using EPNGSizeExceeds = EPngFault<TPngFault::SizeExceeds>;
using EPNGUnknownCriticalChunk = EPngFault<TPngFault::UnknownCriticalChunk>;
using EPNGUnknownCompression = EPngFault<TPngFault::UnknownCompression>;
using EPNGUnknownInterlace = EPngFault<TPngFault::UnknownInterlace>;
using EPNGNoImageData = EPngFault<TPngFault::NoImageData>;
using EPNGHeaderNotPresent = EPngFault<TPngFault::HeaderNotPresent>;

// The texts of the faults that have exactly one.
extern const wchar_t* const kPngTextOutMemory;
extern const wchar_t* const kPngTextUnexpectedEnd;
extern const wchar_t* const kPngTextInvalidCRC;
extern const wchar_t* const kPngTextInvalidIHDR;
extern const wchar_t* const kPngTextMissingMultipleIDAT;
extern const wchar_t* const kPngTextZLIBError;  // followed by the zlib code's text
extern const wchar_t* const kPngTextInvalidPalette;
extern const wchar_t* const kPngTextInvalidFileHeader;
extern const wchar_t* const kPngTextIHDRNotFirst;
extern const wchar_t* const kPngTextSizeExceeds;
extern const wchar_t* const kPngTextUnknownCriticalChunk;
extern const wchar_t* const kPngTextUnknownCompression;
extern const wchar_t* const kPngTextUnknownInterlace;
extern const wchar_t* const kPngTextNoImageData;
extern const wchar_t* const kPngTextHeaderNotPresent;
// EPngError's three texts.
extern const wchar_t* const kPngTextIncompatibleChunk;
extern const wchar_t* const kPngTextNoSuchPaletteEntry;
extern const wchar_t* const kPngTextCannotResize;

template <class E>
[[noreturn]] void RaisePngError(const String& text)
{
    throw E(text);
}

// "data error (-3)" and kin: the part of an EPNGZLIBError message after "Description: ".
String ZlibCodeText(int code);
