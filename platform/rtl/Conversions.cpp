#include "rtl/Conversions.h"

#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Parses like Pascal's Val: the magnitude and whether it was hexadecimal.
bool ParseInteger(const String& text, bool& negative, bool& hex, std::uint64_t& magnitude)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    hex = false;
    if (i < text.size() && text[i] == L'$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return false;
    const unsigned base = hex ? 16 : 10;
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return false;
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    return true;
}

[[noreturn]] void RaiseNotInteger(const String& text)
{
    throw EConvertError(L"'" + text + L"' is not a valid integer value");
}

}  // namespace

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

String IntToStr(std::int64_t value)
{
    return std::to_wstring(value);
}

String HexDigits(std::uint64_t value, int digits)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    String result;
    do {
        result.insert(result.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value);
    if (static_cast<int>(result.size()) < digits)
        result.insert(0, digits - result.size(), L'0');
    return result;
}

bool TryStrToInt(const String& text, int& value)
{
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(text, negative, hex, magnitude))
        return false;
    if (hex) {
        if (magnitude > 0xFFFFFFFFu)
            return false;
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
        value = static_cast<int>(bits);
        return true;
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return false;
    value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
    return true;
}

int StrToInt(const String& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        RaiseNotInteger(text);
    return value;
}

int StrToIntDef(const String& text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TryStrToInt64(const String& text, std::int64_t& value)
{
    bool negative, hex;
    std::uint64_t magnitude;
    if (!ParseInteger(text, negative, hex, magnitude))
        return false;
    if (!hex && magnitude > (negative ? 0x8000000000000000u : 0x7FFFFFFFFFFFFFFFu))
        return false;
    value = static_cast<std::int64_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

std::int64_t StrToInt64(const String& text)
{
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value))
        RaiseNotInteger(text);
    return value;
}

std::int64_t StrToInt64Def(const String& text, std::int64_t defaultValue)
{
    std::int64_t value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

String FloatToStr(double value)
{
    return FormatGeneral(value, 15, FormatSettings.DecimalSeparator);
}

bool TryStrToFloat(const String& text, double& value)
{
    const String trimmed = [&] {
        std::size_t start = 0, end = text.size();
        while (start < end && text[start] == L' ') ++start;
        while (end > start && text[end - 1] == L' ') --end;
        return text.substr(start, end - start);
    }();
    // Rewritten in the C form for from_chars: digits, one '.', an exponent; nothing else.
    std::string plain;
    bool digits = false, point = false, exponent = false;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const wchar_t c = trimmed[i];
        if (c >= L'0' && c <= L'9') {
            digits = true;
            plain.push_back(static_cast<char>(c));
        } else if ((c == L'+' || c == L'-') && (i == 0 || (exponent && (plain.back() == 'e')))) {
            plain.push_back(static_cast<char>(c));
        } else if (c == FormatSettings.DecimalSeparator && !point && !exponent) {
            point = true;
            plain.push_back('.');
        } else if ((c == L'e' || c == L'E') && digits && !exponent) {
            exponent = true;
            plain.push_back('e');
        } else {
            return false;
        }
    }
    if (!digits || plain.back() == 'e' || plain.back() == '+' || plain.back() == '-')
        return false;
    const char* begin = plain.data();
    if (*begin == '+')
        ++begin;
    double parsed = 0;
    const auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), parsed);
    if (error != std::errc() || end != plain.data() + plain.size())
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const String& text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(L"'" + text + L"' is not a valid floating point value");
    return value;
}

double StrToFloatDef(const String& text, double defaultValue)
{
    double value = 0;
    return TryStrToFloat(text, value) ? value : defaultValue;
}

std::int64_t Round(double value)
{
    const double rounded = std::nearbyint(value);
    // 2^63 itself does not fit; NaN fails both tests.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw EInvalidOp(L"Invalid floating point operation");
    return static_cast<std::int64_t>(rounded);
}

#ifndef _WIN32
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t dividend = c < 0 ? -product : product;
    const std::int64_t half = divisor / 2;
    const std::int64_t result = dividend >= 0 ? (dividend + half) / divisor : (dividend - half) / divisor;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}
#endif
