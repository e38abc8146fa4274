#include "toolkit/objects/ShortCut.h"

#include <cwctype>

namespace {

struct TKeyName {
    WORD Key;
    const wchar_t* Name;
};

// The names menus show; keys outside this table take the keyboard layout's name.
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, L"BkSp"},   {VK_TAB, L"Tab"},     {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},
    {VK_SPACE, L"Space"}, {VK_PRIOR, L"PgUp"},  {VK_NEXT, L"PgDn"},    {VK_END, L"End"},
    {VK_HOME, L"Home"},   {VK_LEFT, L"Left"},   {VK_UP, L"Up"},        {VK_RIGHT, L"Right"},
    {VK_DOWN, L"Down"},   {VK_INSERT, L"Ins"},  {VK_DELETE, L"Del"},
};

const wchar_t* const kShift = L"Shift+";
const wchar_t* const kCtrl = L"Ctrl+";
const wchar_t* const kAlt = L"Alt+";

String KeyName(WORD key)
{
    for (const TKeyName& entry : kKeyNames)
        if (entry.Key == key)
            return entry.Name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return String(1, static_cast<wchar_t>(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return String(1, static_cast<wchar_t>(L'0' + key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F24)
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    const UINT scanCode = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    if (scanCode == 0)
        return String();
    wchar_t name[64] = {};
    const int length = ::GetKeyNameTextW(static_cast<LONG>(scanCode << 16), name, 64);
    return String(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool StartsWithNoCase(const String& text, std::size_t at, const wchar_t* prefix)
{
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (at + i >= text.size() || std::towupper(text[at + i]) != std::towupper(prefix[i]))
            return false;
    }
    return true;
}

bool EqualNoCase(const String& a, const String& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift)
{
    if (key & 0xFF00)
        return scNone;  // no room for it beside the modifier bits
    TShortCut result = key;
    if (shift.Contains(ssShift))
        result |= scShift;
    if (shift.Contains(ssCtrl))
        result |= scCtrl;
    if (shift.Contains(ssAlt))
        result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift)
{
    key = shortCut & 0xFF;
    shift = TShiftState();
    if (shortCut & scShift)
        shift.Include(ssShift);
    if (shortCut & scCtrl)
        shift.Include(ssCtrl);
    if (shortCut & scAlt)
        shift.Include(ssAlt);
}

String ShortCutToText(TShortCut shortCut)
{
    const String name = KeyName(shortCut & 0xFF);
    if (name.empty())
        return String();
    String text;
    if (shortCut & scShift)
        text += kShift;
    if (shortCut & scCtrl)
        text += kCtrl;
    if (shortCut & scAlt)
        text += kAlt;
    return text + name;
}

TShortCut TextToShortCut(const String& text)
{
    TShortCut modifiers = 0;
    std::size_t at = 0;
    for (;;) {
        if (StartsWithNoCase(text, at, kShift)) {
            modifiers |= scShift;
            at += 6;
        } else if (StartsWithNoCase(text, at, kCtrl)) {
            modifiers |= scCtrl;
            at += 5;
        } else if (StartsWithNoCase(text, at, kAlt)) {
            modifiers |= scAlt;
            at += 4;
        } else {
            break;
        }
    }
    const String name = text.substr(at);
    if (name.empty())
        return scNone;
    for (WORD key = VK_BACK; key <= 0xFF; ++key) {
        if (EqualNoCase(KeyName(key), name))
            return static_cast<TShortCut>(key | modifiers);
    }
    return scNone;
}

TShortCut ShortCutFromMessage(WORD charCode, LPARAM keyData)
{
    TShortCut result = charCode & 0xFF;
    if (::GetKeyState(VK_SHIFT) < 0)
        result |= scShift;
    if (::GetKeyState(VK_CONTROL) < 0)
        result |= scCtrl;
    if (keyData & (static_cast<LPARAM>(KF_ALTDOWN) << 16))
        result |= scAlt;
    return result;
}

String StripHotkey(const String& text)
{
    String result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size())
            break;  // a lone "&" at the end marks nothing
        result += text[i];  // after "&": the marked character, or the second "&" of "&&"
    }
    return result;
}

wchar_t GetHotkey(const String& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return static_cast<wchar_t>(std::towupper(text[i + 1]));
        ++i;  // "&&" is a plain "&"
    }
    return 0;
}
