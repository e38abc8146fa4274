#include "web/download/ServerFileName.h"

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

// Digits Windows reads as a port's number: 0-9 and the superscripts one, two and three ("COM\u00B9").
bool IsPortDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

// "CON", "nul.txt", "com1.tar.gz", "CONIN$": names Windows opens as devices whatever folder they
// are in.
bool IsDeviceName(const String& name)
{
    static constexpr std::array<const wchar_t*, 6> kDevices{L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    String stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    if (stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && IsPortDigit(stem[3]))
        return true;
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
