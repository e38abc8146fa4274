#include "rtl/MemIniFile.h"

#include "rtl/Exceptions.h"

#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

bool SameName(const String& a, const String& b) { return AnsiSameText(a, b); }

bool IsBlankLine(const String& line) { return Trim(line).empty(); }

// True the first time a name comes by, without regard to case.
class TFirstNames {
public:
    bool IsFirst(const String& name) { return m_seen.insert(AnsiUpperCase(name)).second; }

private:
    std::unordered_set<String> m_seen;
};

}  // namespace

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName)
{
    Load();
}

std::unique_ptr<TMemIniFile> TMemIniFile::OpenReadable(const String& fileName, bool& unread)
{
    unread = false;
    try {
        return std::make_unique<TMemIniFile>(fileName);
    } catch (const EStreamError&) {
        unread = true;
        auto empty = std::make_unique<TMemIniFile>(String());
        empty->SetFileName(fileName);
        return empty;
    }
}

void TMemIniFile::Load()
{
    TStringList lines;
    if (!FileName().empty() && FileExists(FileName())) {
        lines.LoadFromFile(FileName());
        m_encoding = lines.Encoding();
    }
    SetStrings(lines);
}

void TMemIniFile::SetStrings(const TStrings& strings)
{
    std::vector<String> lines;
    lines.reserve(strings.Count());
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Get(i));
    SetLines(lines);
}

void TMemIniFile::SetLines(const std::vector<String>& lines)
{
    // Cut as views and copied once: a skin's INI has hundreds of lines, and under Wine each string
    // made on the way costs more than the rest of the parse.
    Clear();
    for (const String& text : lines) {
        const std::wstring_view trimmed = TrimView(text);
        if (trimmed.size() >= 2 && trimmed.front() == L'[' && trimmed.back() == L']') {
            m_sections.push_back({String(TrimView(trimmed.substr(1, trimmed.size() - 2))), text, {}});
            continue;
        }
        TLine line{text, false, {}, {}};
        const std::size_t equals = trimmed.find(L'=');
        if (equals != std::wstring_view::npos && trimmed.front() != L';') {
            line.IsKey = true;
            line.Name = TrimView(trimmed.substr(0, equals));
            line.Value = TrimView(trimmed.substr(equals + 1));
        }
        (m_sections.empty() ? m_leading : m_sections.back().Lines).push_back(std::move(line));
    }
}

void TMemIniFile::Clear()
{
    m_leading.clear();
    m_sections.clear();
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const String& name) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const TSection& section) { return SameName(section.Name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const String& name)
{
    return const_cast<TSection*>(static_cast<const TMemIniFile*>(this)->FindSection(name));
}

const TMemIniFile::TLine* TMemIniFile::FindKey(const TSection& section, const String& ident)
{
    const auto found = std::find_if(section.Lines.begin(), section.Lines.end(),
                                    [&](const TLine& line) { return line.IsKey && SameName(line.Name, ident); });
    return found == section.Lines.end() ? nullptr : &*found;
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) const
{
    const TSection* found = FindSection(section);
    const TLine* key = found ? FindKey(*found, ident) : nullptr;
    return key ? key->Value : defaultValue;
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value)
{
    TSection* target = FindSection(section);
    if (!target) {
        // A new section goes at the end, after a blank line that sets it apart.
        std::vector<TLine>& last = m_sections.empty() ? m_leading : m_sections.back().Lines;
        if (!(m_sections.empty() && m_leading.empty()) && (last.empty() || !IsBlankLine(last.back().Text)))
            last.push_back({String(), false, {}, {}});
        m_sections.push_back({section, L"[" + section + L"]", {}});
        target = &m_sections.back();
    }
    TLine line{ident + L"=" + value, true, ident, value};
    if (auto* key = const_cast<TLine*>(FindKey(*target, ident))) {
        *key = std::move(line);
        return;
    }
    // After the section's last key: blank lines and comments before the next section stay there.
    auto lastKey = std::find_if(target->Lines.rbegin(), target->Lines.rend(), [](const TLine& l) { return l.IsKey; });
    target->Lines.insert(lastKey.base(), std::move(line));
}

std::vector<const TMemIniFile::TLine*> TMemIniFile::FirstKeys(const String& section) const
{
    std::vector<const TLine*> keys;
    TFirstNames first;
    if (const TSection* found = FindSection(section))
        for (const TLine& line : found->Lines)
            if (line.IsKey && first.IsFirst(line.Name))
                keys.push_back(&line);
    return keys;
}

void TMemIniFile::ReadSection(const String& section, TStrings& strings) const
{
    TStringList names;
    for (const TLine* key : FirstKeys(section))
        names.Add(key->Name);
    strings.Assign(&names);
}

void TMemIniFile::ReadSections(TStrings& strings) const
{
    TStringList names;
    TFirstNames first;
    for (const TSection& section : m_sections)
        if (first.IsFirst(section.Name))
            names.Add(section.Name);
    strings.Assign(&names);
}

void TMemIniFile::ReadSectionValues(const String& section, TStrings& strings) const
{
    TStringList values;
    for (const TLine* key : FirstKeys(section))
        values.Add(key->Name + L"=" + key->Value);
    strings.Assign(&values);
}

void TMemIniFile::EraseSection(const String& section)
{
    std::erase_if(m_sections, [&](const TSection& s) { return SameName(s.Name, section); });
}

void TMemIniFile::DeleteKey(const String& section, const String& ident)
{
    TSection* found = FindSection(section);
    if (!found)
        return;
    if (const TLine* key = FindKey(*found, ident))
        found->Lines.erase(found->Lines.begin() + (key - found->Lines.data()));
}

bool TMemIniFile::SectionExists(const String& section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const
{
    const TSection* found = FindSection(section);
    return found && FindKey(*found, ident);
}

void TMemIniFile::GetStrings(TStrings& strings) const
{
    TStringList lines;
    for (const TLine& line : m_leading)
        lines.Add(line.Text);
    for (const TSection& section : m_sections) {
        lines.Add(section.Header);
        for (const TLine& line : section.Lines)
            lines.Add(line.Text);
    }
    strings.Assign(&lines);
}

void TMemIniFile::UpdateFile()
{
    TStringList lines;
    GetStrings(lines);
    lines.SetEncoding(m_encoding);
    lines.SaveToFile(FileName());
    m_encoding = lines.Encoding();
}

void TMemIniFile::Rename(const String& fileName, bool reload)
{
    SetFileName(fileName);
    if (reload)
        Load();
}
