#pragma once
// The runtime's text type: UTF-16 like the wide Win32 API, so strings cross to Windows unconverted.
// (In the native Linux build wchar_t is 32 bits wide and a String holds code points; the conversions
// below work for either width.)
#include <string>
#include <string_view>

using String = std::wstring;

// Invalid or truncated UTF-8 sequences become U+FFFD: bad bytes in a settings file must not stop
// the reader.
String Utf8ToString(std::string_view utf8);

// Unpaired surrogates become U+FFFD, so the result is always valid UTF-8.
std::string StringToUtf8(std::wstring_view text);

// Appends one Unicode code point in this platform's wchar_t encoding (a surrogate pair where
// wchar_t is 16 bits wide).
void AppendCodePoint(String& text, char32_t codePoint);
