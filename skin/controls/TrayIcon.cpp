#include "skin/controls/TrayIcon.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/objects/Timer.h"
#include "toolkit/objects/UtilityWindow.h"
#include "toolkit/controls/WinControl.h"


#include <algorithm>

namespace {

// The 128-character tip of the shell's record, one place kept for the terminating zero.
constexpr size_t kTipLength = 127;
constexpr UINT kIconId = 1;

UINT RegisteredTaskbarCreated()
{
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void PublishTrayIcon(TPublisher<TskTrayIcon>& p)
{
    using T = TskTrayIcon;
    p.Property(L"DesignPreview", L"Boolean", &T::DesignPreview, &T::SetDesignPreview)
        .Property(L"IconList", L"TImageList", &T::IconList, &T::SetIconList)
        .Property(L"CycleIcons", L"Boolean", &T::CycleIcons, &T::SetCycleIcons)
        .Property(L"AnimateTimerInterval", L"Cardinal", &T::AnimateTimerInterval, &T::SetAnimateTimerInterval)
        .Property(L"Enabled", L"Boolean", &T::Enabled, &T::SetEnabled)
        .Property(L"Hint", L"string", &T::Hint, &T::SetHint)
        .Property(L"ShowHint", L"Boolean", &T::ShowHint, &T::SetShowHint)
        .Property(L"Icon", L"TIcon", &T::Icon, &T::SetIcon)
        .Property(L"IconVisible", L"Boolean", &T::IconVisible, &T::SetIconVisible)
        .Property(L"IconIndex", L"Integer", &T::IconIndex, &T::SetIconIndex)
        .Property(L"PopupMenu", L"TskSkinPopupMenu", &T::PopupMenu, &T::SetPopupMenu)
        .Property(L"PopupByLeftButton", L"Boolean", &T::PopupByLeftButton, &T::SetPopupByLeftButton)
        .Property(L"MinimizedOnStart", L"Boolean", &T::MinimizedOnStart, &T::SetMinimizedOnStart)
        .Property(L"MinimizeToTray", L"Boolean", &T::MinimizeToTray, &T::SetMinimizeToTray)
        .Property(L"OnClick", L"TNotifyEvent", &T::OnClick, &T::OnClick)
        .Property(L"OnDblClick", L"TNotifyEvent", &T::OnDblClick, &T::OnDblClick)
        .Property(L"OnMouseDown", L"TMouseEvent", &T::OnMouseDown, &T::OnMouseDown)
        .Property(L"OnMouseUp", L"TMouseEvent", &T::OnMouseUp, &T::OnMouseUp)
        .Property(L"OnMouseMove", L"TMouseMoveEvent", &T::OnMouseMove, &T::OnMouseMove)
        .Property(L"OnCycle", L"TCycleEvent", &T::OnCycle, &T::OnCycle)
        .Property(L"OnBalloonHintClick", L"TNotifyEvent", &T::OnBalloonHintClick, &T::OnBalloonHintClick);
}

TTimer* MakeTrayTimer(TskTrayIcon* tray, unsigned interval, void (TskTrayIcon::*tick)(TObject*))
{
    auto* timer = new TTimer(tray);  // owned by the tray icon
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->OnTimer = TNotifyEvent(tray, tick);
    return timer;
}

}  // namespace

// The application window is watched through the application's own hooks, so several watchers (two
// tray icons, other components) come off in any order. The owner is hooked through its
// WindowProc; should a later hook sit on top of ours when we go, ours stays in the chain as a
// pass-through that no longer reaches the tray icon.
class TskTrayIcon::TWindowHooks {
public:
    TWindowHooks(TskTrayIcon& tray, TWinControl* owner)
        : m_owner(owner), m_applicationHook(&tray, &TskTrayIcon::ApplicationWindowMessage)
    {
        Application->Handle();  // the window the shell's broadcasts reach
        Application->HookMainWindow(m_applicationHook);
        if (!m_owner)
            return;
        auto hook = std::make_shared<TOwnerHook>();
        hook->tray = &tray;
        hook->previous = m_owner->WindowProc;
        m_ownerHook = hook;
        m_installed = TWndMethod([hook](TMessage& message) {
            if (hook->tray)
                hook->tray->OwnerMessage(message.Msg, message.WParam, message.LParam);
            hook->previous(message);
        });
        m_owner->WindowProc = m_installed;
    }

    ~TWindowHooks()
    {
        Application->UnhookMainWindow(m_applicationHook);
        if (!m_owner)
            return;
        if (m_owner->WindowProc == m_installed)
            m_owner->WindowProc = m_ownerHook->previous;
        else
            m_ownerHook->tray = nullptr;
    }

    TWindowHooks(const TWindowHooks&) = delete;
    TWindowHooks& operator=(const TWindowHooks&) = delete;

private:
    struct TOwnerHook {
        TskTrayIcon* tray = nullptr;
        TWndMethod previous;
    };

    TWinControl* m_owner;
    TWndMethod m_applicationHook;
    std::shared_ptr<TOwnerHook> m_ownerHook;
    TWndMethod m_installed;
};

TskTrayIcon::TskTrayIcon(TComponent* owner)
    : TComponent(owner), m_icon(std::make_unique<TIcon>()), m_shell(&SystemTrayShell())
{
    PublishProperties<TskTrayIcon, TComponent>(&PublishTrayIcon);
    TaskbarCreatedMessage();
    m_iconWindow = AllocateHWnd(TWndMethod(this, &TskTrayIcon::IconWndProc));
    m_iconData.cbSize = NOTIFYICONDATAW_V2_SIZE;
    m_iconData.hWnd = m_iconWindow->Handle();
    m_iconData.uID = kIconId;
    m_iconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_iconData.uCallbackMessage = WM_TRAYICON_NOTIFY;
    m_cycleTimer = MakeTrayTimer(this, m_animateTimerInterval, &TskTrayIcon::CycleTimerTick);
    m_clickTimer = MakeTrayTimer(this, ::GetDoubleClickTime(), &TskTrayIcon::ClickTimerTick);
    if (Designing())
        return;
    if (!m_icon->HandleAllocated() && UseApplicationIcon() && Application->Icon() &&
        Application->Icon()->HandleAllocated())
        m_icon->SetHandle(::CopyIcon(Application->Icon()->Handle()));
    m_hooks = std::make_unique<TWindowHooks>(*this, OwnerControl());
}

TskTrayIcon::~TskTrayIcon()
{
    m_hooks.reset();
    SetIconVisible(false);
    if (m_designPreview)
        SetDesignPreview(false);
    BeginDestroy();  // the timers go before the window their ticks reach
    m_cycleTimer = m_clickTimer = nullptr;
    m_iconWindow.reset();
}

UINT TskTrayIcon::TaskbarCreatedMessage()
{
    return RegisteredTaskbarCreated();
}

HWND TskTrayIcon::Handle() const
{
    return m_iconWindow->Handle();
}

bool TskTrayIcon::Designing() const
{
    return ComponentState().Contains(csDesigning);
}

TWinControl* TskTrayIcon::OwnerControl() const
{
    return dynamic_cast<TWinControl*>(Owner());
}

void TskTrayIcon::Loaded()
{
    TComponent::Loaded();
    if (OwnerControl() && m_minimizedOnStart && !Designing()) {
        m_iconVisible = true;
        m_minimizeToTray = true;
        Application->SetShowMainForm(false);
        ::ShowWindow(Application->Handle(), SW_HIDE);
    }
    // While the owner loads, the setters only fill in the record and the wish; it goes to the shell
    // once now: added, or changed when the shell has it already (or it is the design preview's).
    // Every call costs a trip into the shell's process with the icon's bits, and a hidden icon is
    // none of the shell's business.
    if (!m_iconVisible && !m_designPreview)
        return;
    if (!m_iconVisible || !AddIcon())
        Notify(NIM_MODIFY);
}

void TskTrayIcon::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_iconList)
        m_iconList = nullptr;
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
}

// --- The shell record ------------------------------------------------------------------------------

bool TskTrayIcon::PrepareIconData()
{
    if (Designing() && !m_designPreview && !m_previewing)
        return false;
    m_iconData.hIcon = m_icon->Handle();
    std::fill(std::begin(m_iconData.szTip), std::end(m_iconData.szTip), L'\0');
    if (!m_hint.empty() && m_showHint) {
        const size_t length = std::min(m_hint.size(), kTipLength);
        std::copy_n(m_hint.begin(), length, m_iconData.szTip);
    }
    return true;
}

bool TskTrayIcon::Notify(DWORD message)
{
    if (!PrepareIconData())
        return false;
    return m_shell->NotifyIcon(message, m_iconData);
}

bool TskTrayIcon::AddIcon()
{
    return ShowOrRemove(NIM_ADD, true);
}

bool TskTrayIcon::DeleteIcon()
{
    return ShowOrRemove(NIM_DELETE, false);
}

// The design-time preview asks the shell without changing the wish IconVisible records.
bool TskTrayIcon::ShowOrRemove(DWORD message, bool visible)
{
    if (Designing() && !m_previewing)
        return false;
    if (Loading() && !m_previewing) {
        m_iconVisible = visible;  // Loaded hands the wish over
        return false;
    }
    const bool accepted = Notify(message);
    if (!m_previewing)
        m_iconVisible = visible;
    return accepted;
}

bool TskTrayIcon::ModifyIcon()
{
    if (Loading())
        return false;  // Loaded hands the record over
    return Notify(NIM_MODIFY);
}

// --- Setters ---------------------------------------------------------------------------------------

void TskTrayIcon::SetIconVisible(bool value)
{
    if (value)
        AddIcon();
    else
        DeleteIcon();
}

void TskTrayIcon::SetDesignPreview(bool value)
{
    m_designPreview = value;
    m_previewing = true;
    SetIconVisible(value);
    m_previewing = false;
}

void TskTrayIcon::SetIcon(TIcon* icon)
{
    m_icon->Assign(icon);
    ModifyIcon();
}

void TskTrayIcon::SetHint(const String& hint)
{
    m_hint = hint;
    ModifyIcon();
}

void TskTrayIcon::SetShowHint(bool value)
{
    m_showHint = value;
    ModifyIcon();
}

void TskTrayIcon::SetIconList(TCustomImageList* list)
{
    if (m_iconList)
        m_iconList->RemoveFreeNotification(this);
    m_iconList = list;
    if (m_iconList)
        m_iconList->FreeNotification(this);
    SetIconIndex(0);
}

void TskTrayIcon::SetIconIndex(int index)
{
    if (m_iconList) {
        m_iconIndex = index;
        if (m_iconIndex >= m_iconList->Count())
            m_iconIndex = m_iconList->Count() - 1;
        m_iconList->GetIcon(m_iconIndex, m_icon.get());
    } else {
        m_iconIndex = 0;
    }
    ModifyIcon();
}

void TskTrayIcon::SetCycleIcons(bool value)
{
    m_cycleIcons = value;
    if (value)
        SetIconIndex(0);
    m_cycleTimer->SetEnabled(value);
}

void TskTrayIcon::SetAnimateTimerInterval(unsigned ms)
{
    m_animateTimerInterval = ms;
    m_cycleTimer->SetInterval(ms);
}

void TskTrayIcon::SetPopupMenu(TPopupMenu* menu)
{
    if (m_popupMenu)
        m_popupMenu->RemoveFreeNotification(this);
    m_popupMenu = menu;
    if (m_popupMenu)
        m_popupMenu->FreeNotification(this);
}

// --- The main form ---------------------------------------------------------------------------------

void TskTrayIcon::ShowMainForm()
{
    TForm* mainForm = Application->MainForm();
    if (!OwnerControl() || !mainForm)
        return;
    ::ShowWindow(Application->Handle(), SW_RESTORE);
    mainForm->SetVisible(true);
    if (mainForm->WindowState() == wsMinimized)
        mainForm->SetWindowState(wsNormal);
}

void TskTrayIcon::HideMainForm()
{
    TForm* mainForm = Application->MainForm();
    if (!OwnerControl() || !mainForm)
        return;
    mainForm->SetVisible(false);
    ::ShowWindow(Application->Handle(), SW_HIDE);
}

void TskTrayIcon::DoMinimizeToTray()
{
    HideMainForm();
    SetIconVisible(true);
}

// --- The shell's callbacks -------------------------------------------------------------------------

void TskTrayIcon::IconWndProc(TMessage& message)
{
    if (message.Msg != WM_TRAYICON_NOTIFY) {
        switch (message.Msg) {
        case WM_DESTROY:
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
        case WM_QUIT:
        case WM_USERCHANGED:
        case WM_NCDESTROY:
            message.Result = 1;  // the icon window lives as long as the component, whatever asks
            return;
        default:
            message.Result = ::DefWindowProcW(Handle(), message.Msg, message.WParam, message.LParam);
            return;
        }
    }
    message.Result = 0;
    if (m_enabled)
        ShellCallback(static_cast<UINT>(message.LParam));
}

void TskTrayIcon::ShellCallback(UINT mouseMessage)
{
    TShiftState shift;
    if (m_shell->KeyDown(VK_SHIFT))
        shift.Include(ssShift);
    if (m_shell->KeyDown(VK_MENU))
        shift.Include(ssAlt);
    if (m_shell->KeyDown(VK_CONTROL))
        shift.Include(ssCtrl);
    POINT cursor{};
    m_shell->CursorPos(cursor);
    auto withButton = [shift](TShiftStateFlag button) {
        TShiftState withIt = shift;
        withIt.Include(button);
        return withIt;
    };

    switch (mouseMessage) {
    case WM_MOUSEMOVE:
        MouseMove(shift, cursor.x, cursor.y);
        break;
    case WM_LBUTTONDOWN:
        // Restarted, so that the double-click time counts from this press.
        m_clickTimer->SetEnabled(false);
        m_clickTimer->SetEnabled(true);
        MouseDown(mbLeft, withButton(ssLeft), cursor.x, cursor.y);
        m_leftDown = true;
        if (m_popupByLeftButton)
            PopupAtCursor();
        break;
    case WM_LBUTTONUP:
        if (m_leftDown) {
            m_clickPending = true;
            if (!m_clickTimer->Enabled()) {  // held past the double-click time: the click is now
                m_leftDown = m_clickPending = false;
                Click();
            }
        }
        m_leftDown = false;
        MouseUp(mbLeft, withButton(ssLeft), cursor.x, cursor.y);
        break;
    case WM_LBUTTONDBLCLK:
        m_clickPending = false;
        m_doubleClicked = true;
        DblClick();
        ClickDefaultMenuItem();
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, withButton(ssRight), cursor.x, cursor.y);
        PopupAtCursor();
        break;
    case WM_RBUTTONUP:
        MouseUp(mbRight, withButton(ssRight), cursor.x, cursor.y);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, withButton(ssMiddle), cursor.x, cursor.y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, withButton(ssMiddle), cursor.x, cursor.y);
        break;
    case NIN_BALLOONUSERCLICK:
        if (OnBalloonHintClick)
            OnBalloonHintClick(this);
        break;
    default:
        break;
    }
}

void TskTrayIcon::ClickDefaultMenuItem()
{
    if (!m_popupMenu || !m_popupMenu->AutoPopup() || m_popupByLeftButton)
        return;
    TMenuItem* items = m_popupMenu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        if (items->Items(i)->Default()) {
            items->Items(i)->Click();
            return;
        }
    }
}

void TskTrayIcon::ClickTimerTick(TObject*)
{
    m_clickTimer->SetEnabled(false);
    if (!m_doubleClicked && m_clickPending) {
        m_clickPending = false;
        Click();
    }
    m_doubleClicked = false;
}

void TskTrayIcon::PopupAtCursor()
{
    POINT cursor{};
    if (!m_popupMenu || !m_popupMenu->AutoPopup() || !m_shell->CursorPos(cursor))
        return;
    Application->ProcessMessages();
    // The shell wants the menu's owner in the foreground, or the menu does not close when the
    // user clicks elsewhere.
    ::SetForegroundWindow(Handle());
    TWinControl* owner = OwnerControl();
    if (owner && owner->HandleAllocated())
        ::SetForegroundWindow(owner->Handle());
    m_popupMenu->SetPopupComponent(this);
    m_popupMenu->Popup(cursor.x, cursor.y);
    if (owner && owner->HandleAllocated())
        ::PostMessageW(owner->Handle(), WM_NULL, 0, 0);
}

// --- Events ----------------------------------------------------------------------------------------

void TskTrayIcon::Click()
{
    if (OnClick)
        OnClick(this);
}

void TskTrayIcon::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TskTrayIcon::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TskTrayIcon::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TskTrayIcon::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

// --- Cycling ---------------------------------------------------------------------------------------

void TskTrayIcon::DoCycle()
{
    if (!OnCycle)
        return;
    int next = 0;
    if (m_iconList && m_iconIndex < m_iconList->Count() - 1)
        next = m_iconIndex + 1;
    OnCycle(this, next);
}

void TskTrayIcon::CycleTimerTick(TObject*)
{
    if (!m_iconList)
        return;
    m_iconList->GetIcon(m_iconIndex, m_icon.get());
    DoCycle();
    ModifyIcon();
    SetIconIndex(m_iconIndex < m_iconList->Count() - 1 ? m_iconIndex + 1 : 0);
}

// --- Hooks -----------------------------------------------------------------------------------------

void TskTrayIcon::ApplicationWindowMessage(TMessage& message)
{
    ApplicationMessage(message.Msg, message.WParam, message.LParam);
}

void TskTrayIcon::ApplicationMessage(UINT msg, WPARAM wparam, LPARAM)
{
    if (msg == WM_SIZE && wparam == SIZE_MINIMIZED && m_minimizeToTray)
        DoMinimizeToTray();
    if (msg == WM_WINDOWPOSCHANGED && m_firstPositionChange && Application->MainForm()) {
        if (Application->MainForm()->FormStyle() == fsMDIForm && m_minimizedOnStart)
            ::ShowWindow(Application->Handle(), SW_HIDE);
        m_firstPositionChange = false;
    }
    if (msg == TaskbarCreatedMessage() && m_iconVisible)
        AddIcon();  // the shell was restarted and lost the icon
}

void TskTrayIcon::OwnerMessage(UINT msg, WPARAM wparam, LPARAM lparam)
{
    TWinControl* owner = OwnerControl();
    if (msg == WM_ACTIVATE && (LOWORD(wparam) == WA_ACTIVE || LOWORD(wparam) == WA_CLICKACTIVE)) {
        TWinControl* active = Screen->ActiveControl();
        if (active && active->HandleAllocated()) {
            HWND parentWindow = active->Parent() && active->Parent()->HandleAllocated()
                                    ? active->Parent()->Handle()
                                    : active->Handle();
            if (reinterpret_cast<HWND>(lparam) != parentWindow && active->CanFocus())
                active->SetFocus();
        }
    }
    if (msg == WM_SHOWWINDOW && wparam == 1 && lparam == 0) {
        ::ShowWindow(Application->Handle(), SW_RESTORE);
        ::SetForegroundWindow(Application->Handle());
        if (owner->HandleAllocated())
            ::SetForegroundWindow(owner->Handle());
    }
    if (msg == WM_TRAYICON_READD && m_enabled)
        AddIcon();
}
