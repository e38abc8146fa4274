#pragma once
// Trimming, case conversion and comparison. The plain forms (UpperCase, SameText, CompareText)
// touch ASCII letters only; the Ansi forms also map the accented Latin, Greek and Cyrillic letters,
// as the Windows calls they stand for do.
#include "rtl/String.h"

#include <string_view>

// Trim removes every character up to and including the space (control characters too).
String Trim(const String& text);
// The same cut as a view into text, for parsers that copy only what they keep.
std::wstring_view TrimView(std::wstring_view text);
String TrimLeft(const String& text);
String TrimRight(const String& text);

String UpperCase(const String& text);
String LowerCase(const String& text);
String AnsiUpperCase(const String& text);
String AnsiLowerCase(const String& text);
wchar_t AnsiUpperChar(wchar_t c);
wchar_t AnsiLowerChar(wchar_t c);

// <0, 0 or >0.
int CompareStr(const String& a, const String& b);
int CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);
int AnsiCompareStr(const String& a, const String& b);
int AnsiCompareText(const String& a, const String& b);
bool AnsiSameText(const String& a, const String& b);
// The first characters of text are prefix, letters in either case (ASCII); an empty prefix always
// matches.
bool StartsWithText(const String& text, const String& prefix);
// The same rules for byte texts (protocol words, reply keys): ASCII letters in either case.
bool SameText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix);

// Replaces every occurrence of `from`, optionally without regard to case.
String StringReplaceAll(const String& text, const String& from, const String& to, bool ignoreCase = false);
