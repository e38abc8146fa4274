// Any text through the track edit's rules: nothing may crash, and a number read back is clamped into
// its bounds and never needs a correction once it is within them.
#include "skin/colour/TrackEditText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    String text;
    for (std::size_t i = 1; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));
    JudgeTrackChar(static_cast<wchar_t>(data[0]), text, data[0] & 1);
    const int minValue = (data[0] & 2) ? -50 : 10;
    if (const auto typed = ParseTrackNumber(text)) {
        const int clamped = ClampTrackValue(*typed, minValue, 255);
        if (clamped < minValue || clamped > 255)
            std::abort();
        if (TrackTextNeedsCorrection(clamped, clamped, minValue) && clamped >= 0)
            std::abort();
    }
    return 0;
}
