#include "skin/dialogs/FileDialogNames.h"

#include "rtl/FileNames.h"

#include <algorithm>
#include <cwctype>

std::vector<TskFilterEntry> ParseFilterText(const String& filter)
{
    std::vector<TskFilterEntry> entries;
    String::size_type start = 0;
    while (start < filter.size()) {
        const auto bar = filter.find(L'|', start);
        if (bar == String::npos)
            break;
        const auto next = filter.find(L'|', bar + 1);
        const auto maskEnd = next == String::npos ? filter.size() : next;
        entries.push_back({filter.substr(start, bar - start), filter.substr(bar + 1, maskEnd - bar - 1)});
        if (next == String::npos)
            break;
        start = next + 1;
    }
    return entries;
}

String FilterExtension(const String& mask)
{
    if (mask.find(L".*") != String::npos)
        return {};
    const String first = mask.substr(0, mask.find(L';'));
    const String extension = ExtractFileExt(first);
    if (extension.size() < 2 || extension.find_first_of(L"*?") != String::npos)
        return {};
    return extension;
}

String AppendFileName(const String& directory, const String& name)
{
    if (!directory.empty() && directory.back() == kPathDelim)
        return directory + name;
    return directory + kPathDelim + name;
}

String SaveFileName(const String& typedName, const String& filterMask, const String& defaultExt)
{
    if (typedName.empty() || !ExtractFileExt(typedName).empty())
        return typedName;
    const String fromFilter = FilterExtension(filterMask);
    if (!fromFilter.empty())
        return typedName + fromFilter;
    if (!defaultExt.empty())
        return typedName + L"." + defaultExt;
    return typedName;
}

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The length of the part that names no folder: "X:" or "\\server\share"; 0 for anything else.
String::size_type RootLength(const String& path)
{
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == kDriveDelim)
        return 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        String::size_type at = 2;
        for (int part = 0; part < 2; ++part) {
            while (at < path.size() && !IsSeparator(path[at]))
                ++at;
            if (part == 0 && at < path.size())
                ++at;
        }
        return at;
    }
    return 0;
}

std::vector<String> SplitParts(const String& text)
{
    std::vector<String> parts;
    String part;
    for (wchar_t c : text) {
        if (IsSeparator(c)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool IsDeviceName(String part)
{
    part = part.substr(0, part.find(L'.'));
    std::transform(part.begin(), part.end(), part.begin(), [](wchar_t c) { return std::towupper(c); });
    static const wchar_t* const devices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* device : devices)
        if (part == device)
            return true;
    return part.size() == 4 && (part.rfind(L"COM", 0) == 0 || part.rfind(L"LPT", 0) == 0) && part[3] >= L'1' &&
           part[3] <= L'9';
}

}  // namespace

bool IsAbsolutePath(const String& text)
{
    if (text.size() >= 3 && IsDriveLetter(text[0]) && text[1] == kDriveDelim && IsSeparator(text[2]))
        return true;
    return text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
}

String ResolveTypedPath(const String& folder, const String& typed)
{
    if (typed.empty())
        return {};
    String whole;
    if (IsAbsolutePath(typed))
        whole = typed;
    else if (IsSeparator(typed[0]))
        whole = folder.substr(0, RootLength(folder)) + typed;
    else
        whole = AppendFileName(folder, typed);

    const auto rootLength = RootLength(whole);
    const String root = whole.substr(0, rootLength);
    std::vector<String> kept;
    const String rest = whole.substr(rootLength);
    const bool endsInSeparator = !rest.empty() && IsSeparator(rest.back());
    for (const String& part : SplitParts(rest)) {
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    String result = root;
    for (const String& part : kept)
        result += kPathDelim + part;
    if (kept.empty() || (endsInSeparator && rootLength == 0))
        result += kPathDelim;
    return result;
}

String FillDialogMessage(const String& text, const String& name)
{
    String result = text;
    const auto at = result.find(L"{1}");
    if (at != String::npos)
        result.replace(at, 3, name);
    return result;
}

TDialogMessage RefusedPathReason(const String& path)
{
    if (static_cast<int>(path.size()) > kMaxPathLength)
        return {L"MSG_PATH_TOOLONG", L"The path is longer than the file system allows."};
    const auto rootLength = RootLength(path);
    const auto parts = SplitParts(path.substr(rootLength));
    if (parts.empty() || parts.back().empty())
        return {L"MSG_NAME_EMPTY", L"The file name is empty."};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const String& part = parts[index];
        if (part.empty()) {
            if (index == 0)
                continue;  // the separator after the drive or share
            return {L"MSG_PATH_EMPTYFOLDER", L"The path holds an empty folder name."};
        }
        if (part == L"." || part == L"..")
            continue;
        for (wchar_t c : part)
            if (c < 32 || String(L"<>:\"/|?*").find(c) != String::npos)
                return {L"MSG_NAME_BADCHARS", L"A file name cannot contain any of these characters: < > : \" / | ? *"};
        if (part.back() == L' ' || part.back() == L'.')
            return {L"MSG_NAME_BADEND", L"A file name cannot end in a blank or a dot."};
        if (IsDeviceName(part))
            return {L"MSG_NAME_DEVICE", L"\"{1}\" is reserved for a device.", part};
    }
    return {};
}
