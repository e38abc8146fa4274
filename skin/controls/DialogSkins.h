#pragma once
// The two skins a skinned dialog component is drawn with: SkinData for its form, CtrlSkinData for the
// controls on it. Each follows its skin data's free notification, so the dialog never draws from a
// freed one. One skin data may serve as both: it stays watched while either still points at it.
// A base of the dialog components, beside TComponent.
#include "toolkit/objects/Classes.h"

class TskSkinData;

class TskDialogSkins {
public:
    TskDialogSkins(const TskDialogSkins&) = delete;
    TskDialogSkins& operator=(const TskDialogSkins&) = delete;

    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* value) { Point(m_skinData, m_ctrlSkinData, value); }
    TskSkinData* CtrlSkinData() const { return m_ctrlSkinData; }
    void SetCtrlSkinData(TskSkinData* value) { Point(m_ctrlSkinData, m_skinData, value); }

protected:
    explicit TskDialogSkins(TComponent* holder) : m_holder(holder) {}
    ~TskDialogSkins();
    // From the holder's Notification: a skin data that goes is let go of.
    void ForgetSkinData(TComponent* component, TOperation operation);

private:
    void Point(TskSkinData*& field, const TskSkinData* other, TskSkinData* value);

    TComponent* m_holder;
    TskSkinData* m_skinData = nullptr;
    TskSkinData* m_ctrlSkinData = nullptr;
};
