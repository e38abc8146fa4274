#pragma once
// A skin read as far as it goes without the toolkit: the inflated image, whose BMP files the
// container turns into bitmaps, and everything its INI says. Decoding touches no window, bitmap or
// shared state, so it may run on any thread; the skin container builds the skin from the result on
// the GUI thread (TskSkinData::LoadDecodedSkin).
#include "rtl/String.h"
#include "rtl/Stream.h"
#include "skin/files/StoredSkinImage.h"
#include "skin/form/SkinIniContent.h"

#include <optional>

struct TDecodedSkin {
    TStoredSkinImage Image;  // the pictures' BMP files, still as stored
    TskSkinIniContent Content;
};

// A stored skin's compressed stream (read from its start). Nothing for an image version this reader
// does not know; the readers' errors (ESkinFileError, EDecompressionError, EConvertError) for damage.
std::optional<TDecodedSkin> DecodeStoredSkin(TStream& compressed);

// What a packed skin file holds.
struct TDecodedSkinFile {
    // False when the file's packed version or length says it carries no skin (it loads nothing).
    bool HasStoredSkin = false;
    // Nothing also when the stored image's version is one this reader does not know.
    std::optional<TDecodedSkin> Skin;
};

// Reads and decodes a packed skin file; a missing file raises the runtime's file-open error.
TDecodedSkinFile DecodePackedSkinFile(const String& fileName);
