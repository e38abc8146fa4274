#pragma once
// The popup-menu component that applications and controls place: a TPopupMenu shown through the
// menu engine of the skinned form that it finds, never as a system menu.
#include "toolkit/controls/Menus.h"

#include <windows.h>

class TControl;
class TskSkinData;
class TskSkinMenu;
class TskSkinMenuHost;

class TskSkinPopupMenu : public TPopupMenu {
public:
    explicit TskSkinPopupMenu(TComponent* owner);
    // Closes the cascade that lists this menu's items.
    ~TskSkinPopupMenu() override;

    // The toolkit's entry point, also used by the controls' automatic context menus.
    void Popup(int x, int y) override;
    void PopupAtRect(const RECT& rect, bool popupToUp);
    // The control hears WM_SKINMENU_CLOSED and WM_SKINMENU_COMMAND (a menu button, an edit).
    void PopupAtRectForControl(TControl* control, const RECT& rect, bool popupToUp);
    void PopupAtPointForControl(TControl* control, int x, int y);
    // Whether a cascade of this menu's skinned form is open for control.
    bool OpenFor(const TControl* control) const;

    POINT PopupPoint() const { return m_popupPoint; }
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* data);
    // The form whose skinned form shows the menu, and that skinned form itself when known.
    TComponent* PopupForm() const { return m_popupForm; }
    void SetPopupForm(TComponent* form);
    TskSkinMenuHost* PopupSkinForm() const { return m_popupSkinForm; }
    void SetPopupSkinForm(TskSkinMenuHost* host) { m_popupSkinForm = host; }

    TNotifyEvent OnMenuClose;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Show(TControl* control, const RECT& anchor, bool popupToUp, bool needsSkinData);
    TskSkinMenuHost* FindHost() const;

    POINT m_popupPoint{-1, -1};
    TskSkinData* m_skinData = nullptr;
    TComponent* m_popupForm = nullptr;
    TskSkinMenuHost* m_popupSkinForm = nullptr;
    TskSkinMenu* m_shownBy = nullptr;  // the engine of the last cascade opened
};
