#pragma once
// What the skinned form asks of its tray icon. The tray icon lives above the skin engine (among the
// skinned controls), so the form reaches it through this interface, which the icon implements.
#include "toolkit/objects/Classes.h"

class TPopupMenu;

class TskFormTrayIcon {
public:
    // The icon as a component, so that the form hears when it goes.
    virtual TComponent* TrayComponent() = 0;
    virtual void SetMinimizeToTray(bool value) = 0;
    // Shows the application's main form again (after Application->Restore).
    virtual void ShowMainForm() = 0;
    virtual void SetIconVisible(bool value) = 0;
    // The icon's double click, when it has none of its own.
    virtual bool HasDblClick() const = 0;
    virtual void SetDblClick(const TNotifyEvent& handler) = 0;
    // The icon's right-click menu; an icon without one gets the form's tray menu.
    virtual TPopupMenu* PopupMenu() const = 0;
    virtual void SetPopupMenu(TPopupMenu* menu) = 0;

protected:
    ~TskFormTrayIcon() = default;
};
