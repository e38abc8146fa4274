#pragma once
// One language's texts. `Data` holds the language file's text in its stored form (see
// LanguageFile.h), so a form can carry its built-in language in a published string list; lookups
// go to a mirror of the text that is rebuilt once after each change of `Data`, at the first
// lookup. The translators attached here are re-applied whenever a file is loaded, so every open
// form changes language together.
#include "skin/language/LanguageText.h"

#include "toolkit/objects/Classes.h"

#include "rtl/StringList.h"

#include <memory>
#include <vector>

class TskAceMultiLang;

class TskAceMultiLangData : public TComponent {
public:
    explicit TskAceMultiLangData(TComponent* owner);
    ~TskAceMultiLangData() override;

    TStrings* Data() const { return m_data.get(); }
    // Copies the lines; the mirror is rebuilt at the next lookup (as after any change of Data).
    void SetData(TStrings* value) { m_data->Assign(value); }

    // Replaces Data with the file's text (an unreadable file gives an empty text), rebuilds the
    // mirror and re-applies the attached translators.
    void LoadFromFile(const String& fileName);
    // The decoded value of ComponentName "." PropertyName (PropertyName alone when ComponentName is
    // empty) in the section; `value` is left as it was when the key is missing.
    bool FindValue(const String& section, const String& componentName, String& value, const String& propertyName);
    // Sets each entry of the section into `strings` as a name=value pair (an empty value removes
    // the name); `strings` is not cleared first.
    void ReadSection(const String& section, TStrings& strings);
    // [Info]'s "Language", "Version" and "Translator", as written.
    String GetLanguage();
    String GetVersion();
    String GetTranslator();

    void AttachTranslator(TskAceMultiLang* translator);
    void DetachTranslator(TskAceMultiLang* translator);
    // Applies every attached translator, first attached first.
    void ReapplyTranslators();
    // A language data target takes this one's whole text and re-applies its own translators;
    // anything else is left alone.
    void AssignTo(TPersistent* target) override;
    // Rebuilds the mirror when Data changed since the last rebuild. A malformed stored form raises
    // EConvertError; the mirror then keeps its content and the next lookup tries again.
    void RebuildMirror();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DataChanged(TObject* sender);
    String InfoValue(const String& key);

    std::unique_ptr<TStringList> m_data;
    TLanguageText m_mirror;
    bool m_stale = true;
    std::vector<TskAceMultiLang*> m_translators;  // not owned
};
