#include "uploader/core/HttpText.h"

#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"

#include <cstdint>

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
