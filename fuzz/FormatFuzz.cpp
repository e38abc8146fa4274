// Format patterns come from language files too (message texts with their arguments), and date
// formats from settings: any pattern must give a text or a clear EConvertError, never a crash.
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/FormatDateTime.h"
#include "rtl/String.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const String pattern = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Format(pattern, {42, L"text", 3.25, -7LL, 2, 1e300});
    } catch (const EConvertError&) {
    }
    try {
        Format(pattern, {});
    } catch (const EConvertError&) {
    }
    FormatDateTime(pattern, EncodeDate(2007, 3, 4) + EncodeTime(15, 6, 7, 89));
    FormatDateTime(pattern, -1.25);
    return 0;
}
