#include "uploader/kit/KitMultiLang.h"

#include "skin/language/TranslatableTexts.h"

#include "toolkit/objects/PropertyRegistry.h"

#include <algorithm>

namespace {

void PublishData(TPublisher<TKitMultiLangData>& p)
{
    using C = TKitMultiLangData;
    p.Property(L"AutoApply", L"Boolean", &C::AutoApply, &C::SetAutoApply)
        .Property(L"CurrentData", L"TStrings", &C::CurrentData, &C::SetCurrentData)
        .Property(L"DefaultData", L"TStrings", &C::DefaultData, &C::SetDefaultData);
}

void PublishTranslator(TPublisher<TKitMultiLang>& p)
{
    using C = TKitMultiLang;
    p.Property(L"LanguageData", L"TKitMultiLangData", &C::LanguageData, &C::SetLanguageData)
        .Property(L"OnChangeLanguage", L"TNotifyEvent", &C::OnChangeLanguage, &C::OnChangeLanguage);
}

}  // namespace

// ---- TKitMultiLangData ----------------------------------------------------------------------------

TKitMultiLangData::TKitMultiLangData(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TKitMultiLangData, TComponent>(&PublishData);
}

TKitMultiLangData::~TKitMultiLangData()
{
    BeginDestroy();
    // The translators that outlive us must not reach back.
    for (TKitMultiLang* translator : std::vector<TKitMultiLang*>(m_translators))
        translator->SetLanguageData(nullptr);
}

bool TKitMultiLangData::GetText(const String& section, const String& ident, String& value, const String& key) const
{
    return m_tables.GetText(section, ident, value, key, Designing());
}

void TKitMultiLangData::LoadFromFile(const String& path)
{
    m_tables.LoadFromFile(path);
    if (!Designing())
        ApplyTranslators();
}

void TKitMultiLangData::UseDefault()
{
    m_tables.UseDefault();
    if (!Designing())
        ApplyTranslators();
}

String TKitMultiLangData::InfoText(const String& key) const
{
    String value;
    GetText(L"Info", String(), value, key);
    return value;
}

void TKitMultiLangData::RegisterTranslator(TKitMultiLang* translator)
{
    if (!translator || std::find(m_translators.begin(), m_translators.end(), translator) != m_translators.end())
        return;
    m_translators.push_back(translator);
    translator->FreeNotification(this);
}

void TKitMultiLangData::UnregisterTranslator(TKitMultiLang* translator)
{
    std::erase(m_translators, translator);
}

void TKitMultiLangData::ApplyTranslators()
{
    // A translator's form may close while another one applies: each is applied only while it is
    // still registered.
    const std::vector<TKitMultiLang*> translators = m_translators;
    for (TKitMultiLang* translator : translators)
        if (std::find(m_translators.begin(), m_translators.end(), translator) != m_translators.end())
            translator->Apply();
}

void TKitMultiLangData::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove)
        std::erase(m_translators, component);
}

// ---- TKitMultiLang --------------------------------------------------------------------------------

TKitMultiLang::TKitMultiLang(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TKitMultiLang, TComponent>(&PublishTranslator);
}

TKitMultiLang::~TKitMultiLang()
{
    BeginDestroy();
    if (m_languageData) {
        m_languageData->UnregisterTranslator(this);
        m_languageData->RemoveFreeNotification(this);
    }
}

void TKitMultiLang::SetLanguageData(TKitMultiLangData* value)
{
    if (value == m_languageData)
        return;
    if (m_languageData) {
        m_languageData->UnregisterTranslator(this);
        m_languageData->RemoveFreeNotification(this);
    }
    m_languageData = value;
    if (!m_languageData)
        return;
    m_languageData->FreeNotification(this);
    m_languageData->RegisterTranslator(this);
    const TComponentState& state = ComponentState();
    if (!state.Contains(csLoading) && !state.Contains(csDestroying) && !Designing() && m_languageData->AutoApply())
        Apply();
}

void TKitMultiLang::Loaded()
{
    TComponent::Loaded();
    if (!m_languageData)
        return;
    m_languageData->RegisterTranslator(this);
    if (!Designing() && m_languageData->AutoApply())
        Apply();
}

void TKitMultiLang::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_languageData)
        m_languageData = nullptr;
}

void TKitMultiLang::Apply()
{
    if (!m_languageData)
        return;
    if (TComponent* form = Owner()) {
        ForEachTranslatedComponent(form, [this](TComponent* component) {
            // Other language components are not translated.
            if (!dynamic_cast<TKitMultiLang*>(component) && !dynamic_cast<TKitMultiLangData*>(component))
                Translate(component);
        });
    }
    if (!Designing() && OnChangeLanguage)
        OnChangeLanguage(this);
}

void TKitMultiLang::Translate(TComponent* component)
{
    if (!component || !Owner() || !m_languageData)
        return;
    const String section = Owner()->ClassName();
    const String ident = component->Name();
    ForEachTranslatableText(component, [&](const TTranslatableText& text) {
        String value;
        if (m_languageData->GetText(section, ident, value, text.Path))
            text.Set(value);
    });
}
