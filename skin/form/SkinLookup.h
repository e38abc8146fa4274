#pragma once
// Finding a skin element by its IDName: exact and case-sensitive, the first of two entries with one
// name wins (a skin's lists keep their entry order).
#include "rtl/String.h"

#include <memory>
#include <vector>

template <typename Entry>
int IndexOfIDName(const std::vector<std::unique_ptr<Entry>>& list, const String& name)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->IDName == name)
            return static_cast<int>(i);
    }
    return -1;
}
