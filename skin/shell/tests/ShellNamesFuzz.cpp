// Masks, names and id lists of any bytes: the mask test and the bounded id-list walk never read
// outside their input, and a list the bounded walk accepts measures the same unbounded.
#include "skin/shell/IdListLayout.h"
#include "skin/shell/ShellNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t listSize = IdLayoutSizeWithin(data, size);
    if (listSize != 0 && (listSize > size || IdLayoutSize(data) != listSize))
        std::abort();
    // Mask and name: UTF-16 units, the first 0 unit between them.
    String mask, name;
    String* into = &mask;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        if (unit == 0 && into == &mask)
            into = &name;
        else
            into->push_back(unit);
    }
    const bool allowed = FileMaskAllows(mask, name);
    if (mask.empty() && allowed)
        std::abort();
    (void)CleanShellName(name);
    return 0;
}
