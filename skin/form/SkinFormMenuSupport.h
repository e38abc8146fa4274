#pragma once
// The skinned form's menus (its system menu, the menus of its objects, the keyboard's main-menu mode)
// run in the menu layer above the skin engine. The form hands them over through this interface,
// which that layer's component implements and registers with SetMenuSupport; without one the form
// shows no menus and leaves the keys alone.
#include <windows.h>

class TFont;
class TMenuItem;
class TPopupMenu;
struct TskObjectMenuPopup;

// The settings of the form's menu engine, which the skinned form's properties read and write
// straight through.
class TskMenuEngineSettings {
public:
    virtual TFont* DefMenuItemFont() const = 0;
    virtual void SetDefMenuItemFont(TFont* font) = 0;  // copies
    virtual int DefMenuItemHeight() const = 0;
    virtual void SetDefMenuItemHeight(int value) = 0;  // values above 0
    virtual bool UseSkinFont() const = 0;
    virtual void SetUseSkinFont(bool value) = 0;
    virtual int MaxMenuItemsInWindow() const = 0;
    virtual void SetMaxMenuItemsInWindow(int value) = 0;  // values of 0 or more
    virtual void SetAlphaBlend(bool value) = 0;
    virtual void SetAlphaBlendValue(BYTE value) = 0;
    virtual void SetAlphaBlendAnimation(bool value) = 0;

protected:
    ~TskMenuEngineSettings() = default;
};

class TskSkinFormMenuSupport {
public:
    // The system menu's items: the form's own system menu, merged with or instead of the default one.
    virtual TMenuItem* GetSystemMenuItems() = 0;
    virtual void PopupObjectMenu(const TskObjectMenuPopup& popup) = 0;
    virtual void PopupSystemMenuAtPoint(int x, int y) = 0;
    virtual void PopupSystemMenuAtButton() = 0;  // Alt+Space
    virtual void KeyMenu() = 0;                  // SC_KEYMENU: Alt or F10
    // A message that ends menus (moves, sizes, activation, clicks) came to the form.
    virtual void CloseMenusOnMessage(UINT message) = 0;
    virtual void MenuOpened() = 0;  // a menu of the form opened
    virtual void MenuClosed() = 0;  // its cascade closed (WM_SKINMENU_CLOSED)
    virtual bool MenuOpen() const = 0;
    virtual bool MainMenuMode() const = 0;
    // The flags, for the frame's main-menu items that open their menus themselves.
    virtual void SetMenuOpen(bool open) = 0;
    virtual void SetMainMenuMode(bool on) = 0;
    // Alt+key: the main-menu item whose caption has key as accelerator is made hot and opened.
    virtual bool MainMenuAccelerator(WORD key) = 0;
    // The form's tray menu (Restore, Close), made once with the support.
    virtual TPopupMenu* TrayPopupMenu() const = 0;
    // The form's menu engine; nullptr when the support has none.
    virtual TskMenuEngineSettings* MenuEngine() const { return nullptr; }

protected:
    ~TskSkinFormMenuSupport() = default;
};
