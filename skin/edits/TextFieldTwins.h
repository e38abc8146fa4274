#pragma once
// The skinned edit's and the skinned memo's steps that read the same, written once for both (the
// edit stands on the toolkit's custom edit, the memo on its memo: no common base holds them). The
// fields name it their friend; for their own sources.
#include "skin/controls/SkinControlSupport.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"

struct TskTextFieldTwins {
    // The skin link's properties, which the fields publish first.
    template <class TField>
    static TPublisher<TField>& PublishSkinLink(TPublisher<TField>& p)
    {
        return p.Property(L"SkinData", L"TskSkinData", &TField::SkinData, &TField::SetSkinData)
            .Property(L"SkinDataName", L"string", &TField::SkinDataName, &TField::SetSkinDataName);
    }

    // The hover events, which the fields publish last.
    template <class TField>
    static void PublishHoverEvents(TPublisher<TField>& p)
    {
        p.Property(L"OnMouseEnter", L"TNotifyEvent", &TField::OnMouseEnter, &TField::OnMouseEnter)
            .Property(L"OnMouseLeave", L"TNotifyEvent", &TField::OnMouseLeave, &TField::OnMouseLeave);
    }

    // A new field: its skin entry's name, no blending, its own size.
    template <class TField>
    static void SetUp(TField& field, const String& skinDataName)
    {
        field.m_skinDataName = skinDataName;
        field.m_alphaBlendValue = 0;
        field.SetAutoSize(false);
    }

    // The font the field shows while no skin's font applies (Arial, 14 px, black), which the field's
    // own font follows while the field is unskinned.
    template <class TField>
    static void SetUpDefaultFont(TField& field)
    {
        field.Font()->SetName(L"Arial");
        field.Font()->SetHeight(14);
        field.Font()->SetColor(clBlack);
        field.m_defaultFont->Assign(field.Font());
        field.m_defaultFont->OnChange = TNotifyEvent(&field, &TField::DefaultFontChange);
    }

    template <class TField>
    static void DefaultFontChanged(TField& field)
    {
        if (!field.Skinned())
            field.Font()->Assign(field.m_defaultFont.get());
    }

    template <class TField>
    static void SetDefaultFont(TField& field, TFont* value)
    {
        field.m_defaultFont->Assign(value);
        if (!field.Skinned())
            field.Font()->Assign(value);
    }

    // The field forgets a component that goes; true when one went (the field forgets its own next).
    template <class TField>
    static bool ForgetGoing(TField& field, TComponent* component, TOperation operation)
    {
        if (operation != opRemove)
            return false;
        field.Forget(component);
        return true;
    }

    template <class TField>
    static void SetSkinData(TField& field, TskSkinData* value)
    {
        if (field.LinkSkinDataToApply(&field, value))
            field.ApplySkin();
    }

    // The field's entry looked up again, its picture and the values every text field reads taken;
    // the entry for what the field reads of its own, or nullptr without one.
    template <class TEntry, class TField>
    static TEntry* LoadSkinEntry(TField& field)
    {
        field.LookUpSkinIndex();
        auto* entry = dynamic_cast<TEntry*>(field.SkinEntry());
        if (!entry)
            return nullptr;
        field.m_skinPicture = SkinPictureAt(field.SkinData(), entry->pictureindex);
        field.m_skin.Load(*entry);
        return entry;
    }
};
