#include "skin/language/AceMultiLangData.h"

#include "skin/language/AceMultiLang.h"
#include "skin/language/LanguageFile.h"

#include "toolkit/objects/PropertyRegistry.h"

#include "rtl/TextFile.h"

#include <algorithm>

namespace {

void PublishData(TPublisher<TskAceMultiLangData>& p)
{
    p.Property(L"Data", L"TStrings", &TskAceMultiLangData::Data, &TskAceMultiLangData::SetData);
}

}  // namespace

TskAceMultiLangData::TskAceMultiLangData(TComponent* owner)
    : TComponent(owner), m_data(std::make_unique<TStringList>())
{
    PublishProperties<TskAceMultiLangData, TComponent>(&PublishData);
    m_data->OnChange = TNotifyEvent(this, &TskAceMultiLangData::DataChanged);
}

TskAceMultiLangData::~TskAceMultiLangData()
{
    BeginDestroy();
    m_data->OnChange = nullptr;
}

void TskAceMultiLangData::DataChanged(TObject*)
{
    m_stale = true;
}

void TskAceMultiLangData::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove)
        std::erase(m_translators, component);
}

void TskAceMultiLangData::LoadFromFile(const String& fileName)
{
    m_data->SetText(EscapeLangText(LanguageFileBytes(LoadFileToString(fileName))));
    m_stale = true;
    RebuildMirror();
    if (!ComponentState().Contains(csDesigning))
        ReapplyTranslators();
}

void TskAceMultiLangData::RebuildMirror()
{
    if (!m_stale)
        return;
    String text;
    for (int i = 0; i < m_data->Count(); ++i)
        text += (i ? L"\r\n" : L"") + m_data->Strings(i);
    const std::string bytes = UnescapeLangText(text);
    m_mirror.Load(DecodeText(bytes).Text);
    m_stale = false;
}

bool TskAceMultiLangData::FindValue(const String& section, const String& componentName, String& value,
                                    const String& propertyName)
{
    RebuildMirror();
    const String key = componentName.empty() ? propertyName : componentName + L"." + propertyName;
    String found;
    if (!m_mirror.Find(section, key, found))
        return false;
    value = DecodeLangValue(found);
    return true;
}

void TskAceMultiLangData::ReadSection(const String& section, TStrings& strings)
{
    RebuildMirror();
    for (const TLanguageText::TEntry& entry : m_mirror.Entries(section))
        if (!entry.Key.empty())  // a nameless pair would match a line without "=" in the list
            strings.SetValues(entry.Key, DecodeLangValue(entry.Value));
}

String TskAceMultiLangData::InfoValue(const String& key)
{
    RebuildMirror();
    String value;
    m_mirror.Find(L"Info", key, value);
    return value;
}

String TskAceMultiLangData::GetLanguage() { return InfoValue(L"Language"); }
String TskAceMultiLangData::GetVersion() { return InfoValue(L"Version"); }
String TskAceMultiLangData::GetTranslator() { return InfoValue(L"Translator"); }

void TskAceMultiLangData::AttachTranslator(TskAceMultiLang* translator)
{
    if (!translator || std::find(m_translators.begin(), m_translators.end(), translator) != m_translators.end())
        return;
    m_translators.push_back(translator);
    translator->FreeNotification(this);
}

void TskAceMultiLangData::DetachTranslator(TskAceMultiLang* translator)
{
    std::erase(m_translators, translator);
}

void TskAceMultiLangData::ReapplyTranslators()
{
    // A translator's form may close, or switch language data, while another one applies: each is
    // applied only while it is still attached.
    const std::vector<TskAceMultiLang*> translators = m_translators;
    for (TskAceMultiLang* translator : translators)
        if (std::find(m_translators.begin(), m_translators.end(), translator) != m_translators.end())
            translator->Apply();
}

void TskAceMultiLangData::AssignTo(TPersistent* target)
{
    auto* other = dynamic_cast<TskAceMultiLangData*>(target);
    if (!other)
        return;
    if (other != this)
        other->m_data->Assign(m_data.get());
    other->m_stale = true;
    other->RebuildMirror();
    if (!other->ComponentState().Contains(csDesigning))
        other->ReapplyTranslators();
}
