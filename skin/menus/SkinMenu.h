#pragma once
// The skinned popup-menu engine: every skinned form owns one and shows all its menus through it
// (system menu, caption-button and menu-bar menus, the tray menu, menu buttons, context menus).
// It keeps the stack of open levels, opens a sub-level after the pointer rests on its item or at a
// click, runs the chosen command through the menu's own dispatch, and tells the control that asked
// for the cascade, and the form, when the cascade has closed and when a command has run.
#include "rtl/Types.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/form/SkinMenuMessages.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/objects/UtilityWindow.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

class TControl;
class TFont;
class TForm;
class TMenuItem;
class TTimer;
class TskDataSkinPopupWindow;
class TskSkinData;
class TskSkinMenuItem;
class TskSkinPopupWindow;


// What every caller hands the engine to open a cascade, whatever its own argument order.
struct TSkinMenuPopup {
    TControl* control = nullptr;       // hears WM_SKINMENU_CLOSED and WM_SKINMENU_COMMAND
    TskSkinData* skinData = nullptr;   // nullptr or an empty skin: the plain look
    TMenuItem* item = nullptr;         // whose sub-items the first level lists
    TMenuItem* secondItem = nullptr;   // when set, its sub-items follow item's on the first level
    RECT anchor{};                     // screen rectangle the first level opens beside
    int startIndex = 0;                // the first sub-item listed (a menu bar's overflow)
    bool upward = false;               // open above the anchor when there is room
};

class TskSkinMenu : public TComponent, public TskMenuEngineSettings {
public:
    // skinForm: the skinned form that owns the engine; form: the form its menus belong to.
    TskSkinMenu(TComponent* skinForm, TForm* form);
    ~TskSkinMenu() override;

    // Closes an open cascade (its own control hears CLOSED), then opens the first level.
    void Popup(const TSkinMenuPopup& args);

    // Called by the items: selection (click false) and choice (click true).
    void HandleItem(TskSkinPopupWindow* level, TskSkinMenuItem* item, bool click, bool byKey);
    // Closes the levels from the topmost down to fromIndex; from 0 the whole cascade.
    void CloseLevels(int fromIndex);
    // Closes the cascade and tells the form too.
    void CloseAll();
    int IndexOfLevel(const TskSkinPopupWindow* level) const;
    void OpenLevel(const RECT& anchor, TMenuItem* item, TMenuItem* secondItem, int startIndex, bool isSubLevel,
                   bool popupToUp);
    // The work area of the monitor the anchor lies on (the nearest one), else of the form's monitor.
    TRect GetWorkArea(const RECT& anchor) const;

    bool Visible() const { return m_visible; }
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    TskSkinPopupWindow* Level(int index) const { return m_levels[static_cast<size_t>(index)].get(); }
    // The level that gets the keys; nullptr when closed.
    TskSkinPopupWindow* TopLevel() const { return m_levels.empty() ? nullptr : m_levels.back().get(); }
    TForm* Form() const { return m_form; }
    bool FirstOpening() const { return m_firstOpening; }
    const TRect& WorkArea() const { return m_workArea; }
    TControl* PopupControl() const { return m_popupControl; }
    // The item whose sub-items the open cascade's first level lists; nullptr when closed.
    TMenuItem* RootItem() const { return m_rootItem; }

    bool UseSkinFont() const override { return m_useSkinFont; }
    void SetUseSkinFont(bool value) override { m_useSkinFont = value; }
    int DefMenuItemHeight() const override { return m_defMenuItemHeight; }
    void SetDefMenuItemHeight(int value) override;  // values above 0
    TFont* DefMenuItemFont() const override { return m_defMenuItemFont.get(); }
    void SetDefMenuItemFont(TFont* font) override;  // copies
    int MaxMenuItemsInWindow() const override { return m_maxMenuItemsInWindow; }
    void SetMaxMenuItemsInWindow(int value) override;  // values of 0 or more
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) override { m_alphaBlend = value; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value) override { m_alphaBlendValue = value; }
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) override { m_alphaBlendAnimation = value; }
    TskSkinData* SkinData() const { return m_skinData; }

    // Fires once when the cascade closes, then is cleared.
    TNotifyEvent OnMenuClose;

    // The 500 ms timer that opens the sub-level of the item the pointer rests on; tests tick it.
    TTimer* SubMenuTimer() const { return m_subMenuTimer; }
    TskSkinMenuItem* WaitingItem() const { return m_waitingItem; }
    void StopSubMenuTimer();

    // Where the levels read the pointer: the system's by default; tests place it without moving the
    // real one, and name the window under it.
    using TCursorSource = std::function<POINT()>;
    using TWindowAtSource = std::function<HWND(POINT)>;
    void SetCursorSource(TCursorSource source, TWindowAtSource windowAt);
    POINT CursorPos() const;
    HWND WindowAtPoint(POINT point) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void SubMenuTimerTick(TObject* sender);
    void RunCommand(TMenuItem* menuItem);
    void SendTo(TControl* control, UINT message);
    void FreeClosedLevels();
    void UtilityProc(TMessage& message);

    bool m_useSkinFont = true;
    bool m_firstOpening = false;
    int m_defMenuItemHeight = 20;
    std::unique_ptr<TFont> m_defMenuItemFont;
    TControl* m_popupControl = nullptr;
    TMenuItem* m_rootItem = nullptr;
    TControl* m_commandTarget = nullptr;
    TForm* m_form;
    TTimer* m_subMenuTimer;  // owned as a component
    TskSkinMenuItem* m_waitingItem = nullptr;
    TskSkinPopupWindow* m_waitingLevel = nullptr;
    TRect m_workArea;
    bool m_visible = false;
    TskSkinData* m_skinData = nullptr;
    std::vector<std::unique_ptr<TskSkinPopupWindow>> m_levels;
    // Levels closed from inside their own handlers live on hidden until the loop comes back.
    std::vector<std::unique_ptr<TskSkinPopupWindow>> m_closedLevels;
    bool m_freePosted = false;
    TUtilityWindow m_utility;
    bool m_alphaBlend = false;
    BYTE m_alphaBlendValue = 200;
    bool m_alphaBlendAnimation = false;
    int m_maxMenuItemsInWindow = 0;
    TCursorSource m_cursorSource;
    TWindowAtSource m_windowAt;
};
