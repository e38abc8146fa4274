#include "web/ServerFileName.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

// Long enough for any real name, short enough that folder + name stays under MAX_PATH.
constexpr std::size_t kMaxNameLength = 160;

bool IsReservedCharacter(wchar_t c)
{
    return c < 0x20 || c == 0x7F || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' || c == L'>' ||
           c == L'|';
}

// "CON", "nul.txt", "com1.tar.gz": names Windows opens as devices whatever folder they are in.
bool IsDeviceName(const String& name)
{
    static constexpr std::array<const wchar_t*, 22> kDevices{
        L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",
        L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};
    String stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return std::any_of(kDevices.begin(), kDevices.end(), [&](const wchar_t* device) { return stem == device; });
}

}  // namespace

String PlainFileName(const String& suggested)
{
    const std::size_t separator = suggested.find_last_of(L"/\\");
    String name = separator == String::npos ? suggested : suggested.substr(separator + 1);
    for (wchar_t& c : name)
        if (IsReservedCharacter(c))
            c = L'_';
    // Windows drops trailing dots and blanks ("a.txt." is "a.txt"; ".." is the parent); leading
    // blanks only confuse.
    const auto dropped = [](wchar_t c) { return c == L'.' || c == L' '; };
    while (!name.empty() && dropped(name.back()))
        name.pop_back();
    const std::size_t first = name.find_first_not_of(L' ');
    name.erase(0, first == String::npos ? name.size() : first);
    if (name.empty())
        return name;
    if (IsDeviceName(name))
        name.insert(0, 1, L'_');
    if (name.size() > kMaxNameLength) {
        // Keep the extension, which decides how the file is opened.
        const std::size_t dot = name.rfind(L'.');
        const std::size_t extension = dot != String::npos && name.size() - dot <= 16 ? name.size() - dot : 0;
        name = name.substr(0, kMaxNameLength - extension) + name.substr(name.size() - extension);
    }
    return name;
}

String DispositionFileName(const String& disposition)
{
    const std::size_t at = disposition.find(L"filename=");
    if (at == String::npos)
        return String();
    const String rest = disposition.substr(at + 9);
    if (!rest.empty() && rest[0] == L'"') {
        std::size_t close = rest.find(L"\";", 1);
        if (close == String::npos)
            close = rest.size() > 1 && rest.back() == L'"' ? rest.size() - 1 : rest.size();
        return rest.substr(1, close - 1);
    }
    return rest.substr(0, rest.find(L';'));
}
