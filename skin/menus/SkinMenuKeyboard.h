#pragma once
// The skinned form's menu states and its keyboard while a skinned menu or the main-menu keyboard mode
// is on: which key moves along the main menu, opens an item or goes to the open menu level, and when
// the application's messages are routed here. Pure: the form's side (its menu engine, its menu bar or
// frame main-menu items, the application's message filter, its events) is reached through
// TskMenuKeyboardHost, which the form implements and the tests double.
class TskMenuKeyboardHost {
public:
    // --- The menu engine --------------------------------------------------------------------------
    virtual bool EngineVisible() const = 0;
    virtual int OpenLevelCount() const = 0;
    // The selected item of the topmost open level has sub-items.
    virtual bool TopLevelItemHasSubItems() const = 0;
    virtual void EngineProcessKey(int key) = 0;  // to the topmost open level
    virtual void EngineCloseAll() = 0;

    // --- The main menu: the menu bar when there is one, else the frame's main-menu item objects ---
    // Something of the main menu can be seen (a menu bar with items, or a shown main-menu item).
    virtual bool HasVisibleMainMenu() const = 0;
    virtual void EnterMainMenu() = 0;       // first item hot
    virtual void LeaveMainMenu() = 0;       // no item hot or down
    virtual void ReleaseOpenMainItem() = 0;  // the open item goes up and stays hot
    virtual void ReleasePushedObject() = 0;  // the object whose menu closed goes up
    virtual bool MainMenuAccel(int key) = 0;
    virtual void PriorMainItem() = 0;
    virtual void NextMainItem() = 0;
    virtual bool OpenSelectedMainItem() = 0;

    // --- The form -----------------------------------------------------------------------------------
    virtual void HookMessages() = 0;    // the application's messages come to ApplicationMessage
    virtual void UnhookMessages() = 0;
    virtual void HideMenuGlow() = 0;
    virtual void NotifyMenuOpened() = 0;      // OnSkinMenuOpen
    virtual void NotifyMenuClosed() = 0;      // OnSkinMenuClose
    virtual void NotifyMainMenuEntered() = 0;  // OnMainMenuEnter
    virtual void NotifyMainMenuExited() = 0;   // OnMainMenuExit

protected:
    ~TskMenuKeyboardHost() = default;
};

// Virtual-key codes the menu keyboard reads (the system's values).
constexpr int kMenuKeyEnter = 0x0D, kMenuKeyEscape = 0x1B, kMenuKeyLeft = 0x25, kMenuKeyRight = 0x27,
              kMenuKeyDown = 0x28;

// What an application message does while the menus route them here.
enum class TskMenuMessage { KeyDown, MouseWheel, Other };

class TskMenuKeyboard {
public:
    explicit TskMenuKeyboard(TskMenuKeyboardHost& host) : m_host(host) {}

    bool MenuOpen() const { return m_menuOpen; }
    bool MainMenuMode() const { return m_mainMenuMode; }
    bool Hooked() const { return m_hooked; }
    // The form's own flags, for the objects that set them directly.
    void SetMenuOpen(bool open) { m_menuOpen = open; }
    void SetMainMenuMode(bool on) { m_mainMenuMode = on; }

    void SkinMenuOpen();          // a menu of the form opens
    void SkinMenuClose();         // the menu's cascade closed
    void EnterMainMenuMode();     // only with a main menu to see: else the keys stay the form's
    void EndMainMenuMode();
    void MainMenuModeMenuClose();  // Esc closed the last level; the main-menu mode goes on
    void KeyMenu();               // SC_KEYMENU (Alt, F10)
    void MenuKeyDown(int key);
    // True: the message is taken (not passed on).
    bool ApplicationMessage(TskMenuMessage message, int key);
    // A message that ends menus came to the form; false when it found nothing open to close.
    bool CloseMenusOnMessage();

private:
    void Hook();
    void Unhook();

    TskMenuKeyboardHost& m_host;
    bool m_menuOpen = false;
    bool m_mainMenuMode = false;
    bool m_hooked = false;
};
