#include "skin/language/LanguageWriter.h"

#include "skin/language/LanguageFile.h"
#include "skin/language/TranslatableTexts.h"

#include "rtl/StringList.h"

void WriteFormSection(TComponent* form, TStrings& lines)
{
    lines.Add(L"[" + form->ClassName() + L"]");
    ForEachTranslatedComponent(form, [&](TComponent* component) {
        const String prefix = component->Name().empty() ? String() : component->Name() + L".";
        ForEachTranslatableText(component, [&](const TTranslatableText& text) {
            const String value = text.Get();
            if (!value.empty())
                lines.Add(prefix + text.Path + L"=" + LangFileValue(value));
        });
    });
}

void SaveLanguageFile(const String& fileName, const String& language, const std::vector<TComponent*>& forms)
{
    TStringList lines;
    lines.Add(L"[Info]");
    lines.Add(L"Language=" + language);
    for (TComponent* form : forms) {
        lines.Add(String());
        WriteFormSection(form, lines);
    }
    lines.SaveToFile(fileName);
}
