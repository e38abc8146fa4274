#include "uploader/kit/KitMultiLangLan.h"

#include "skin/language/LanguageFile.h"

#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"

#include <unordered_set>

TKitMultiLangLan::TKitMultiLangLan() : m_data(std::make_unique<TStringList>())
{
    m_data->OnChange = [this](TObject*) { m_dirty = true; };
}

void TKitMultiLangLan::SetData(const TStrings* lines)
{
    m_data->Clear();
    if (lines)
        m_data->AddStrings(*lines);
    m_dirty = true;
}

void TKitMultiLangLan::SetText(const String& text)
{
    m_data->SetText(text);
    m_dirty = true;
}

void TKitMultiLangLan::LoadFromFile(const String& path)
{
    // The bytes are decoded as the file says (a mark, valid UTF-8, or else the ANSI code page).
    const std::string bytes = LanguageFileBytes(LoadFileToString(path));
    SetText(DecodeText(bytes.substr(0, bytes.find('\0'))).Text);
    Rebuild();
}

void TKitMultiLangLan::Clear()
{
    m_data->Clear();
    m_view.Clear();
    m_dirty = false;
}

void TKitMultiLangLan::Rebuild() const
{
    if (!m_dirty)
        return;
    m_view.Load(m_data->Text());
    m_dirty = false;
}

bool TKitMultiLangLan::GetValue(const String& section, const String& ident, String& value, const String& key) const
{
    Rebuild();
    const String fullKey = ident.empty() ? key : ident + L"." + key;
    String found;
    if (!m_view.Find(section, fullKey, found))
        return false;
    value = DecodeLangValue(found);
    return true;
}

std::vector<std::pair<String, String>> TKitMultiLangLan::Section(const String& section) const
{
    Rebuild();
    std::vector<std::pair<String, String>> entries;
    std::unordered_set<String> seen;
    for (const TLanguageText::TEntry& entry : m_view.Entries(section)) {
        if (entry.Key.empty())
            continue;  // a nameless pair would match lines without "=" in a list
        String value;
        m_view.Find(section, entry.Key, value);  // the key's last value
        if (seen.insert(AnsiUpperCase(entry.Key)).second)
            entries.emplace_back(entry.Key, DecodeLangValue(value));
    }
    return entries;
}

void TKitMultiLangLan::ReadSection(const String& section, TStrings& list) const
{
    for (const auto& [key, value] : Section(section))
        list.SetValues(key, value);
}
