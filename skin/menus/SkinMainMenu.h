#pragma once
// The main menu a skinned main-menu bar usually shows: a TMainMenu that also names the skin its
// drop-down menus take.
#include "toolkit/controls/Menus.h"

class TskSkinData;

class TskSkinMainMenu : public TMainMenu {
public:
    explicit TskSkinMainMenu(TComponent* owner) : TMainMenu(owner) {}
    ~TskSkinMainMenu() override;
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* value);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TskSkinData* m_skinData = nullptr;
};
