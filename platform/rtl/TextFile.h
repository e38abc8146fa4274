#pragma once
// How text files (settings, language and skin INI text) are read and written. A file is read as
// bytes: UTF-8 with or without a byte-order mark, UTF-16 with a mark, anything else in the ANSI code
// page. It is written back in the form it was read, so a user's file keeps its encoding.
#include "rtl/String.h"

#include <optional>
#include <string>
#include <string_view>

enum class TTextEncoding {
    Ansi,      // no mark, not UTF-8 (or plain ASCII)
    Utf8,      // no mark, but valid UTF-8 with at least one multi-byte sequence
    Utf8Bom,
    Utf16LE,   // with its mark
    Utf16BE,   // with its mark
};

struct TDecodedText {
    String Text;
    TTextEncoding Encoding = TTextEncoding::Ansi;
};

TDecodedText DecodeText(std::string_view bytes);
// A text that the ANSI code page cannot hold is written as UTF-8 with a mark instead, so nothing is
// lost; `encoding` then tells the caller which form was used.
std::string EncodeText(std::wstring_view text, TTextEncoding& encoding);

// The ANSI code page. The portable default is Windows-1252; a Windows program installs the system's
// code page at start-up. Encode answers nullopt for a text the code page cannot hold.
struct TAnsiCodePage {
    String (*Decode)(std::string_view bytes);
    std::optional<std::string> (*Encode)(std::wstring_view text);
};
void SetAnsiCodePage(TAnsiCodePage codePage);
TAnsiCodePage Windows1252CodePage();
// Bytes in the ANSI code page in use, as they stand (no mark or UTF-8 detection).
String DecodeAnsi(std::string_view bytes);

