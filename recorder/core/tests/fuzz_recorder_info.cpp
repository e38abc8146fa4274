// The status text's pattern comes from a language file, and the file name in it from the user: any
// text must fill without fault, and every pattern-free text must come back as it went in.
#include "recorder/core/FormRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    recorder::TRecorderInfo info;
    info.FileName = text;
    info.Time = recorder::RecordedTimeText(static_cast<long long>(size) * 997);
    info.AreaKnown = size % 2 == 0;
    info.Area = {-static_cast<int>(size), 3, static_cast<int>(size), 7};
    const std::wstring filled = recorder::FillRecorderInfo(text, info);
    if (text.find(L'%') == std::wstring::npos && filled != text)
        std::abort();
    (void)recorder::NameWithFormatExtension(text, L"mp4");
    return 0;
}
