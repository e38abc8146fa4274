#pragma once
// The character a key types, for matching menu accelerators: key codes are no characters (F3 has the
// code of "r", the numeric pad's 3 that of "c"), and a translated caption's shortcut may be any letter
// of the user's keyboard layout.
#include <windows.h>

// The unshifted character `virtualKey` types in the calling thread's keyboard layout; 0 for a key that
// types none (function keys, arrows).
wchar_t MenuKeyCharacter(WORD virtualKey);
