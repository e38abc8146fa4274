#include "skin/language/LanguageFile.h"

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"

#include <algorithm>

namespace {

bool StaysPlainInStoredForm(unsigned char byte)
{
    return byte == '\r' || byte == '\n' || (byte >= 0x20 && byte <= 0x7E && byte != '%');
}

String ReplaceBlankEnds(const String& value)
{
    std::size_t first = 0;
    while (first < value.size() && value[first] == L' ')
        ++first;
    if (first == value.size()) {
        String all;
        for (std::size_t i = 0; i < value.size(); ++i)
            all += L"<SP>";
        return all;
    }
    std::size_t last = value.size();
    while (value[last - 1] == L' ')
        --last;
    String result;
    for (std::size_t i = 0; i < first; ++i)
        result += L"<SP>";
    result.append(value, first, last - first);
    for (std::size_t i = last; i < value.size(); ++i)
        result += L"<SP>";
    return result;
}

}  // namespace

std::string LoadFileToString(const String& fileName)
{
    try {
        TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
        const std::int64_t size = std::min<std::int64_t>(file.Size(), kMaxLanguageFileSize);
        std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
        bytes.resize(static_cast<std::size_t>(file.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()))));
        return bytes;
    } catch (const EStreamError&) {
        return {};
    }
}

std::string LanguageFileBytes(std::string bytes)
{
    const std::string_view head = std::string_view(bytes).substr(0, 2);
    if (head != "\xFF\xFE" && head != "\xFE\xFF")
        return bytes;
    return "\xEF\xBB\xBF" + StringToUtf8(DecodeText(bytes).Text);
}

String DecodeLangValue(const String& text)
{
    return StringReplaceAll(StringReplaceAll(text, L"<BR>", L"\r\n", true), L"<SP>", L" ", true);
}

String EncodeLangValue(const String& text)
{
    String result = StringReplaceAll(text, L"\r\n", L"<BR>");
    result = StringReplaceAll(result, L"\r", L"<BR>");
    return StringReplaceAll(result, L"\n", L"<BR>");
}

String LangFileValue(const String& text)
{
    return ReplaceBlankEnds(EncodeLangValue(text));
}

String EscapeLangText(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    bytes = bytes.substr(0, bytes.find('\0'));
    String stored;
    stored.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (StaysPlainInStoredForm(byte)) {
            stored += static_cast<wchar_t>(byte);
        } else {
            stored += L'%';
            stored += static_cast<wchar_t>(kHex[byte >> 4]);
            stored += static_cast<wchar_t>(kHex[byte & 0xF]);
        }
    }
    return stored;
}

std::string UnescapeLangText(const String& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'%') {
            if (static_cast<std::uint32_t>(c) < 0x80) {
                bytes += static_cast<char>(c);
            } else {
                const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                                  text[i + 1] <= 0xDFFF;
                bytes += StringToUtf8(text.substr(i, pair ? 2 : 1));
                i += pair ? 1 : 0;
            }
            continue;
        }
        const String position = IntToStr(static_cast<std::int64_t>(i) + 1);
        if (i + 1 < text.size() && text[i + 1] == L'%') {
            bytes += '%';
            ++i;
            continue;
        }
        if (text.size() - i < 3)
            throw EConvertError(L"Error decoding URL style (%XX) encoded string at position " + position);
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            throw EConvertError(L"Invalid URL encoded character (" + text.substr(i, 3) + L") at position " + position);
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}
