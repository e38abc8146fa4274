#include "uploader/kit/KitForm.h"

#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitMultiLang.h"

#include "skin/form/SkinData.h"

#include "toolkit/forms/Form.h"
#include "toolkit/objects/PropertyRegistry.h"

#include "rtl/StringRoutines.h"

namespace {

void PublishBinder(TPublisher<TKitForm>& p)
{
    using C = TKitForm;
    p.Property(L"RuntimeSetSkinData", L"Boolean", &C::RuntimeSetSkinData, &C::SetRuntimeSetSkinData)
        .Property(L"RuntimeSetLanguageData", L"Boolean", &C::RuntimeSetLanguageData, &C::SetRuntimeSetLanguageData)
        .Property(L"RunTimeSetFormProperties", L"Boolean", &C::RunTimeSetFormProperties,
                  &C::SetRunTimeSetFormProperties);
}

}  // namespace

TKitForm::TKitForm(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TKitForm, TComponent>(&PublishBinder);
}

void TKitForm::Loaded()
{
    TComponent::Loaded();
    if (ComponentState().Contains(csDesigning))
        return;
    if (m_setSkinData)
        BindSkinData();
    if (m_setLanguageData)
        BindLanguageData();
    if (m_setFormProperties)
        FixFormProperties();
}

void TKitForm::BindSkinData()
{
    TKitEngine* engine = EngineInstance();
    if (engine && engine->SkinData() && Owner())
        BindUnlinkedSkinData(Owner(), engine->SkinData());
}

void BindUnlinkedSkinData(TComponent* owner, TskSkinData* skinData)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* component = owner->Components(i);
        for (const TPropInfo* info : GetPropList(component, {tkClass})) {
            if (!SameText(info->TypeName, L"TskSkinData") || !info->SetObjectRef || !info->GetObjectRef)
                continue;
            if (!info->GetObjectRef(component))
                info->SetObjectRef(component, skinData);
        }
    }
}

void TKitForm::BindLanguageData()
{
    TKitEngine* engine = EngineInstance();
    TComponent* form = Owner();
    if (!engine || !engine->LanguageData() || !form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        if (component->ClassName() != L"TKitMultiLang")
            continue;
        auto* translator = static_cast<TKitMultiLang*>(component);
        if (!translator->LanguageData())
            translator->SetLanguageData(engine->LanguageData());
    }
}

void TKitForm::FixFormProperties()
{
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form)
        return;
    // The toolkit's forms neither scale nor scroll nor size themselves: only the placement is left.
    form->SetPosition(poMainFormCenter);
}
