// Typed keys and item texts of any kind: the search never reads outside the items, and what it finds
// begins with the text searched for.
#include "rtl/StringRoutines.h"
#include "skin/edits/SkinListSearch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Items: UTF-16 units up to a 0 unit each; after a 0,0 pair the keys, each a unit and a pause.
    std::vector<String> items(1);
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
        const wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) {
            if (items.back().empty())
                break;
            items.emplace_back();
            continue;
        }
        items.back().push_back(unit);
    }
    TskTypeAheadSearch search;
    std::uint32_t now = 0xFFFFF000u;
    int itemIndex = -1;
    for (i += 2; i + 2 < size; i += 3) {
        const wchar_t key = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        now += static_cast<std::uint32_t>(data[i + 2]) * 8;
        const String& text = search.Type(key, now, (data[i + 2] & 1) != 0);
        const int found = FindItemPrefix(items, text, SearchStartFor(text, itemIndex));
        if (found < -1 || found >= static_cast<int>(items.size()))
            std::abort();
        if (found >= 0) {
            const String& item = items[static_cast<std::size_t>(found)];
            if (item.size() < text.size() || AnsiUpperCase(item.substr(0, text.size())) != AnsiUpperCase(text))
                std::abort();
            const TskCompletion completion = CompleteTypedText(text, item);
            if (completion.SelStart + completion.SelLength != static_cast<int>(item.size()) || completion.SelLength < 0)
                std::abort();
            itemIndex = found;
        }
    }
    return 0;
}
