#include "uploader/kit/KitNameLists.h"

#include "rtl/StringRoutines.h"

#include <algorithm>

namespace {

String WithoutExtension(const String& name)
{
    const std::size_t dot = name.rfind(L'.');
    return dot == String::npos ? name : name.substr(0, dot);
}

bool EndsWithText(const String& text, const String& ending)
{
    return text.size() >= ending.size() && SameText(text.substr(text.size() - ending.size()), ending);
}

// The name ApplySkin / LoadLanguage takes back: the file name without ".skn" (or ".nsf.skn"), or
// ".lan". A dotted base name stays whole.
String BaseName(String name, bool skin)
{
    name = WithoutExtension(name);
    if (skin && EndsWithText(name, L".nsf"))
        name = WithoutExtension(name);
    return name;
}

std::vector<String> NamesAfter(const String& first, std::vector<String> fileNames, bool skin)
{
    std::sort(fileNames.begin(), fileNames.end(),
              [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    std::vector<String> names{first};
    for (String name : fileNames) {
        name = BaseName(name, skin);
        const bool listed = std::any_of(names.begin(), names.end(), [&](const String& n) { return SameText(n, name); });
        if (!name.empty() && !listed)
            names.push_back(name);
    }
    return names;
}

}  // namespace

std::vector<String> SkinNamesFromFiles(std::vector<String> fileNames)
{
    return NamesAfter(L"Default", std::move(fileNames), true);
}

std::vector<String> LanguageNamesFromFiles(std::vector<String> fileNames)
{
    return NamesAfter(L"English", std::move(fileNames), false);
}
