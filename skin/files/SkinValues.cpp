#include "skin/files/SkinValues.h"

#include "rtl/Conversions.h"
#include "rtl/CustomIniFile.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"

#include <algorithm>
#include <cwchar>
#include <array>

namespace {

// Fields of digits only, split at commas; text after the last wanted field is ignored.
template <std::size_t N>
std::array<int, N> ParseFields(const String& text)
{
    std::array<String, N> fields;
    std::size_t field = 0;
    for (wchar_t c : text) {
        if (c == L',') {
            if (++field == N)
                break;
        } else if (c >= L'0' && c <= L'9') {
            fields[field] += c;
        }
    }
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = StrToInt(fields[i]);  // an empty field raises the conversion error
    return values;
}

struct TStyleWord {
    TFontStyle Style;
    const wchar_t* Word;
};
constexpr TStyleWord kStyleWords[] = {
    {fsBold, L"fsbold"}, {fsItalic, L"fsitalic"}, {fsUnderline, L"fsunderline"}, {fsStrikeOut, L"fsstrikeout"}};

}  // namespace

void ParseRect(const String& text, TRect& rect)
{
    const auto f = ParseFields<4>(text);
    rect = {f[0], f[1], f[2], f[3]};
}

void ParsePoint(const String& text, TPoint& point)
{
    const auto f = ParseFields<2>(text);
    point = {f[0], f[1]};
}

void ReadRect(const TCustomIniFile& ini, const String& section, const String& ident, TRect& rect)
{
    ParseRect(ini.ReadString(section, ident, L"0,0,0,0"), rect);
}

void ReadPoint(const TCustomIniFile& ini, const String& section, const String& ident, TPoint& point)
{
    ParsePoint(ini.ReadString(section, ident, L"0,0"), point);
}

bool ReadBoolean(const TCustomIniFile& ini, const String& section, const String& ident)
{
    return ini.ReadInteger(section, ident, 0) == 1;
}

TFontStyles ReadFontStyles(const TCustomIniFile& ini, const String& section, const String& ident)
{
    const String text = ini.ReadString(section, ident, String());
    TFontStyles styles;
    for (const TStyleWord& word : kStyleWords)
        if (text.find(word.Word) != String::npos)
            styles.Include(word.Style);
    return styles;
}

TAlignment ReadAlignment(const TCustomIniFile& ini, const String& section, const String& ident)
{
    const String text = ini.ReadString(section, ident, L"tacenter");
    if (text == L"tacenter")
        return taCenter;
    if (text == L"taleftjustify")
        return taLeftJustify;
    return taRightJustify;
}

int ReadEntryCount(const TCustomIniFile& ini, const String& section, const String& countKey, const String& entryPrefix)
{
    const int count = ini.ReadInteger(section, countKey, 0);
    if (count <= 0)
        return 0;
    // A list may have gaps: the bound is the highest entry present, not the number of keys.
    TStringList keys;
    ini.ReadSection(section, keys);
    int highest = -1;
    for (int i = 0; i < keys.Count(); ++i) {
        const String& key = keys.Get(i);
        if (key.size() <= entryPrefix.size() || key.size() > entryPrefix.size() + 9 ||
            CompareText(key.substr(0, entryPrefix.size()), entryPrefix) != 0)
            continue;
        const String digits = key.substr(entryPrefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            continue;
        highest = std::max(highest, static_cast<int>(std::wcstol(digits.c_str(), nullptr, 10)));
    }
    return std::min(count, highest + 1);
}

void ReadStrings(const TCustomIniFile& ini, const String& section, const String& ident, TStrings& list)
{
    const int count = ReadEntryCount(ini, section, ident + L"linecount", ident + L"line");
    for (int i = 0; i < count; ++i)
        list.Add(ini.ReadString(section, ident + L"line" + IntToStr(i), String()));
}

void ReadCountedList(const TCustomIniFile& ini, const String& section, const String& ident, TStrings& list)
{
    const int count = ReadEntryCount(ini, section, ident + L"count", String());
    for (int i = 0; i < count; ++i)
        list.Add(ini.ReadString(section, IntToStr(i), String()));
}

void WriteRect(TCustomIniFile& ini, const String& section, const String& ident, const TRect& rect)
{
    ini.WriteString(section, ident,
                    IntToStr(rect.Left) + L"," + IntToStr(rect.Top) + L"," + IntToStr(rect.Right) + L"," +
                        IntToStr(rect.Bottom));
}

void WritePoint(TCustomIniFile& ini, const String& section, const String& ident, const TPoint& point)
{
    ini.WriteString(section, ident, IntToStr(point.X) + L"," + IntToStr(point.Y));
}

void WriteBoolean(TCustomIniFile& ini, const String& section, const String& ident, bool value)
{
    ini.WriteInteger(section, ident, value ? 1 : 0);
}

void WriteFontStyles(TCustomIniFile& ini, const String& section, const String& ident, TFontStyles styles)
{
    String text;
    for (const TStyleWord& word : kStyleWords)
        if (styles.Contains(word.Style))
            text += (text.empty() ? L"" : L",") + String(word.Word);
    ini.WriteString(section, ident, text);
}

void WriteAlignment(TCustomIniFile& ini, const String& section, const String& ident, TAlignment value)
{
    const wchar_t* word = value == taCenter ? L"tacenter" : value == taLeftJustify ? L"taleftjustify" : L"tarightjustify";
    ini.WriteString(section, ident, word);
}

void WriteStrings(TCustomIniFile& ini, const String& section, const String& ident, const TStrings& list)
{
    ini.WriteInteger(section, ident + L"linecount", list.Count());
    for (int i = 0; i < list.Count(); ++i)
        ini.WriteString(section, ident + L"line" + IntToStr(i), list.Get(i));
}
