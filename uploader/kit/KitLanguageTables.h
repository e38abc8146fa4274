#pragma once
// The texts of the program in two tables: the current language file in front of the built-in
// texts. "{AppName}" in a text becomes the language's application name, or, before a language
// names one, the name the program gives (its settings), so no text ever shows a blank for it.
// Portable: the component that carries these tables and refreshes the forms is TKitMultiLangData.
#include "uploader/kit/KitMultiLangLan.h"

#include "rtl/String.h"

#include <functional>

class TStrings;

class TKitLanguageTables {
public:
    TKitMultiLangLan& Current() { return m_current; }
    TKitMultiLangLan& Builtin() { return m_builtin; }
    const TKitMultiLangLan& Current() const { return m_current; }
    const TKitMultiLangLan& Builtin() const { return m_builtin; }

    // The current table, else the built-in one. Unless `raw`, "{AppName}" (any case) in a found
    // value is replaced, but never in [AppRes] "AppName" itself.
    bool GetText(const String& section, const String& ident, String& value, const String& key, bool raw = false) const;
    // Adds each entry of the section, current table first, under a name the list lacks yet.
    void MergeSection(const String& section, TStrings& list) const;
    void LoadFromFile(const String& path);
    // Back to the built-in texts.
    void UseDefault();
    // [AppRes] "AppName", which also becomes the substitution's value.
    String GetAppName();
    const String& AppNameText() const { return m_appNameText; }

    // The application name used while no language names one.
    std::function<String()> FallbackAppName;

private:
    String SubstitutedName() const;

    TKitMultiLangLan m_current;
    TKitMultiLangLan m_builtin;
    String m_appNameText;
};
