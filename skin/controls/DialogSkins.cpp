#include "skin/controls/DialogSkins.h"

#include "skin/form/SkinData.h"

TskDialogSkins::~TskDialogSkins()
{
    SetSkinData(nullptr);
    SetCtrlSkinData(nullptr);
}

void TskDialogSkins::Point(TskSkinData*& field, const TskSkinData* other, TskSkinData* value)
{
    if (field == value)
        return;
    if (field && field != other)
        field->RemoveFreeNotification(m_holder);
    field = value;
    if (value)
        value->FreeNotification(m_holder);
}

void TskDialogSkins::ForgetSkinData(TComponent* component, TOperation operation)
{
    if (operation != opRemove)
        return;
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_ctrlSkinData)
        m_ctrlSkinData = nullptr;
}
