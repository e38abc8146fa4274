#include "web/download/WebCoreTools.h"

#include "rtl/StringRoutines.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

HWND FindParentByClass(HWND window, const String& className)
{
    for (HWND parent = ::GetParent(window); parent; parent = ::GetParent(parent)) {
        wchar_t name[257] = {};
        ::GetClassNameW(parent, name, 256);
        if (className == name)
            return parent;
    }
    return nullptr;
}

String CutAt(String& text, const String& delimiter, bool remove)
{
    const size_t at = delimiter.empty() ? String::npos : text.find(delimiter);
    if (at == String::npos) {
        String whole = text;
        if (remove)
            text.clear();
        return whole;
    }
    String before = text.substr(0, at);
    if (remove)
        text.erase(0, at + delimiter.size());
    return before;
}

int ReversePos(const String& sub, const String& text, int start)
{
    if (sub.empty() || sub.size() > text.size())
        return 0;
    const int last = static_cast<int>(text.size() - sub.size()) + 1;
    if (start < 0 || start > last)
        start = last;
    const String lowerText = LowerCase(text);
    const String lowerSub = LowerCase(sub);
    for (int position = start; position >= 1; --position)
        if (lowerText.compare(static_cast<size_t>(position - 1), lowerSub.size(), lowerSub) == 0)
            return position;
    return 0;
}

int CharPos(wchar_t c, const String& text)
{
    const size_t at = text.find(c);
    return at == String::npos ? 0 : static_cast<int>(at) + 1;
}

String SlashesFromBackslashes(const String& text)
{
    String result = text;
    std::replace(result.begin(), result.end(), L'\\', L'/');
    return result;
}

wchar_t* StringToTaskMem(const String& text)
{
    return WideToTaskMem(text);
}

wchar_t* WideToTaskMem(const String& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* memory = static_cast<wchar_t*>(::CoTaskMemAlloc(bytes));
    if (!memory)
        return nullptr;
    std::memset(memory, 0, bytes);
    std::memcpy(memory, text.data(), text.size() * sizeof(wchar_t));
    return memory;
}

String WindowText(HWND window)
{
    String text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

String WindowClassName(HWND window)
{
    if (!::IsWindow(window))
        return String();
    // Class names have at most 256 characters; Wine answers nothing for very large buffers.
    wchar_t name[257] = {};
    const int length = ::GetClassNameW(window, name, 257);
    return String(name, static_cast<size_t>(std::max(length, 0)));
}
