#include "rtl/TextFile.h"

#include <cstdint>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1 controls of the same
// value, as Windows maps them, so every byte survives a round trip.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

String Decode1252(std::string_view bytes)
{
    String text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.push_back(static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b));
    }
    return text;
}

std::optional<std::string> Encode1252(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::uint32_t>(c);
        if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) {
            bytes.push_back(static_cast<char>(unit));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i)
            if (kHighControls[i] == unit)
                found = i;
        if (found < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(0x80 + found));
    }
    return bytes;
}

TAnsiCodePage& CurrentCodePage()
{
    static TAnsiCodePage codePage = Windows1252CodePage();
    return codePage;
}

// Valid UTF-8 that is not plain ASCII.
bool LooksLikeUtf8(std::string_view bytes)
{
    bool multiByte = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else return false;
        if (i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second >= 0x90))
            return false;  // overlong, surrogate or beyond U+10FFFF
        multiByte = true;
        i += length;
    }
    return multiByte;
}

String DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    String text;
    text.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if constexpr (sizeof(wchar_t) == 2) {
            text.push_back(static_cast<wchar_t>(unit));  // surrogates pass through as they are
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
                   unitAt(i + 2) <= 0xDFFF) {
            AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else {
            AppendCodePoint(text, unit);
        }
    }
    if (i < bytes.size())
        text.push_back(static_cast<wchar_t>(0xFFFD));  // a dangling odd byte
    return text;
}

std::string EncodeUtf16(std::wstring_view text, bool bigEndian)
{
    std::string bytes;
    bytes.reserve(text.size() * 2 + 2);
    const auto put = [&](std::uint32_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    };
    put(0xFEFF);
    for (const wchar_t c : text) {
        const auto value = static_cast<std::uint32_t>(c);
        if (sizeof(wchar_t) > 2 && value >= 0x10000 && value <= 0x10FFFF) {
            put(0xD800 + ((value - 0x10000) >> 10));
            put(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            put(value > 0xFFFF ? 0xFFFD : value);
        }
    }
    return bytes;
}

}  // namespace

TAnsiCodePage Windows1252CodePage()
{
    return {Decode1252, Encode1252};
}

void SetAnsiCodePage(TAnsiCodePage codePage)
{
    CurrentCodePage() = codePage;
}

String DecodeAnsi(std::string_view bytes)
{
    return CurrentCodePage().Decode(bytes);
}

TDecodedText DecodeText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return {Utf8ToString(bytes.substr(3)), TTextEncoding::Utf8Bom};
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return {DecodeUtf16(bytes.substr(2), false), TTextEncoding::Utf16LE};
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return {DecodeUtf16(bytes.substr(2), true), TTextEncoding::Utf16BE};
    if (LooksLikeUtf8(bytes))
        return {Utf8ToString(bytes), TTextEncoding::Utf8};
    return {CurrentCodePage().Decode(bytes), TTextEncoding::Ansi};
}

std::string EncodeText(std::wstring_view text, TTextEncoding& encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8:
        return StringToUtf8(text);
    case TTextEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + StringToUtf8(text);
    case TTextEncoding::Utf16LE:
        return EncodeUtf16(text, false);
    case TTextEncoding::Utf16BE:
        return EncodeUtf16(text, true);
    case TTextEncoding::Ansi:
        break;
    }
    if (auto bytes = CurrentCodePage().Encode(text))
        return *bytes;
    encoding = TTextEncoding::Utf8Bom;
    return "\xEF\xBB\xBF" + StringToUtf8(text);
}
