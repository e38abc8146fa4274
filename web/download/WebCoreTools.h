#pragma once
// Window and string routines shared by the browser and download components.
#include "rtl/String.h"

#include <windows.h>

// The nearest ancestor of `window` (never the window itself) whose class name is `className`.
HWND FindParentByClass(HWND window, const String& className);
// The text before the first `delimiter` (all of it when there is none). With `remove`, that text
// and the delimiter leave `text`; when the delimiter does not occur, `text` is emptied.
String CutAt(String& text, const String& delimiter, bool remove);
// 1-based position of the last `sub` that begins at or before `start` (-1: the end), compared
// without regard to case; 0 when there is none.
int ReversePos(const String& sub, const String& text, int start);
int CharPos(wchar_t c, const String& text);  // 1-based, 0 when absent
String SlashesFromBackslashes(const String& text);
// Copies for the out parameters of COM callbacks; the receiver frees them with CoTaskMemFree.
wchar_t* StringToTaskMem(const String& text);
wchar_t* WideToTaskMem(const String& text);
String WindowText(HWND window);
String WindowClassName(HWND window);
