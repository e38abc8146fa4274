#include "uploader/kit/KitLanguageTables.h"

#include "rtl/StringRoutines.h"
#include "rtl/Strings.h"

namespace {

const String kAppRes = L"AppRes";
const String kAppName = L"AppName";

}  // namespace

String TKitLanguageTables::SubstitutedName() const
{
    if (!m_appNameText.empty() || !FallbackAppName)
        return m_appNameText;
    return FallbackAppName();
}

bool TKitLanguageTables::GetText(const String& section, const String& ident, String& value, const String& key,
                                 bool raw) const
{
    String found;
    if (!m_current.GetValue(section, ident, found, key) && !m_builtin.GetValue(section, ident, found, key))
        return false;
    const bool isAppName = ident.empty() && SameText(section, kAppRes) && SameText(key, kAppName);
    if (!raw && !isAppName)
        found = StringReplaceAll(found, L"{AppName}", SubstitutedName(), true);
    value = found;
    return true;
}

void TKitLanguageTables::MergeSection(const String& section, TStrings& list) const
{
    for (const TKitMultiLangLan* table : {&m_current, &m_builtin})
        for (const auto& [name, value] : table->Section(section))
            if (list.IndexOfName(name) < 0)
                list.Add(name + L"=" + value);
}

void TKitLanguageTables::LoadFromFile(const String& path)
{
    m_appNameText.clear();
    m_current.LoadFromFile(path);
    GetAppName();
}

void TKitLanguageTables::UseDefault()
{
    m_current.Clear();
    GetAppName();
}

String TKitLanguageTables::GetAppName()
{
    String name;
    GetText(kAppRes, String(), name, kAppName);
    m_appNameText = name;
    return name;
}
