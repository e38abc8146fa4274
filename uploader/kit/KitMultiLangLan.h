#pragma once
// One language table: the lines of a language file, with a look-up view over them that is rebuilt
// at the first read after the lines changed. Sections and keys compare without regard to case;
// values come back with their "<BR>"/"<SP>" markers replaced. Portable.
#include "skin/language/LanguageText.h"

#include "rtl/StringList.h"
#include "rtl/String.h"

#include <memory>
#include <utility>
#include <vector>

class TKitMultiLangLan {
public:
    TKitMultiLangLan();
    TKitMultiLangLan(const TKitMultiLangLan&) = delete;
    TKitMultiLangLan& operator=(const TKitMultiLangLan&) = delete;

    TStrings* Data() const { return m_data.get(); }
    void SetData(const TStrings* lines);  // copies
    void SetText(const String& text);
    // An unreadable or missing file gives an empty table.
    void LoadFromFile(const String& path);
    void Clear();
    bool Empty() const { return m_data->Count() == 0; }

    // The key is ident + "." + key, or key alone when ident is empty; `value` is untouched when
    // the section lacks it.
    bool GetValue(const String& section, const String& ident, String& value, const String& key) const;
    // The section's entries with their values decoded, in file order (a repeated key gives its
    // last value, where it first stood).
    std::vector<std::pair<String, String>> Section(const String& section) const;
    void ReadSection(const String& section, TStrings& list) const;

private:
    void Rebuild() const;

    std::unique_ptr<TStringList> m_data;
    mutable TLanguageText m_view;
    mutable bool m_dirty = true;
};
