#include "uploader/core/HttpText.h"

#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace {

String DecodeUtf16LE(std::string_view bytes)
{
    String text;
    const std::size_t units = bytes.size() / 2;
    text.reserve(units);
    auto unitAt = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                     static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        const bool lone = unit >= 0xD800 && unit <= 0xDFFF;
        AppendCodePoint(text, lone ? 0xFFFD : unit);
    }
    return text;
}

bool KeptAsIs(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '$': case '\'': case '(': case ')': case '*': case '-': case '.': case '_': case '@':
        return true;
    default:
        return false;
    }
}

}  // namespace

String HttpBytesToString(std::string_view bytes, THttpCharset charset)
{
    switch (charset) {
    case KUnicode:
        return DecodeUtf16LE(bytes);
    case KUTF8:
        return Utf8ToString(bytes);
    case KAnsi:
    default:
        return DecodeAnsi(bytes);
    }
}

std::string UrlEncodeFormValue(const String& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = StringToUtf8(value);
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

TUrlParts ParseURL(const String& address)
{
    String rest = address;
    // As the uploader always did: the first seven characters go once "http://" appears anywhere.
    if (LowerCase(address).find(L"http://") != String::npos)
        rest = rest.size() > 7 ? rest.substr(7) : String();
    const auto slash = rest.find(L'/');
    if (slash == String::npos)
        return {String(), rest};
    return {rest.substr(0, slash), rest.substr(slash)};
}

namespace {

bool IsHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsHostCharacter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

// Unreserved and reserved characters of a URL other than "%", which is checked with its digits.
bool IsUrlCharacter(wchar_t c)
{
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
        return true;
    return c != 0 && std::wstring_view(L"-._~:/?#[]@!$&'()*+,;=").find(c) != std::wstring_view::npos;
}

}  // namespace

bool IsWebAddress(const String& address)
{
    const String scheme = LowerCase(address.substr(0, 8));
    std::size_t at = 0;
    if (scheme.compare(0, 7, L"http://") == 0)
        at = 7;
    else if (scheme.compare(0, 8, L"https://") == 0)
        at = 8;
    else
        return false;
    const std::size_t hostEnd = std::min(address.find_first_of(L"/?#", at), address.size());
    std::wstring_view host(address.data() + at, hostEnd - at);
    const std::size_t colon = host.rfind(L':');
    if (colon != std::wstring_view::npos && host.find(L']', colon) == std::wstring_view::npos) {
        const std::wstring_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            return false;
        host = host.substr(0, colon);
    }
    if (host.size() >= 2 && host.front() == L'[' && host.back() == L']') {
        const std::wstring_view inside = host.substr(1, host.size() - 2);
        if (inside.empty() || !std::all_of(inside.begin(), inside.end(),
                                           [](wchar_t c) { return IsHexDigit(c) || c == L':' || c == L'.'; }))
            return false;
    } else if (host.empty() || host.front() == L'.' || host.front() == L'-' ||
               !std::all_of(host.begin(), host.end(), IsHostCharacter)) {
        return false;
    }
    for (std::size_t i = hostEnd; i < address.size(); ++i) {
        const wchar_t c = address[i];
        if (c == L'%') {
            if (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2]))
                return false;
            i += 2;
        } else if (!IsUrlCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string_view TrimmedHttpText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool SameHttpWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
