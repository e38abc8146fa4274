#pragma once
// The text side of the uploader's HTTP transfers: the reply's bytes as text by a declared
// character set, the form encoding of values, and the split of an address into host and path.
#include "rtl/String.h"

#include <string>
#include <string_view>

// The text between leading and trailing blanks and tabs, as header and reply lines are read.
std::string_view TrimmedHttpText(std::string_view text);
// Equal without regard to ASCII case, as header names and tokens compare.
bool SameHttpWord(std::string_view a, std::string_view b);

enum THttpCharset { KAnsi = 0, KUnicode = 1, KUTF8 = 2 };

// Malformed input never fails: an odd last byte of UTF-16 is ignored, and invalid UTF-8 or an
// unpaired surrogate becomes U+FFFD.
String HttpBytesToString(std::string_view bytes, THttpCharset charset);

// Letters, digits and ! $ ' ( ) * - . _ @ stay; a blank becomes "+"; every other byte of the
// value's UTF-8 form becomes "%" and two upper-case hex digits.
std::string UrlEncodeFormValue(const String& value);

struct TUrlParts {
    String Host;
    String Path;
};
// Plain HTTP only: a leading "http://" goes, the host runs up to the first "/", the path is the
// rest from that "/" on. An address without "/" gives an empty host and the whole text as path.
TUrlParts ParseURL(const String& address);

// True for a whole absolute web address: "http://" or "https://" (any case), a host name or address
// of letters, digits, "-", "." (or an IPv6 address in brackets) with an optional port, and a path,
// query and fragment of the characters a URL may hold, every "%" followed by two hexadecimal digits.
// Such an address reaches the browser as one argument and names a web page, nothing else.
bool IsWebAddress(const String& address);
