#pragma once
// The skinned main-menu bar is a control of the menu layer, above the skin engine. The form reaches
// the bar linked to it through this interface (SetMainMenuBar): the keyboard's main-menu mode drives
// the bar's items, and an MDI main form tells it when a child is maximized or restored and when the
// active child's menu changed.
#include <windows.h>

class TMainMenu;

class TskMainMenuBarLink {
public:
    virtual TMainMenu* MainMenu() const = 0;
    virtual TMainMenu* GetChildMainMenu() const = 0;  // the active MDI child's own main menu, or nullptr
    virtual bool ShowsChildMenuOrButtons() const = 0;
    // The bar is shown with at least one item the keyboard can reach.
    virtual bool ShowsItems() const = 0;

    // MDI main form: a skinned child was maximized or restored; the active child changed.
    virtual void ChildMaximized() = 0;
    virtual void ChildRestored() = 0;
    virtual void MenuChanged() = 0;

    // The keyboard's main-menu mode: the bar's own side; the form routes the keys and raises the events.
    virtual void EnterMenuMode() = 0;
    virtual void LeaveMenuMode() = 0;
    virtual void ReleaseOpenItem() = 0;
    virtual void NextItem() = 0;
    virtual void PriorItem() = 0;
    virtual bool ExecuteActiveItem() = 0;
    virtual bool CheckAccelerator(WORD key) = 0;

protected:
    ~TskMainMenuBarLink() = default;
};
