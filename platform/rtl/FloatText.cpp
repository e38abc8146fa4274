#include "rtl/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kMaxDigits = 18;

// value = 0.d1d2d3... x 10^pointPosition
struct TDecimal {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

TDecimal ToDecimal(double value)
{
    TDecimal result;
    result.negative = std::signbit(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kMaxDigits - 1, std::fabs(value));
    for (const char* p = buffer; *p && *p != 'e'; ++p)
        if (*p != '.')
            result.digits.push_back(*p);
    result.pointPosition = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    if (result.digits.find_first_not_of('0') == std::string::npos) {
        result.digits.clear();
        result.pointPosition = 0;
    }
    return result;
}

// Keeps `count` digits, rounding half away from zero on the 18-digit text.
void RoundTo(TDecimal& number, int count)
{
    if (count >= static_cast<int>(number.digits.size()))
        return;
    if (count < 0) {
        number.digits.clear();
        return;
    }
    const bool up = number.digits[count] >= '5';
    number.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && number.digits[i] == '9')
            number.digits[i--] = '0';
        if (i >= 0) {
            ++number.digits[i];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            number.digits.pop_back();
            ++number.pointPosition;
            if (count == 0)
                number.digits = "1";
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
        number.pointPosition = 0;
}

bool SpecialValue(double value, String& text)
{
    if (std::isnan(value))
        text = L"NAN";
    else if (std::isinf(value))
        text = value < 0 ? L"-INF" : L"INF";
    else
        return false;
    return true;
}

// The value to `precision` significant digits (clamped to what the 18-digit text holds).
TDecimal Significant(double value, int& precision)
{
    precision = std::max(1, std::min(precision, kMaxDigits));
    TDecimal number = ToDecimal(value);
    RoundTo(number, precision);
    return number;
}

String Widen(const std::string& text) { return String(text.begin(), text.end()); }

// A zero result carries no minus sign.
String Sign(const TDecimal& number) { return number.negative && !number.digits.empty() ? L"-" : L""; }

}  // namespace

String FormatFixed(double value, int decimals, wchar_t decimalSeparator, wchar_t thousandSeparator)
{
    String special;
    if (SpecialValue(value, special))
        return special;
    TDecimal number = ToDecimal(value);
    RoundTo(number, number.pointPosition + decimals);
    std::string integer, fraction;
    for (int i = 0; i < number.pointPosition; ++i)
        integer.push_back(i < static_cast<int>(number.digits.size()) ? number.digits[i] : '0');
    if (integer.empty())
        integer = "0";
    for (int i = 0; i < decimals; ++i) {
        const int index = number.pointPosition + i;
        fraction.push_back(index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0');
    }
    String result = Widen(integer);
    if (thousandSeparator)
        for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3)
            result.insert(result.begin() + at, thousandSeparator);
    if (decimals > 0)
        result += decimalSeparator + Widen(fraction);
    return Sign(number) + result;
}

String FormatExponent(double value, int precision, wchar_t decimalSeparator)
{
    String special;
    if (SpecialValue(value, special))
        return special;
    TDecimal number = Significant(value, precision);
    number.digits.resize(precision, '0');
    const int exponent = number.digits.find_first_not_of('0') == std::string::npos ? 0 : number.pointPosition - 1;
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    String result = Sign(number) + Widen(number.digits.substr(0, 1));
    if (precision > 1)
        result += decimalSeparator + Widen(number.digits.substr(1));
    return result + Widen(exponentText);
}

String FormatGeneral(double value, int precision, wchar_t decimalSeparator)
{
    String special;
    if (SpecialValue(value, special))
        return special;
    const TDecimal number = Significant(value, precision);
    if (number.digits.empty())
        return L"0";
    const std::string& d = number.digits;
    String result = Sign(number);
    if (number.pointPosition > precision || std::fabs(value) < 0.00001) {
        result += Widen(d.substr(0, 1));
        if (d.size() > 1)
            result += decimalSeparator + Widen(d.substr(1));
        return result + L"E" + std::to_wstring(number.pointPosition - 1);
    }
    if (number.pointPosition <= 0)
        return result + L"0" + decimalSeparator + String(-number.pointPosition, L'0') + Widen(d);
    if (static_cast<int>(d.size()) <= number.pointPosition)
        return result + Widen(d) + String(number.pointPosition - d.size(), L'0');
    return result + Widen(d.substr(0, number.pointPosition)) + decimalSeparator + Widen(d.substr(number.pointPosition));
}
