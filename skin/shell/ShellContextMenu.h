#pragma once
// The shell's own context menu of an item, shown for a control, and the hook by which the control
// that shows it may take over a verb (renaming in place) or act after one (reloading after a delete).
#include "skin/shell/ShellFolder.h"

class TWinControl;
struct TMessage;

class IskShellVerbHandler {
public:
    // Asked before the shell runs a verb chosen in the menu.
    virtual void HandleVerb(const String& verb, bool& handled) = 0;
    // Told afterwards.
    virtual void VerbDone(const String& verb, bool succeeded) = 0;

protected:
    ~IskShellVerbHandler() = default;
};

// The second-level menu interface of the shell menu being tracked, nil otherwise; the views pass it
// the menu's owner-draw messages.
IContextMenu2* ActiveContextMenu();
// While the shell's menu is open it draws its own items: a view hands it the owner-draw and menu
// messages (WM_DRAWITEM, WM_MEASUREITEM, WM_INITMENUPOPUP, WM_MENUCHAR) through this. True when the
// menu took the message; at any other time they are the view's own and go on as usual.
bool PassToActiveContextMenu(TMessage& message);

// Shows the item's shell menu at the control's client point and runs the chosen verb.
void ShowShellContextMenu(TWinControl* control, TskShellFolder* item, int x, int y);
