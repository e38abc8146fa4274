// Any text and any typed character through the numeric edits' rules: nothing may crash, and every
// number read back must be finite, bounded when asked and written in a form that reads back.
#include "skin/edits/NumericEditText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    TskNumericFormat format;
    format.valueType = (data[0] & 1) ? vtFloat : vtInteger;
    format.decimalSeparator = (data[0] & 2) ? L',' : L'.';
    format.decimals = data[1] % 20;
    String text;
    for (std::size_t i = 3; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));
    const String typed = TextAfterTyping(text, data[2] % 8, data[2] / 8 % 8, static_cast<wchar_t>(data[2]));
    IsAcceptedNumericChar(static_cast<wchar_t>(data[2]), typed, format);
    if (const auto value = ParseNumericText(text, format)) {
        if (!std::isfinite(*value))
            std::abort();
        const double clamped = ClampNumericValue(*value, -100, 100);
        if (clamped < -100 || clamped > 100)
            std::abort();
        NeedsImmediateRewrite(*value, clamped, -100, 100);
        const String written = FormatNumericValue(clamped, format);
        if (!IsValidNumericText(written, format) && written != L"-0")
            std::abort();
    }
    return 0;
}
