#pragma once
// English texts for the numbers the download component meets (binding status, HTTP status,
// WinINet errors, COM results), and the byte and time texts of its progress event. The texts are
// fixed in the program: the component reports them as they stand, in every language.
#include "rtl/String.h"

#include <cstdint>

String ResponseCodeToText(std::int32_t code);
String DataAvailableFlagsToText(std::uint32_t flags);
String SecondsToTimeText(std::int32_t seconds);  // hh:mm:ss, hours wrapping at 60
// Sets `text` to the size in b, Kb or Mb with two decimals; leaves it alone for 0 bytes or less.
void FormatByteSize(double bytes, String& text);
String ReplaceChar(const String& text, wchar_t from, wchar_t to);
