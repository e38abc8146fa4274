#pragma once
// The skinned form's menus: its own engine, the system menu built for the form's state (or the
// user's SystemMenu with the form's items merged in), Alt+Space, the menus of its caption objects,
// and the keys while a menu or the keyboard's main-menu mode is on (routed through the
// application's message filter chain, taken off when the menus close). A form gets them by owning
// one, made for its skinned form: new TskSkinFormMenus(skinForm).
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/menus/SkinMenuKeyboard.h"
#include "skin/menus/SkinMenuHost.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Classes.h"

#include <optional>
#include <vector>

class TMenuItem;
class TPopupMenu;
class TskSkinPopupMenu;
class TskSkinForm;
class TskSkinMainMenuItem;
struct TskSystemMenuEntry;
struct TSkinMenuPopup;

class TskSkinFormMenus : public TComponent,
                         public TskSkinMenuHost,
                         public TskSkinFormMenuSupport,
                         private TskMenuKeyboardHost {
public:
    explicit TskSkinFormMenus(TskSkinForm* skinForm);
    ~TskSkinFormMenus() override;

    // The items the system menu shows now: the user's SystemMenu (merged when UseDefaultSysMenu is
    // on) or the form's own menu, built afresh.
    TMenuItem* GetSystemMenuItems() override;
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
    void SetMenuOpen(bool open) override { m_keyboard.SetMenuOpen(open); }
    void SetMainMenuMode(bool on) override { m_keyboard.SetMainMenuMode(on); }
    // The form hands on the character of an Alt+key (a letter's key code is its upper-case character).
    bool MainMenuAccelerator(WORD key) override { return MainMenuCharAccel(static_cast<wchar_t>(key)); }

    // --- The main menu: the form's menu bar, or its frame main-menu items ---------------------------
    // Opens a cascade for a main-menu item or a bar's button (the routing of keys on, the main-menu
    // mode on for an item); false when nothing opened.
    bool PopupCascade(const TSkinMenuPopup& args, bool mainMenuMode);
    // The main menu took the keyboard without the keys (a press on an item): OnMainMenuEnter.
    void MainMenuEntered() { NotifyMainMenuEntered(); }
    void EndMainMenuMode() { m_keyboard.EndMainMenuMode(); }
    // Sends a key through the menu keyboard as the application's filter would.
    void MenuKeyDown(int key) { m_keyboard.MenuKeyDown(key); }
    TPopupMenu* TrayPopupMenu() const override;
    TskMenuEngineSettings* MenuEngine() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // TskMenuKeyboardHost: the engine, and a main menu that the form does not show yet.
    bool EngineVisible() const override;
    int OpenLevelCount() const override;
    bool TopLevelItemHasSubItems() const override;
    void EngineProcessKey(int key) override;
    void EngineCloseAll() override;
    // The main menu (SkinFormMainMenu.cpp): the bar linked to the form, else the frame's items.
    bool HasVisibleMainMenu() const override;
    void EnterMainMenu() override;
    void LeaveMainMenu() override;
    void ReleaseOpenMainItem() override;
    void ReleasePushedObject() override;
    bool MainMenuAccel(int key) override;  // a key code, matched by the character it types
    bool MainMenuCharAccel(wchar_t typed);
    void PriorMainItem() override;
    void NextMainItem() override;
    bool OpenSelectedMainItem() override;
    void HookMessages() override;
    void UnhookMessages() override { m_filter.reset(); }
    void HideMenuGlow() override;
    void NotifyMenuOpened() override;
    void NotifyMenuClosed() override;
    void NotifyMainMenuEntered() override;
    void NotifyMainMenuExited() override;
    void StepMainItem(int direction);
    // The frame's main-menu item objects in list order.
    std::vector<TskSkinMainMenuItem*> FrameItems() const;
    bool ReleaseDownFrameItem();  // a down item goes idle; false when none was down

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
    // While a key goes to the open level, a close it causes is handled after it (Esc keeps the
    // main-menu mode; any other close ends the menus).
    bool m_routingKey = false;
    bool m_closedWhileRouting = false;
};
