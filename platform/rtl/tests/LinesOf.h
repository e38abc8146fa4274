#pragma once
// The lines of a string list, for comparing with an expected vector in one assertion.
#include "rtl/Strings.h"

#include <vector>

inline std::vector<String> LinesOf(const TStrings& list)
{
    std::vector<String> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Get(i));
    return lines;
}
