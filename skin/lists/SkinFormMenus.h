#pragma once
// The skinned form's menus: its own engine, the system menu built for the form's state (or the
// user's SystemMenu with the form's items merged in), Alt+Space, the menus of its caption objects,
// and the keys while a menu or the keyboard's main-menu mode is on (routed through the
// application's message filter chain, taken off when the menus close). A form gets them by owning
// one, made for its skinned form: new TskSkinFormMenus(skinForm).
#include "skin/engine/SkinFormMenuSupport.h"
#include "skin/engine/SkinMenuKeyboard.h"
#include "skin/lists/SkinMenuHost.h"
#include "toolkit/Application.h"
#include "toolkit/Classes.h"

#include <optional>

class TMenuItem;
class TPopupMenu;
class TskSkinPopupMenu;
class TskSkinForm;
struct TskSystemMenuEntry;

class TskSkinFormMenus : public TComponent,
                         public TskSkinMenuHost,
                         public TskSkinFormMenuSupport,
                         private TskMenuKeyboardHost {
public:
    explicit TskSkinFormMenus(TskSkinForm* skinForm);
    ~TskSkinFormMenus() override;

    // The items the system menu shows now: the user's SystemMenu (merged when UseDefaultSysMenu is
    // on) or the form's own menu, built afresh.
    TMenuItem* GetSystemMenuItems();
    void PopupSystemMenuAtRect(const RECT& anchor);
    bool MessagesHooked() const { return m_keyboard.Hooked(); }

    // TskSkinMenuHost
    TskSkinMenu* SkinMenu() const override { return m_engine; }
    TskSkinData* HostSkinData() const override;
    TskSkinData* MenusSkinData() const override;
    TForm* HostForm() const override;
    void SkinMenuOpen() override { MenuOpened(); }
    void SkinMenuClose() override { MenuClosed(); }

    // TskSkinFormMenuSupport
    void PopupObjectMenu(const TskObjectMenuPopup& popup) override;
    void PopupSystemMenuAtPoint(int x, int y) override;
    void PopupSystemMenuAtButton() override;
    void KeyMenu() override { m_keyboard.KeyMenu(); }
    void CloseMenusOnMessage(UINT message) override;
    void MenuOpened() override { m_keyboard.SkinMenuOpen(); }
    void MenuClosed() override;
    bool MenuOpen() const override { return m_keyboard.MenuOpen(); }
    bool MainMenuMode() const override { return m_keyboard.MainMenuMode(); }
    TPopupMenu* TrayPopupMenu() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // TskMenuKeyboardHost: the engine, and a main menu that the form does not show yet.
    bool EngineVisible() const override;
    int OpenLevelCount() const override;
    bool TopLevelItemHasSubItems() const override;
    void EngineProcessKey(int key) override;
    void EngineCloseAll() override;
    bool HasVisibleMainMenu() const override { return false; }
    void EnterMainMenu() override {}
    void LeaveMainMenu() override {}
    void ReleaseOpenMainItem() override {}
    void ReleasePushedObject() override;
    bool MainMenuAccel(int) override { return false; }
    void PriorMainItem() override {}
    void NextMainItem() override {}
    bool OpenSelectedMainItem() override { return false; }
    void HookMessages() override;
    void UnhookMessages() override { m_filter.reset(); }
    void HideMenuGlow() override;
    void NotifyMenuOpened() override {}
    void NotifyMenuClosed() override {}
    void NotifyMainMenuEntered() override {}
    void NotifyMainMenuExited() override {}

    void ApplicationMessage(MSG& message, bool& handled);
    void ShowCascade(TMenuItem* item, const RECT& anchor, bool upward);
    TskSkinFormMenus* CascadeShower();
    void BuildOwnSystemMenu();
    void BuildTrayMenu();
    TMenuItem* NewSystemItem(const TskSystemMenuEntry& entry);
    void MergeIntoUserMenu(TPopupMenu* menu);

    TskSkinForm* m_skinForm;
    TskSkinMenu* m_engine = nullptr;        // owned
    TPopupMenu* m_ownSystemMenu = nullptr;  // owned
    TskSkinPopupMenu* m_trayMenu = nullptr;  // owned
    TskMenuKeyboard m_keyboard{*this};
    std::optional<TApplicationMessageFilter> m_filter;
};
