#include "skin/menus/MenuKeyCharacter.h"

wchar_t MenuKeyCharacter(WORD virtualKey)
{
    // The top bit marks a dead key; the accent it carries still names the key.
    const UINT mapped = ::MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_CHAR, ::GetKeyboardLayout(0));
    return static_cast<wchar_t>(mapped & 0xFFFF);
}
