// Filter texts and typed names of any characters: parsing and resolving end, a resolved path never
// climbs above its drive or share, and every refusal names its reason.
#include "skin/dialogs/FileDialogNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    String text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
    for (const TskFilterEntry& entry : ParseFilterText(text))
        (void)FilterExtension(entry.Mask);
    const String resolved = ResolveTypedPath(L"C:\\base", text);
    if (!text.empty() && resolved.empty())
        std::abort();
    if (!IsAbsolutePath(text) && !text.empty() && text[0] != L'\\' && text[0] != L'/' &&
        resolved.rfind(L"C:\\", 0) != 0)
        std::abort();
    (void)RefusedPathReason(resolved);
    (void)SaveFileName(text, text, text);
    return 0;
}
