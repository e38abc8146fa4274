#pragma once
// The lookup side of a language file's text: INI sections of key=value entries, found without
// regard to letter case (the ANSI code page's rules). Lines are trimmed of blanks and control
// characters; blank lines, ";" comments and everything above the first section header are
// skipped. A section name that occurs twice hides its earlier occurrence whole, and within the
// section seen a repeated key gives its last value, so a translator may append corrections to a
// file. Values come back as written: the "<BR>"/"<SP>" markers are the caller's to replace.
#include "rtl/String.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class TLanguageText {
public:
    struct TEntry {
        String Key;
        String Value;
    };

    // Replaces the whole content with that of `text` (lines end in CR LF, CR or LF).
    void Load(const String& text);
    void Clear();

    bool Find(const String& section, const String& key, String& value) const;
    // One value straight from a file's text, as Load then Find would give it, without keeping the
    // rest: for a look at one key of many files.
    static bool FindIn(const String& text, const String& section, const String& key, String& value);
    // The entries of the section in file order (repeated keys included); none when there is no
    // such section. Lines without "=" are left out: they never match a key.
    std::vector<TEntry> Entries(const String& section) const;

private:
    struct TStoredEntry {
        int SectionId;
        TEntry Entry;
    };

    int SectionId(const String& section) const;  // -1 when absent

    // A repeated header gets a new id, which hides the entries under the earlier one.
    std::unordered_map<String, int> m_sectionIds;  // folded name -> id of its last occurrence
    std::vector<TStoredEntry> m_entries;           // file order
    std::unordered_map<String, std::size_t> m_lastOfKey;  // id and folded key -> index in m_entries
};
