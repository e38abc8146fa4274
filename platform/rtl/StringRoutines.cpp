#include "rtl/StringRoutines.h"

#include <algorithm>

namespace {

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

template <typename Map>
String MapChars(const String& text, Map map)
{
    String result(text);
    std::transform(result.begin(), result.end(), result.begin(), map);
    return result;
}

template <typename Map>
int CompareMapped(const String& a, const String& b, Map map)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<std::uint32_t>(map(a[i]));
        const auto cb = static_cast<std::uint32_t>(map(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool InPairRange(wchar_t c, wchar_t first, wchar_t last) { return c >= first && c <= last; }

}  // namespace

std::wstring_view TrimView(std::wstring_view text)
{
    while (!text.empty() && static_cast<std::uint32_t>(text.back()) <= L' ')
        text.remove_suffix(1);
    while (!text.empty() && static_cast<std::uint32_t>(text.front()) <= L' ')
        text.remove_prefix(1);
    return text;
}

// One copy of what stays: INI files trim every line, name and value they read.
String Trim(const String& text) { return String(TrimView(text)); }

String TrimLeft(const String& text)
{
    std::size_t start = 0;
    while (start < text.size() && static_cast<std::uint32_t>(text[start]) <= L' ')
        ++start;
    return text.substr(start);
}

String TrimRight(const String& text)
{
    std::size_t end = text.size();
    while (end > 0 && static_cast<std::uint32_t>(text[end - 1]) <= L' ')
        --end;
    return text.substr(0, end);
}

wchar_t AnsiUpperChar(wchar_t c)
{
    if (c < 0x80)
        return AsciiUpper(c);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<wchar_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A alternates upper and lower case; the parity flips in two stretches.
    if ((InPairRange(c, 0x100, 0x137) || InPairRange(c, 0x14A, 0x177)) && (c & 1))
        return static_cast<wchar_t>(c - 1);
    if ((InPairRange(c, 0x139, 0x148) || InPairRange(c, 0x179, 0x17E)) && !(c & 1))
        return static_cast<wchar_t>(c - 1);
    if (c == 0x3C2)
        return 0x3A3;
    if (InPairRange(c, 0x3B1, 0x3C9) || InPairRange(c, 0x430, 0x44F))
        return static_cast<wchar_t>(c - 0x20);
    if (InPairRange(c, 0x450, 0x45F))
        return static_cast<wchar_t>(c - 0x50);
    return c;
}

wchar_t AnsiLowerChar(wchar_t c)
{
    if (c < 0x80)
        return AsciiLower(c);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<wchar_t>(c + 0x20);
    if (c == 0x178)
        return 0xFF;
    if ((InPairRange(c, 0x100, 0x137) || InPairRange(c, 0x14A, 0x177)) && !(c & 1))
        return static_cast<wchar_t>(c + 1);
    if ((InPairRange(c, 0x139, 0x148) || InPairRange(c, 0x179, 0x17E)) && (c & 1))
        return static_cast<wchar_t>(c + 1);
    if ((InPairRange(c, 0x391, 0x3A9) && c != 0x3A2) || InPairRange(c, 0x410, 0x42F))
        return static_cast<wchar_t>(c + 0x20);
    if (InPairRange(c, 0x400, 0x40F))
        return static_cast<wchar_t>(c + 0x50);
    return c;
}

String UpperCase(const String& text) { return MapChars(text, AsciiUpper); }
String LowerCase(const String& text) { return MapChars(text, AsciiLower); }
String AnsiUpperCase(const String& text) { return MapChars(text, AnsiUpperChar); }
String AnsiLowerCase(const String& text) { return MapChars(text, AnsiLowerChar); }

int CompareStr(const String& a, const String& b)
{
    return CompareMapped(a, b, [](wchar_t c) { return c; });
}

int CompareText(const String& a, const String& b) { return CompareMapped(a, b, AsciiUpper); }
bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }
int AnsiCompareStr(const String& a, const String& b) { return CompareStr(a, b); }
int AnsiCompareText(const String& a, const String& b) { return CompareMapped(a, b, AnsiUpperChar); }
bool AnsiSameText(const String& a, const String& b) { return a.size() == b.size() && AnsiCompareText(a, b) == 0; }

bool StartsWithText(const String& text, const String& prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(static_cast<unsigned char>(a[i])) != AsciiUpper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

String StringReplaceAll(const String& text, const String& from, const String& to, bool ignoreCase)
{
    if (from.empty())
        return text;
    const String haystack = ignoreCase ? AnsiUpperCase(text) : text;
    const String needle = ignoreCase ? AnsiUpperCase(from) : from;
    String result;
    std::size_t start = 0;
    for (std::size_t found; (found = haystack.find(needle, start)) != String::npos; start = found + from.size())
        result.append(text, start, found - start).append(to);
    return result.append(text, start, String::npos);
}
