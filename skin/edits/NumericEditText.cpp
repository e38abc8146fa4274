#include "skin/edits/NumericEditText.h"

#include "rtl/Conversions.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

long Occurrences(const String& text, wchar_t c) { return std::count(text.begin(), text.end(), c); }

bool IsSeparatorAllowed(const TskNumericFormat& format) { return format.valueType == vtFloat; }

// Fixed notation reaches its limit where the digits before the separator exceed the precision.
constexpr double kFixedNotationLimit = 1e15;
constexpr int kFloatPrecision = 15;
constexpr double kLargestRoundable = 9.0e18;

}  // namespace

String TextAfterTyping(const String& text, int selStart, int selLength, wchar_t typed)
{
    const int length = static_cast<int>(text.size());
    const int start = std::clamp(selStart, 0, length);
    const int count = std::clamp(selLength, 0, length - start);
    String result = text;
    result.replace(static_cast<size_t>(start), static_cast<size_t>(count), 1, typed);
    return result;
}

bool IsAcceptedNumericChar(wchar_t typed, const String& resultingText, const TskNumericFormat& format)
{
    if (typed < 32)
        return typed != L'\r' && typed != L'\n' && typed != L'\t';
    if (IsDigit(typed))
        return !IsValidNumericText(resultingText, format) || ParseNumericText(resultingText, format).has_value();
    if (typed == L'-')
        return Occurrences(resultingText, L'-') == 1 && resultingText.front() == L'-';
    if (typed == format.decimalSeparator && IsSeparatorAllowed(format))
        return Occurrences(resultingText, format.decimalSeparator) == 1;
    return false;
}

bool IsValidNumericText(const String& text, const TskNumericFormat& format)
{
    if (text.empty() || text == L"-")
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsDigit(c))
            continue;
        if (c == L'-' && i == 0)
            continue;
        if (IsSeparatorAllowed(format) && c == format.decimalSeparator && i > 0)
            continue;
        return false;
    }
    return !IsSeparatorAllowed(format) || Occurrences(text, format.decimalSeparator) <= 1;
}

bool IsUnfinishedNumericText(const String& text, const TskNumericFormat& format)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const bool sign = text[i] == L'-' && i == 0;
        const bool separator = IsSeparatorAllowed(format) && text[i] == format.decimalSeparator;
        if (!sign && !separator)
            return false;
    }
    return Occurrences(text, format.decimalSeparator) <= 1;
}

std::optional<double> ParseNumericText(const String& text, const TskNumericFormat& format)
{
    if (!IsValidNumericText(text, format))
        return std::nullopt;
    if (format.valueType == vtInteger) {
        int value = 0;
        if (!TryStrToInt(text, value))
            return std::nullopt;
        return value;
    }
    // The conversion reads the process-wide separator; a valid text holds no other non-digit.
    String converted = text;
    std::replace(converted.begin(), converted.end(), format.decimalSeparator, FormatSettings.DecimalSeparator);
    double value = 0;
    if (!TryStrToFloat(converted, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ClampNumericValue(double value, double minValue, double maxValue)
{
    if (maxValue == minValue)
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

String FormatNumericValue(double value, const TskNumericFormat& format)
{
    if (format.valueType == vtInteger) {
        // Beyond what 64 bits hold the rounding has no integer to give.
        if (!std::isfinite(value))
            return L"0";
        return IntToStr(Round(std::clamp(value, -kLargestRoundable, kLargestRoundable)));
    }
    if (std::fabs(value) >= kFixedNotationLimit)
        return FormatExponent(value, kFloatPrecision, format.decimalSeparator);
    return FormatFixed(value, std::clamp(format.decimals, 0, 18), format.decimalSeparator);
}

bool NeedsImmediateRewrite(double parsed, double clamped, double minValue, double maxValue)
{
    const bool beyondUpper = clamped < parsed && (clamped >= 0 || parsed >= 0);
    const bool beyondLowerAmongNegatives = clamped > parsed && clamped < 0 && parsed < 0;
    const bool negativeBelowPositiveRange = minValue > 0 && parsed < 0;
    const bool positiveAboveNegativeRange = maxValue < 0 && parsed > 0;
    return beyondUpper || beyondLowerAmongNegatives || negativeBelowPositiveRange || positiveAboveNegativeRange;
}
