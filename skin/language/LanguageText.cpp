#include "skin/language/LanguageText.h"

#include "rtl/StringRoutines.h"

#include <optional>
#include <string_view>

namespace {

// Calls `line` with each line of the text; a line ends at CR LF, CR or LF.
template <typename F>
void ForEachLine(std::wstring_view text, F line)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos)
            end = text.size();
        line(text.substr(start, end - start));
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n')
            ++end;
        start = end + 1;
    }
}

// Walks the lines the grammar keeps: `header` gets each section's trimmed name, `entry` the trimmed
// key and value of each "key=value" line under a section (the key ends at the first "=").
template <typename H, typename E>
void ForEachSectionLine(const String& text, H header, E entry)
{
    bool inSection = false;
    ForEachLine(text, [&](std::wstring_view rawLine) {
        const std::wstring_view line = TrimView(rawLine);
        if (line.empty() || line[0] == L';')
            return;
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            inSection = true;
            header(TrimView(line.substr(1, line.size() - 2)));
            return;
        }
        const std::size_t equals = line.find(L'=');
        if (inSection && equals != std::wstring_view::npos)
            entry(TrimView(line.substr(0, equals)), TrimView(line.substr(equals + 1)));
    });
}

String Folded(const String& name)
{
    return AnsiUpperCase(name);
}

bool IsFolded(std::wstring_view name, const String& folded)
{
    if (name.size() != folded.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (AnsiUpperChar(name[i]) != folded[i])
            return false;
    return true;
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
        [&](std::wstring_view name) {
            current = nextId++;
            m_sectionIds[Folded(String(name))] = current;
        },
        [&](std::wstring_view key, std::wstring_view value) {
            TEntry entry{String(key), String(value)};
            m_lastOfKey[KeyOf(current, entry.Key)] = m_entries.size();
            m_entries.push_back({current, std::move(entry)});
        });
}

bool TLanguageText::FindIn(const String& text, const String& section, const String& key, String& value)
{
    const String wantedSection = Folded(section);
    const String wantedKey = Folded(key);
    bool inSection = false;
    std::optional<std::wstring_view> last;
    ForEachSectionLine(
        text,
        [&](std::wstring_view name) {
            inSection = IsFolded(name, wantedSection);
            if (inSection)
                last.reset();  // a repeated section hides its earlier occurrence whole
        },
        [&](std::wstring_view entryKey, std::wstring_view entryValue) {
            if (inSection && IsFolded(entryKey, wantedKey))
                last = entryValue;
        });
    if (last)
        value = String(*last);
    return last.has_value();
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
