#pragma once
// The text routines of language files (".lan"). A file is INI text whose values carry two
// markers, "<BR>" for a line break and "<SP>" for a blank, so that a value may span lines and
// keep blanks at its ends. The translators keep a file's text in an escaped "stored form", in
// which every byte outside printable ASCII (and "%" itself) is written "%xx": the form survives
// any list or stream that would mangle control characters or 8-bit text.
//
// Bytes travel as std::string, texts as String: the file's bytes are escaped as they are, and
// decoded into text (ANSI code page, or UTF-8 when the file says so) only when read.
#include "rtl/String.h"

#include <cstddef>
#include <string>
#include <string_view>

// Files beyond this size are read only this far: a language file is a few dozen kilobytes, and a
// runaway file must not take the process's memory (its stored form is three times larger).
inline constexpr std::size_t kMaxLanguageFileSize = 4u << 20;

// The whole file as bytes (opened for reading, others may read too); empty when the file cannot
// be opened. At most kMaxLanguageFileSize bytes are read.
std::string LoadFileToString(const String& fileName);

// A file's bytes as the language reader takes them. UTF-16 text (with its mark) becomes UTF-8 with
// a mark, since its NUL bytes would otherwise end the text after its first character.
std::string LanguageFileBytes(std::string bytes);

// Every "<BR>" becomes CR LF, then every "<SP>" one blank; letter case does not matter.
String DecodeLangValue(const String& text);
// Every CR LF becomes "<BR>", then every remaining CR and then every remaining LF.
String EncodeLangValue(const String& text);
// A text as a file value that reads back as that text: line breaks as "<BR>", and the blanks at
// either end as "<SP>" (the reader trims values). Lone CRs and LFs read back as CR LF.
String LangFileValue(const String& text);

// The stored form: the bytes up to the first NUL, each byte other than CR, LF, 0x20-0x24 and
// 0x26-0x7E written as "%" and two lower-case hexadecimal digits.
String EscapeLangText(std::string_view bytes);
// The bytes back from the stored form: "%" and two hexadecimal digits (either case) give that
// byte, "%%" one "%", any other character itself (characters beyond ASCII as UTF-8). A "%" with
// fewer than two characters after it, or not followed by hexadecimal digits, raises EConvertError
// naming its position (counted from 1).
std::string UnescapeLangText(const String& text);
