#include "skin/language/TranslatableTexts.h"

#include "skin/language/AceMultiLang.h"
#include "skin/language/AceMultiLangConfig.h"
#include "skin/language/AceMultiLangData.h"

#include "toolkit/objects/PropertyRegistry.h"

#include "rtl/Collection.h"
#include "rtl/Conversions.h"
#include "rtl/Strings.h"

#include <vector>

namespace {

void VisitCollectionItems(const String& property, TCollection& collection,
                          const std::function<void(const TTranslatableText&)>& visit)
{
    for (int i = 0; i < collection.Count(); ++i) {
        TCollectionItem* item = collection.Items(i);
        std::vector<String> names;
        for (const TPropInfo* info : GetPropList(item, {tkString}))
            if (info->SetStr)
                names.push_back(info->Name);
        for (const String& name : names) {
            visit({property + L"[" + IntToStr(i) + L"]." + name,
                   [item, name] { return GetStrProp(item, name); },
                   [item, name](const String& value) { SetStrProp(item, name, value); }});
        }
    }
}

bool IsLanguageComponent(const TComponent* component)
{
    return dynamic_cast<const TskAceMultiLang*>(component) || dynamic_cast<const TskAceMultiLangData*>(component) ||
           dynamic_cast<const TskAceMultiLangConfig*>(component);
}

}  // namespace

void ForEachTranslatedComponent(TComponent* form, const std::function<void(TComponent*)>& visit)
{
    visit(form);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        if (!component->Name().empty() && !IsLanguageComponent(component))
            visit(component);
    }
}

void ForEachTranslatableText(TObject* component, const std::function<void(const TTranslatableText&)>& visit)
{
    std::vector<String> names;
    for (const TPropInfo* info : GetPropList(component, {tkString, tkClass}))
        names.push_back(info->Name);
    for (const String& name : names) {
        const TPropInfo* info = GetPropInfo(component, name);
        if (!info)
            continue;
        if (info->TypeName == L"TStrings") {
            auto* list = dynamic_cast<TStrings*>(info->GetObjectRef(component));
            if (list)
                visit({name, [list] { return list->Text(); }, [list](const String& value) { list->SetText(value); }});
        } else if (info->Kind == tkString) {
            if (info->TypeName != L"TComponentName" && info->SetStr)
                visit({name, [component, name] { return GetStrProp(component, name); },
                       [component, name](const String& value) { SetStrProp(component, name, value); }});
        } else if (info->Kind == tkClass) {
            if (auto* collection = dynamic_cast<TCollection*>(info->GetObjectRef(component)))
                VisitCollectionItems(name, *collection, visit);
        }
    }
}
