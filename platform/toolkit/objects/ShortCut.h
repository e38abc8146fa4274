#pragma once
// Keyboard shortcuts as menus and actions store them (a virtual key with Shift/Ctrl/Alt bits), their
// texts ("Ctrl+S", "Shift+F2", "Alt+F4"), and the "&" accelerators of captions.
#include "rtl/Set.h"
#include "rtl/String.h"

#include <windows.h>

#include <cstdint>

// Virtual key in the low byte, modifier bits above it.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// The modifier keys and mouse buttons held down with a key or mouse message.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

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
