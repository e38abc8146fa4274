#pragma once
// What a one-line text field takes. Its native window is multi-line (for the formatting rectangle),
// so line breaks and tabs would otherwise slip in as hidden text of file names, titles and tags.
#include "rtl/String.h"

// A typed control character that a one-line field drops: line feed (Ctrl+J, Ctrl+Enter), carriage
// return, tab (Ctrl+I).
bool IsOneLineBreakOrTab(wchar_t typed);

// Pasted text as a one-line field takes it: up to its first line break, tabs as spaces.
String OneLineText(const String& text);
