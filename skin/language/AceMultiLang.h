#pragma once
// The translator of one form. Apply sets every published text of the form and of each named
// component the form owns from the language data, in the section named after the form's class;
// a text the language lacks is asked of DefaultData, and one neither has keeps its present value.
// The program also asks it single texts (TranslateResString) and whole sections (ReadSection).
// The references are not owned: each is cleared when its component goes.
#include "toolkit/objects/Classes.h"

#include "rtl/Event.h"
#include "rtl/Strings.h"

class TskAceMultiLangConfig;
class TskAceMultiLangData;

class TskAceMultiLang : public TComponent {
public:
    explicit TskAceMultiLang(TComponent* owner);
    ~TskAceMultiLang() override;

    TskAceMultiLangData* DefaultData() const { return m_defaultData; }
    void SetDefaultData(TskAceMultiLangData* value);
    // The translator attaches to its language data, so that loading a file re-applies it.
    TskAceMultiLangData* Data() const { return m_data; }
    void SetData(TskAceMultiLangData* value);
    TskAceMultiLangConfig* Config() const { return m_config; }
    void SetConfig(TskAceMultiLangConfig* value);
    // Fired after each Apply, with the translator as sender.
    TNotifyEvent OnChangeLanguage;

    // Translates the owner form and its named components; nothing without Data.
    void Apply();
    void TranslateComponent(TComponent* component);
    // Data first, then DefaultData.
    bool FindValue(const String& section, const String& componentName, String& value, const String& propertyName);
    // `value` is the [ResString] translation of `text`, or `text` itself when there is none.
    bool TranslateResString(const String& text, String& value);
    // DefaultData's entries of the section, then Data's over them.
    void ReadSection(const String& section, TStrings& strings);

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const;
    void Refer(TComponent* previous, TComponent* current);

    TskAceMultiLangData* m_defaultData = nullptr;
    TskAceMultiLangData* m_data = nullptr;
    TskAceMultiLangConfig* m_config = nullptr;
};
