#pragma once
// Packing a skin source folder, the INI text and the BMP pictures its [PICTURES] section names, into
// the compressed stream of a stored skin (image version 2, zlib level 9). tools/skin/skinpack.py
// packs the same way at build time; both give the same bytes.
#include "rtl/String.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TCustomIniFile;
class TMemoryStream;

// The sections every skin has: VERSION, PICTURES, FORMINFO, SKINOBJECTS and SKINCONTROLS.
bool IsSkinIniValid(const TCustomIniFile& ini);

// False, with compressed untouched, when the INI is not a skin's. Otherwise compressed is cleared
// first, so that a missing or broken picture (which raises) leaves it empty.
bool PackSkinFolder(const String& iniPath, TMemoryStream& compressed);

// The INI text as an image stores it: the file's lines, byte for byte, each ended by CR LF.
std::string StoredIniText(std::span<const std::uint8_t> fileBytes);
// A BMP file as an image stores it: checked to be one, and its header's size field set to its
// length, since readers of the image find each picture's end by that field.
std::vector<std::uint8_t> StoredBmpFile(std::vector<std::uint8_t> fileBytes, const String& what);
