#pragma once
// The packed skin (a ".skn" file, and the "Skin" data of a skin list item): a version, the length of
// the compressed data, and the compressed stream of a stored skin. The length is bounded by the bytes
// that follow it, so a forged header never makes a reader wait for, or allocate, what is not there.
#include "rtl/String.h"

#include <cstdint>

class TStream;
class TMemoryStream;

constexpr std::int32_t kPackedSkinVersion = 2;
constexpr std::int32_t kNewestReadablePackedSkinVersion = 3;

// Replaces compressed by the packed skin read from source's position. A version above 3, and a
// length of 0 or less, leave compressed empty (the skin loads nothing); a header cut short or a
// length past the end raises ESkinFileError.
void ReadPackedSkin(TStream& source, TMemoryStream& compressed);
// Version 2, the length and all of compressed.
void WritePackedSkin(TStream& dest, TMemoryStream& compressed);

// The same through a file; a missing file raises the runtime's file-open error.
void ReadPackedSkinFile(const String& fileName, TMemoryStream& compressed);
void WritePackedSkinFile(const String& fileName, TMemoryStream& compressed);
