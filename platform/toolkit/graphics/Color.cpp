#include "toolkit/graphics/Color.h"

#include <windows.h>

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color))
        return static_cast<TColor>(::GetSysColor(color & 0xFF));
    return color;
}
