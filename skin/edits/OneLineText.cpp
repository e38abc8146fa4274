#include "skin/edits/OneLineText.h"

bool IsOneLineBreakOrTab(wchar_t typed) { return typed == L'\n' || typed == L'\r' || typed == L'\t'; }

String OneLineText(const String& text)
{
    String line = text.substr(0, text.find_first_of(L"\r\n"));
    for (wchar_t& c : line)
        if (c == L'\t')
            c = L' ';
    return line;
}
