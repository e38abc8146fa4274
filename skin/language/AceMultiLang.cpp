#include "skin/language/AceMultiLang.h"

#include "skin/language/AceMultiLangConfig.h"
#include "skin/language/AceMultiLangData.h"
#include "skin/language/TranslatableTexts.h"

#include "toolkit/objects/PropertyRegistry.h"

#include <utility>

namespace {

void PublishTranslator(TPublisher<TskAceMultiLang>& p)
{
    using C = TskAceMultiLang;
    p.Property(L"DefaultData", L"TskAceMultiLangData", &C::DefaultData, &C::SetDefaultData)
        .Property(L"Data", L"TskAceMultiLangData", &C::Data, &C::SetData)
        .Property(L"OnChangeLanguage", L"TNotifyEvent", &C::OnChangeLanguage, &C::OnChangeLanguage)
        .Property(L"Config", L"TskAceMultiLangConfig", &C::Config, &C::SetConfig);
}

}  // namespace

TskAceMultiLang::TskAceMultiLang(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TskAceMultiLang, TComponent>(&PublishTranslator);
}

TskAceMultiLang::~TskAceMultiLang()
{
    BeginDestroy();
    if (m_data && !Designing())
        m_data->DetachTranslator(this);
}

bool TskAceMultiLang::Designing() const
{
    return ComponentState().Contains(csDesigning);
}

void TskAceMultiLang::Refer(TComponent* previous, TComponent* current)
{
    if (current)
        current->FreeNotification(this);
    // One link serves every reference to a component (Data and DefaultData may be the same one).
    if (previous && previous != m_data && previous != m_defaultData && previous != m_config)
        previous->RemoveFreeNotification(this);
}

void TskAceMultiLang::SetDefaultData(TskAceMultiLangData* value)
{
    Refer(std::exchange(m_defaultData, value), value);
}

void TskAceMultiLang::SetData(TskAceMultiLangData* value)
{
    // Leaving the old data too: it would otherwise re-apply this form with the new one's texts.
    if (m_data && m_data != value)
        m_data->DetachTranslator(this);
    Refer(std::exchange(m_data, value), value);
    if (m_data)
        m_data->AttachTranslator(this);
}

void TskAceMultiLang::SetConfig(TskAceMultiLangConfig* value)
{
    Refer(std::exchange(m_config, value), value);
}

void TskAceMultiLang::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_data)
        m_data = nullptr;
    if (component == m_defaultData)
        m_defaultData = nullptr;
    if (component == m_config)
        m_config = nullptr;
}

void TskAceMultiLang::Loaded()
{
    TComponent::Loaded();
    if (Designing())
        return;
    if (m_data)
        m_data->AttachTranslator(this);
    if (m_config && m_config->AutoApply())
        Apply();
}

void TskAceMultiLang::Apply()
{
    if (!m_data)
        return;
    if (TComponent* form = Owner())
        ForEachTranslatedComponent(form, [this](TComponent* component) { TranslateComponent(component); });
    if (!Designing() && OnChangeLanguage)
        OnChangeLanguage(this);
}

void TskAceMultiLang::TranslateComponent(TComponent* component)
{
    if (!component || !Owner())
        return;
    const String section = Owner()->ClassName();
    const String componentName = component->Name();
    ForEachTranslatableText(component, [&](const TTranslatableText& text) {
        String value;
        if (FindValue(section, componentName, value, text.Path))
            text.Set(value);
    });
}

bool TskAceMultiLang::FindValue(const String& section, const String& componentName, String& value,
                                const String& propertyName)
{
    if (m_data && m_data->FindValue(section, componentName, value, propertyName))
        return true;
    return m_defaultData && m_defaultData->FindValue(section, componentName, value, propertyName);
}

bool TskAceMultiLang::TranslateResString(const String& text, String& value)
{
    value = text;
    return FindValue(L"ResString", L"", value, text);
}

void TskAceMultiLang::ReadSection(const String& section, TStrings& strings)
{
    if (m_defaultData)
        m_defaultData->ReadSection(section, strings);
    if (m_data)
        m_data->ReadSection(section, strings);
}
