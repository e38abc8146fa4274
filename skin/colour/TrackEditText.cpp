#include "skin/colour/TrackEditText.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

bool IsTrackNumberText(const String& text)
{
    if (text.empty() || text == L"-")
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'-' ? i != 0 : (c < L'0' || c > L'9'))
            return false;
    }
    return true;
}

std::optional<int> ParseTrackNumber(const String& text)
{
    if (!IsTrackNumberText(text))
        return std::nullopt;
    const bool negative = text[0] == L'-';
    // Accumulate with saturation: only the side of the 32-bit range matters once it is passed.
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i] - L'0'));
    const std::int64_t number = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int ClampTrackValue(int value, int minValue, int maxValue)
{
    if (minValue == maxValue)
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

bool TrackTextNeedsCorrection(int typed, int clamped, int minValue)
{
    return typed > clamped || (typed < 0 && clamped < 0 && typed < clamped) || (typed < 0 && minValue > 0);
}

TrackCharVerdict JudgeTrackChar(wchar_t ch, const String& text, bool readOnly)
{
    bool allowed;
    if (ch == L'-')
        allowed = text.find(L'-') == String::npos;
    else if (ch == L'\r')
        allowed = false;
    else
        allowed = (ch >= L'0' && ch <= L'9') || ch < 32;
    if (allowed && readOnly && (ch >= 32 || ch == 8))
        allowed = false;
    return allowed ? TrackCharVerdict::Take : TrackCharVerdict::RefuseWithBeep;
}

int TrackMaxLength(int minValue, int maxValue)
{
    if (minValue == maxValue)
        return 0;
    return static_cast<int>(std::max(IntToStr(minValue).size(), IntToStr(maxValue).size()));
}

int WheelStep(long long wParam, int increment)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)) > 0 ? -increment : increment;
}
