#pragma once
// The language data of the main form and the translators of every form. TKitMultiLangData carries
// the current language file in front of the built-in texts (TKitLanguageTables) and refreshes the
// translators registered with it whenever the language changes: on a file load and on the switch
// back to the built-in texts. TKitMultiLang writes the texts into the published string properties
// of its form and of the form's named components, in the section named after the form's class.
#include "uploader/kit/KitLanguageTables.h"

#include "toolkit/objects/Classes.h"

#include "rtl/Event.h"

#include <vector>

class TKitMultiLang;

class TKitMultiLangData : public TComponent {
public:
    explicit TKitMultiLangData(TComponent* owner);
    ~TKitMultiLangData() override;

    bool AutoApply() const { return m_autoApply; }
    void SetAutoApply(bool value) { m_autoApply = value; }
    // The tables' lines; setting one copies the lines.
    TStrings* CurrentData() const { return m_tables.Current().Data(); }
    void SetCurrentData(TStrings* lines) { m_tables.Current().SetData(lines); }
    TStrings* DefaultData() const { return m_tables.Builtin().Data(); }
    void SetDefaultData(TStrings* lines) { m_tables.Builtin().SetData(lines); }

    bool GetText(const String& section, const String& ident, String& value, const String& key) const;
    void MergeSection(const String& section, TStrings& list) const { m_tables.MergeSection(section, list); }
    void LoadFromFile(const String& path);
    // Back to the built-in texts; the forms are translated again.
    void UseDefault();
    String GetAppName() { return m_tables.GetAppName(); }
    const String& AppNameText() const { return m_tables.AppNameText(); }
    // The application name that stands in for "{AppName}" while no language names one.
    void SetFallbackAppName(std::function<String()> name) { m_tables.FallbackAppName = std::move(name); }

    String CurrentLanguage() const { return InfoText(L"Language"); }
    String CurrentLanguageTranslator() const { return InfoText(L"Translator"); }
    String CurrentVersion() const { return InfoText(L"Version"); }

    void RegisterTranslator(TKitMultiLang* translator);
    void UnregisterTranslator(TKitMultiLang* translator);
    // Applies every registered translator, first registered first.
    void ApplyTranslators();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    String InfoText(const String& key) const;

    bool m_autoApply = true;
    TKitLanguageTables m_tables;
    std::vector<TKitMultiLang*> m_translators;  // not owned
};

class TKitMultiLang : public TComponent {
public:
    explicit TKitMultiLang(TComponent* owner);
    ~TKitMultiLang() override;

    TKitMultiLangData* LanguageData() const { return m_languageData; }
    // Leaves the old data, registers with the new one, and, outside loading, translates the form
    // at once when the data applies by itself: a translator bound at run time shows its language.
    void SetLanguageData(TKitMultiLangData* value);

    // Translates the owner form and its named components, then fires OnChangeLanguage.
    void Apply();
    void Translate(TComponent* component);

    TNotifyEvent OnChangeLanguage;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }

    TKitMultiLangData* m_languageData = nullptr;
};
