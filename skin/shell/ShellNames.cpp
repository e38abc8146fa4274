#include "skin/shell/ShellNames.h"

#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"

#include <cwctype>

String CleanShellName(const String& name)
{
    if (name.size() <= 1 || name[0] != L'?' || !std::iswdigit(name[1]))
        return name;
    String cleaned;
    cleaned.reserve(name.size());
    for (wchar_t c : name)
        if (c != L'?')
            cleaned.push_back(c);
    return cleaned;
}

std::size_t BoundedNameLength(const char* text, std::size_t available)
{
    if (!text)
        return 0;
    std::size_t length = 0;
    while (length < available && text[length] != '\0')
        ++length;
    return length;
}

std::vector<String> SplitFileMask(const String& mask)
{
    std::vector<String> parts(1);
    for (wchar_t c : mask) {
        if (c == L';' || c == L'|')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

namespace {

bool SameLetter(wchar_t a, wchar_t b)
{
    return a == b || std::towupper(a) == std::towupper(b);
}

// Wildcard matching with one back-tracking point: the latest "*" seen.
bool WildcardMatches(const String& pattern, const String& name)
{
    std::size_t p = 0, n = 0;
    std::size_t starAt = String::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt != String::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool FileMaskMatches(const String& pattern, const String& name)
{
    if (WildcardMatches(pattern, name))
        return true;
    const bool endsInAnyExtension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, L".*") == 0;
    return endsInAnyExtension && name.find(L'.') == String::npos &&
           WildcardMatches(pattern.substr(0, pattern.size() - 2), name);
}

bool FileMaskAllows(const String& mask, const String& fileName)
{
    if (mask.empty())
        return false;
    for (const String& part : SplitFileMask(mask)) {
        if (part.find(L'.') != String::npos && FileMaskMatches(part, fileName))
            return true;
        if (part == L"*")
            return true;
    }
    return false;
}

bool FileMaskAllowsEveryName(const String& mask)
{
    for (const String& part : SplitFileMask(mask))
        if (part == L"*" || part == L"*.*")
            return true;
    return false;
}

namespace {

// The name without its extension; the whole name when it has none, or is nothing but one.
String WithoutExtension(const String& name)
{
    const String extension = ExtractFileExt(name);
    return extension.size() < name.size() ? name.substr(0, name.size() - extension.size()) : name;
}

}  // namespace

TNameForm NameFormOf(const String& parsingName, const String& displayName)
{
    if (parsingName.empty())
        return TNameForm::Other;
    if (displayName == parsingName)
        return TNameForm::AsParsed;
    const String shortened = WithoutExtension(parsingName);
    return shortened != parsingName && displayName == shortened ? TNameForm::WithoutExtension : TNameForm::Other;
}

String NameInForm(TNameForm form, const String& parsingName)
{
    switch (form) {
    case TNameForm::AsParsed: return parsingName;
    case TNameForm::WithoutExtension: return WithoutExtension(parsingName);
    case TNameForm::Other: break;
    }
    return String();
}

int FindRowByPrefix(int rowCount, int startIndex, bool wrap, const String& text,
                    const std::function<String(int row)>& nameOf)
{
    if (startIndex < 0 || startIndex >= rowCount)
        return -1;
    const String wanted = AnsiUpperCase(text);
    int row = startIndex;
    do {
        const String name = nameOf(row);
        if (name.size() >= wanted.size() && AnsiUpperCase(name.substr(0, wanted.size())) == wanted)
            return row;
        if (++row >= rowCount) {
            if (!wrap)
                return -1;
            row = 0;
        }
    } while (row != startIndex);
    return -1;
}
