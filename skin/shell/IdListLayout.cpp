#include "skin/shell/IdListLayout.h"

#include <cstring>

std::uint16_t IdEntryCount(const unsigned char* entry)
{
    std::uint16_t count = 0;
    std::memcpy(&count, entry, sizeof count);
    return count;
}

std::size_t IdLayoutSize(const unsigned char* list)
{
    if (!list)
        return 0;
    std::size_t size = 0;
    while (const std::uint16_t count = IdEntryCount(list + size))
        size += count;
    return size + 2;
}

int IdLayoutCount(const unsigned char* list)
{
    if (!list)
        return 0;
    int count = 0;
    for (std::size_t at = 0; const std::uint16_t bytes = IdEntryCount(list + at); at += bytes)
        ++count;
    return count;
}

std::size_t IdLayoutLastEntry(const unsigned char* list)
{
    if (!list)
        return IdLayoutNone;
    std::size_t last = IdLayoutNone;
    for (std::size_t at = 0; const std::uint16_t bytes = IdEntryCount(list + at); at += bytes)
        last = at;
    return last;
}

std::size_t IdLayoutSizeWithin(const unsigned char* bytes, std::size_t available)
{
    if (!bytes)
        return 0;
    std::size_t at = 0;
    while (at + 2 <= available) {
        const std::uint16_t count = IdEntryCount(bytes + at);
        if (count == 0)
            return at + 2;
        if (count < 2 || count > available - at)
            return 0;
        at += count;
    }
    return 0;
}
