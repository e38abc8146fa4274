#include "skin/language/LanguageText.h"

#include "rtl/StringRoutines.h"

namespace {

// Calls `line` with each line of the text; a line ends at CR LF, CR or LF.
template <typename F>
void ForEachLine(const String& text, F line)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == String::npos)
            end = text.size();
        line(text.substr(start, end - start));
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n')
            ++end;
        start = end + 1;
    }
}

String EntryKey(const String& line, std::size_t equals) { return Trim(line.substr(0, equals)); }
String EntryValue(const String& line, std::size_t equals) { return Trim(line.substr(equals + 1)); }

// Walks the lines the grammar keeps: `header` gets each section's trimmed name, `entry` each trimmed
// "key=value" line under a section with the place of its first "=".
template <typename H, typename E>
void ForEachSectionLine(const String& text, H header, E entry)
{
    bool inSection = false;
    ForEachLine(text, [&](const String& rawLine) {
        const String line = Trim(rawLine);
        if (line.empty() || line[0] == L';')
            return;
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            inSection = true;
            header(Trim(line.substr(1, line.size() - 2)));
            return;
        }
        const std::size_t equals = line.find(L'=');
        if (inSection && equals != String::npos)
            entry(line, equals);
    });
}

String Folded(const String& name)
{
    return AnsiUpperCase(name);
}

String KeyOf(int sectionId, const String& key)
{
    return std::to_wstring(sectionId) + L'\n' + Folded(key);
}

}  // namespace

void TLanguageText::Clear()
{
    m_sectionIds.clear();
    m_entries.clear();
    m_lastOfKey.clear();
}

void TLanguageText::Load(const String& text)
{
    Clear();
    int current = -1;
    int nextId = 0;
    ForEachSectionLine(
        text,
        [&](const String& name) {
            current = nextId++;
            m_sectionIds[Folded(name)] = current;
        },
        [&](const String& line, std::size_t equals) {
            TEntry entry{EntryKey(line, equals), EntryValue(line, equals)};
            m_lastOfKey[KeyOf(current, entry.Key)] = m_entries.size();
            m_entries.push_back({current, std::move(entry)});
        });
}

bool TLanguageText::FindIn(const String& text, const String& section, const String& key, String& value)
{
    const String wantedSection = Folded(section);
    const String wantedKey = Folded(key);
    bool inSection = false;
    bool found = false;
    String last;
    ForEachSectionLine(
        text,
        [&](const String& name) {
            inSection = Folded(name) == wantedSection;
            if (inSection)
                found = false;  // a repeated section hides its earlier occurrence whole
        },
        [&](const String& line, std::size_t equals) {
            if (inSection && Folded(EntryKey(line, equals)) == wantedKey) {
                last = EntryValue(line, equals);
                found = true;
            }
        });
    if (found)
        value = last;
    return found;
}

int TLanguageText::SectionId(const String& section) const
{
    const auto found = m_sectionIds.find(Folded(section));
    return found == m_sectionIds.end() ? -1 : found->second;
}

bool TLanguageText::Find(const String& section, const String& key, String& value) const
{
    const int id = SectionId(section);
    if (id < 0)
        return false;
    const auto found = m_lastOfKey.find(KeyOf(id, key));
    if (found == m_lastOfKey.end())
        return false;
    value = m_entries[found->second].Entry.Value;
    return true;
}

std::vector<TLanguageText::TEntry> TLanguageText::Entries(const String& section) const
{
    std::vector<TEntry> entries;
    const int id = SectionId(section);
    if (id < 0)
        return entries;
    for (const TStoredEntry& stored : m_entries)
        if (stored.SectionId == id)
            entries.push_back(stored.Entry);
    return entries;
}
