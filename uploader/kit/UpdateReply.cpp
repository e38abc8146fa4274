#include "uploader/kit/UpdateReply.h"

#include "uploader/core/HttpText.h"

#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"

#include <algorithm>
#include <climits>

namespace {

const String kBannerPrefix = L"Banner.";
const String kModifyPrefix = L"__MODIFY__.";

// A text pushed into the settings file: one line, printable, of a bounded length.
constexpr std::size_t kMaxBannerValue = 2048;
constexpr std::size_t kMaxBannerName = 64;
// A reply sets this many settings at most; the rest are refused.
constexpr std::size_t kMaxPushedSettings = 16;

struct TIntegerSetting {
    const wchar_t* Name;
    int Low;
    int High;
};
// Days between automatic checks, and the dialog's countdown.
constexpr TIntegerSetting kIntegerSettings[] = {
    {L"Update.Days", 0, 365},
    {L"Update.DelaySeconds", 0, 600},
};

bool ParseBoundedInteger(const String& text, int low, int high, int& number)
{
    const String digits = Trim(text);
    if (digits.empty() || digits.size() > 9)
        return false;
    long value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
    }
    if (value < low || value > high)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool IsBannerName(const String& name)
{
    if (!StartsWithText(name, kBannerPrefix) || name.size() == kBannerPrefix.size() || name.size() > kMaxBannerName)
        return false;
    // Letters, digits, "_" and "." only: the name becomes a key of the settings file.
    return std::all_of(name.begin() + kBannerPrefix.size(), name.end(),
                       [](wchar_t c) {
                           return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                                  c == L'_' || c == L'.';
                       });
}

bool IsPrintableLine(const String& value)
{
    return value.size() <= kMaxBannerValue &&
           std::none_of(value.begin(), value.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

bool AcceptPushedSetting(const String& name, String& value)
{
    if (IsBannerName(name))
        return IsPrintableLine(value);
    for (const TIntegerSetting& setting : kIntegerSettings) {
        if (!SameText(name, setting.Name))
            continue;
        int number = 0;
        if (!ParseBoundedInteger(value, setting.Low, setting.High, number))
            return false;
        value = std::to_wstring(number);
        return true;
    }
    return false;
}

TUpdateReply ParseUpdateReply(const String& reply, const String& magicWord)
{
    TUpdateReply parsed;
    TStringList lines;
    lines.SetText(reply);
    std::vector<std::pair<String, String>> pairs;
    for (int i = 0; i < lines.Count(); ++i) {
        const String line = lines.Strings(i);
        const std::size_t equals = line.find(L'=');
        if (equals == String::npos || equals == 0)
            continue;
        pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    // The first line of a name answers, as a string list's Values would.
    auto valueOf = [&pairs](const wchar_t* name, bool& found) {
        for (const auto& [key, value] : pairs)
            if (SameText(key, name)) {
                found = true;
                return value;
            }
        found = false;
        return String();
    };
    bool found = false;
    const String word = valueOf(L"magicword", found);
    parsed.MagicWordMatches = found && !magicWord.empty() && SameText(word, magicWord);
    if (!parsed.MagicWordMatches)
        return parsed;

    const String result = Trim(valueOf(L"Result", found));
    int number = 0;
    if (found && ParseBoundedInteger(result, 0, INT_MAX, number))
        parsed.Result = number;
    parsed.Info = valueOf(L"info", found);
    // Only a web page is ever opened: "page" goes to the shell, which would as well run a program.
    const String page = Trim(valueOf(L"page", found));
    if (IsWebAddress(page))
        parsed.Page = page;

    for (const auto& [key, rawValue] : pairs) {
        String name;
        if (StartsWithText(key, kBannerPrefix))
            name = key;
        else if (StartsWithText(key, kModifyPrefix))
            name = key.substr(kModifyPrefix.size());
        else
            continue;
        String value = rawValue;
        if (parsed.Settings.size() < kMaxPushedSettings && AcceptPushedSetting(name, value))
            parsed.Settings.emplace_back(name, value);
        else
            parsed.Refused.push_back(name);
    }
    return parsed;
}

int UpdateCountdownSeconds(int delaySetting)
{
    return std::max(delaySetting, 5);
}

int UpdateSecondsLeft(int countdown, int elapsed)
{
    return std::max(countdown - std::max(elapsed, 0), 0);
}
