#pragma once
// Keyboard shortcuts as menus and actions store them (a virtual key with Shift/Ctrl/Alt bits), their
// texts ("Ctrl+S", "Shift+F2", "Alt+F4"), and the "&" accelerators of captions.
#include "rtl/String.h"
#include "toolkit/ActnList.h"
#include "toolkit/Control.h"

#include <windows.h>

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// Modifiers in the order "Shift+", "Ctrl+", "Alt+", then the key's name; empty for scNone or a
// key without a name.
String ShortCutToText(TShortCut shortCut);
// The reverse, without regard to case and in any order of modifiers; scNone for unknown text.
TShortCut TextToShortCut(const String& text);
// The shortcut a key message stands for: its key, Shift and Ctrl as the keyboard holds them now,
// Alt from the message's key data.
TShortCut ShortCutFromMessage(WORD charCode, LPARAM keyData);

// "&File" -> "File"; "&&" stands for one "&".
String StripHotkey(const String& text);
// The accelerator character of a caption, upper-cased; 0 when it has none.
wchar_t GetHotkey(const String& text);
