#include "skin/menus/SkinMainMenu.h"

#include "skin/form/SkinData.h"

TskSkinMainMenu::~TskSkinMainMenu() { SetSkinData(nullptr); }

void TskSkinMainMenu::SetSkinData(TskSkinData* value)
{
    if (m_skinData == value)
        return;
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    m_skinData = value;
    if (m_skinData)
        m_skinData->FreeNotification(this);
}

void TskSkinMainMenu::Notification(TComponent* component, TOperation operation)
{
    TMainMenu::Notification(component, operation);
    if (operation == opRemove && component == m_skinData)
        m_skinData = nullptr;
}
