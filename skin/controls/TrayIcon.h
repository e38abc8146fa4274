#pragma once
// A non-visual component that keeps one icon in the taskbar's notification area. It turns the
// shell's callbacks into click, double-click and mouse events, opens its popup menu at the cursor,
// hides the application to the tray when the application is minimised (when asked to), puts the icon
// back when the taskbar is re-created, and can cycle the icon through the pictures of an image list.
//
// The popup menu is held as a TPopupMenu: the skinned popup menu overrides its Popup, so the menu
// the program places shows skinned without this layer knowing the menu engine.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "skin/controls/TrayShell.h"
#include "skin/form/SkinFormTray.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/Control.h"
#include "toolkit/objects/Messages.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

class TCustomImageList;
class TIcon;
class TPopupMenu;
class TTimer;
class TUtilityWindow;
class TWinControl;

// The shell's callback message to the icon window.
constexpr UINT WM_TRAYICON_NOTIFY = 0x800;
// Sent to the owner's window by programs that want the icon back; a fixed number, not the one
// registered for "TaskbarCreated".
constexpr UINT WM_TRAYICON_READD = 0xC060;

using TCycleEvent = TEvent<void(TObject* sender, int nextIndex)>;

class TskTrayIcon : public TComponent, public TskFormTrayIcon {
public:
    // What a skinned form asks of its tray icon (its minimize to and restore from the tray).
    TComponent* TrayComponent() override { return this; }
    bool HasDblClick() const override { return static_cast<bool>(OnDblClick); }
    void SetDblClick(const TNotifyEvent& handler) override { OnDblClick = handler; }

    explicit TskTrayIcon(TComponent* owner);
    ~TskTrayIcon() override;

    // --- Published properties ---------------------------------------------------------------------
    bool DesignPreview() const { return m_designPreview; }
    void SetDesignPreview(bool value);
    TCustomImageList* IconList() const { return m_iconList; }
    void SetIconList(TCustomImageList* list);
    bool CycleIcons() const { return m_cycleIcons; }
    void SetCycleIcons(bool value);
    unsigned AnimateTimerInterval() const { return m_animateTimerInterval; }
    void SetAnimateTimerInterval(unsigned ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    const String& Hint() const { return m_hint; }
    void SetHint(const String& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value);
    TIcon* Icon() const { return m_icon.get(); }
    void SetIcon(TIcon* icon);  // copies the icon
    bool IconVisible() const { return m_iconVisible; }
    void SetIconVisible(bool value) override;
    int IconIndex() const { return m_iconIndex; }
    void SetIconIndex(int index);
    TPopupMenu* PopupMenu() const override { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu) override;
    bool PopupByLeftButton() const { return m_popupByLeftButton; }
    void SetPopupByLeftButton(bool value) { m_popupByLeftButton = value; }
    bool MinimizedOnStart() const { return m_minimizedOnStart; }
    void SetMinimizedOnStart(bool value) { m_minimizedOnStart = value; }
    bool MinimizeToTray() const { return m_minimizeToTray; }
    void SetMinimizeToTray(bool value) override { m_minimizeToTray = value; }

    TNotifyEvent OnClick, OnDblClick, OnBalloonHintClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TCycleEvent OnCycle;

    // --- Operations -------------------------------------------------------------------------------
    // The hidden window the shell calls back.
    HWND Handle() const;
    // True when the shell accepted NIM_ADD, NIM_DELETE or NIM_MODIFY.
    virtual bool AddIcon();
    virtual bool DeleteIcon();
    virtual bool ModifyIcon();
    void ShowMainForm() override;
    void HideMainForm();
    void PopupAtCursor();

    // The record handed to the shell with its last call.
    const NOTIFYICONDATAW& IconData() const { return m_iconData; }
    // The shell and input the icon talks to; the system's unless a test gives its own (not owned).
    void SetShell(IskTrayShell* shell) { m_shell = shell ? shell : &SystemTrayShell(); }
    // The message number "TaskbarCreated" is registered under.
    static UINT TaskbarCreatedMessage();

    // The timers' ticks, callable by tests (the timers run only when enabled).
    void CycleTimerTick(TObject* sender);
    void ClickTimerTick(TObject* sender);
    TTimer* CycleTimer() const { return m_cycleTimer; }
    TTimer* ClickTimer() const { return m_clickTimer; }

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool UseApplicationIcon() { return true; }
    virtual void Click();
    virtual void DblClick();
    virtual void DoCycle();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void DoMinimizeToTray();

private:
    class TWindowHooks;

    bool PrepareIconData();
    bool Notify(DWORD message);
    bool ShowOrRemove(DWORD message, bool visible);
    bool Designing() const;
    // Inside the owner's loading bracket, until Loaded.
    bool Loading() const { return ComponentState().Contains(csLoading); }
    TWinControl* OwnerControl() const;
    void IconWndProc(TMessage& message);
    void ShellCallback(UINT mouseMessage);
    void ClickDefaultMenuItem();
    // What the hooks on the application's and the owner's windows do before the window's own procedure.
    void ApplicationWindowMessage(TMessage& message);
    void ApplicationMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    void OwnerMessage(UINT msg, WPARAM wparam, LPARAM lparam);

    bool m_designPreview = false;
    TCustomImageList* m_iconList = nullptr;
    bool m_cycleIcons = false;
    unsigned m_animateTimerInterval = 0;
    bool m_enabled = true;
    String m_hint;
    bool m_showHint = true;
    std::unique_ptr<TIcon> m_icon;
    bool m_iconVisible = true;
    int m_iconIndex = 0;
    TPopupMenu* m_popupMenu = nullptr;
    bool m_popupByLeftButton = false;
    bool m_minimizedOnStart = false;
    bool m_minimizeToTray = false;

    std::unique_ptr<TUtilityWindow> m_iconWindow;
    NOTIFYICONDATAW m_iconData{};
    IskTrayShell* m_shell;
    TTimer* m_cycleTimer = nullptr;
    TTimer* m_clickTimer = nullptr;
    bool m_leftDown = false;
    bool m_clickPending = false;
    bool m_doubleClicked = false;
    bool m_firstPositionChange = true;
    bool m_previewing = false;
    std::unique_ptr<TWindowHooks> m_hooks;
};
