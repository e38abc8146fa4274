#include "skin/menus/SkinMenu.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/Timer.h"
#include "toolkit/controls/WinControl.h"

namespace {

// Posted to the engine's own window: the levels closed by a handler of theirs can go now.
constexpr UINT kFreeClosedLevels = WM_APP + 0x4CC;

}  // namespace

TskSkinMenu::TskSkinMenu(TComponent* skinForm, TForm* form)
    : TComponent(skinForm), m_defMenuItemFont(std::make_unique<TFont>()), m_form(form),
      m_subMenuTimer(new TTimer(this)), m_utility(TWndMethod(this, &TskSkinMenu::UtilityProc))
{
    m_defMenuItemFont->SetName(L"Arial");
    m_defMenuItemFont->SetHeight(14);
    m_subMenuTimer->SetEnabled(false);
    m_subMenuTimer->SetInterval(500);
    m_subMenuTimer->OnTimer = TNotifyEvent(this, &TskSkinMenu::SubMenuTimerTick);
}

TskSkinMenu::~TskSkinMenu()
{
    OnMenuClose = nullptr;  // our owner is going: nobody to tell
    CloseLevels(0);
    m_closedLevels.clear();
}

void TskSkinMenu::SetDefMenuItemHeight(int value)
{
    if (value > 0)
        m_defMenuItemHeight = value;
}

void TskSkinMenu::SetDefMenuItemFont(TFont* font)
{
    m_defMenuItemFont->Assign(font);
}

void TskSkinMenu::SetMaxMenuItemsInWindow(int value)
{
    if (value >= 0)
        m_maxMenuItemsInWindow = value;
}

void TskSkinMenu::SetCursorSource(TCursorSource source, TWindowAtSource windowAt)
{
    m_cursorSource = std::move(source);
    m_windowAt = std::move(windowAt);
}

POINT TskSkinMenu::CursorPos() const
{
    if (m_cursorSource)
        return m_cursorSource();
    POINT point{};
    ::GetCursorPos(&point);
    return point;
}

HWND TskSkinMenu::WindowAtPoint(POINT point) const
{
    return m_windowAt ? m_windowAt(point) : ::WindowFromPoint(point);
}

void TskSkinMenu::SendTo(TControl* control, UINT message)
{
    if (!control)
        return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->HandleAllocated())
        ::SendMessageW(windowed->Handle(), message, 0, 0);
    else
        control->Perform(message, 0, 0);
}

void TskSkinMenu::Popup(const TSkinMenuPopup& args)
{
    // A popup that replaces an open cascade is no first opening: it does not fade in again.
    m_firstOpening = !m_visible;
    // The open cascade closes with its own control, which hears CLOSED (a menu button comes up);
    // only then does the new control take its place and wait for its own notices.
    if (!m_levels.empty())
        CloseLevels(0);
    m_popupControl = args.control;
    m_rootItem = args.item;
    m_workArea = GetWorkArea(args.anchor);
    m_skinData = args.skinData;
    if (m_popupControl)
        m_popupControl->FreeNotification(this);

    TMenuItem* item = args.item;
    if (!item)
        return;
    const int available = item->Count() + (args.secondItem ? args.secondItem->Count() : 0);
    if (item->Count() > 0 && args.startIndex >= 0 && args.startIndex < available) {
        m_visible = true;
        OpenLevel(args.anchor, item, args.secondItem, args.startIndex, false, args.upward);
        m_firstOpening = false;
    }
}

void TskSkinMenu::OpenLevel(const RECT& anchor, TMenuItem* item, TMenuItem* secondItem, int startIndex,
                            bool isSubLevel, bool popupToUp)
{
    TskDataSkinPopupWindow* entry = nullptr;
    if (m_skinData && !m_skinData->Empty())
        entry = m_skinData->Content().PopupWindow.get();
    m_levels.push_back(std::make_unique<TskSkinPopupWindow>(this, entry));
    m_levels.back()->ShowLevel(anchor, item, secondItem, startIndex, isSubLevel, popupToUp);
}

void TskSkinMenu::StopSubMenuTimer()
{
    m_subMenuTimer->SetEnabled(false);
    m_waitingItem = nullptr;
    m_waitingLevel = nullptr;
}

void TskSkinMenu::HandleItem(TskSkinPopupWindow* level, TskSkinMenuItem* item, bool click, bool byKey)
{
    TMenuItem* menuItem = item->MenuItem();
    const bool leaf = menuItem->Count() == 0;
    if (leaf && !click) {
        StopSubMenuTimer();
        CloseLevels(IndexOfLevel(level) + 1);
        return;
    }
    if (leaf) {
        StopSubMenuTimer();
        CloseAll();
        // The levels are gone (hidden, freed later); only the menu item is used from here on.
        RunCommand(menuItem);
        TControl* target = m_commandTarget;
        m_commandTarget = nullptr;
        SendTo(target, WM_SKINMENU_COMMAND);
        return;
    }
    if (!click) {
        if (!byKey) {
            m_subMenuTimer->SetEnabled(false);
            CloseLevels(IndexOfLevel(level) + 1);
            m_waitingItem = item;
            m_waitingLevel = level;
            m_subMenuTimer->SetEnabled(true);
        }
        return;
    }
    // An item with sub-items runs its own OnClick before its sub-level opens.
    RunCommand(menuItem);
    StopSubMenuTimer();
    if (IndexOfLevel(level) >= LevelCount())
        return;  // the click handler closed the cascade
    CloseLevels(IndexOfLevel(level) + 1);
    item->Down = true;
    RECT anchor = ToRECT(item->ItemRect);
    const TPoint origin = level->ShowPosition();
    ::OffsetRect(&anchor, origin.X, origin.Y);
    OpenLevel(anchor, menuItem, nullptr, 0, true, false);
}

void TskSkinMenu::RunCommand(TMenuItem* menuItem)
{
    // Through the menu's own dispatch (OnClick, the action, auto-check); a loose item clicks itself.
    TMenu* menu = menuItem->GetParentMenu();
    if (!menu || !menu->DispatchCommand(menuItem->Command()))
        menuItem->Click();
}

void TskSkinMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The cascade belongs to the control that asked for it, and often lists the control's own items.
    if (component == m_popupControl) {
        m_popupControl = nullptr;
        if (!m_levels.empty())
            CloseAll();
    }
    if (component == m_commandTarget)
        m_commandTarget = nullptr;
}

void TskSkinMenu::SubMenuTimerTick(TObject*)
{
    TskSkinMenuItem* item = m_waitingItem;
    TskSkinPopupWindow* level = m_waitingLevel;
    StopSubMenuTimer();
    if (item && level && IndexOfLevel(level) < LevelCount())
        HandleItem(level, item, true, false);
}

void TskSkinMenu::CloseLevels(int fromIndex)
{
    if (fromIndex < 0)
        fromIndex = 0;
    while (LevelCount() > fromIndex) {
        std::unique_ptr<TskSkinPopupWindow> level = std::move(m_levels.back());
        m_levels.pop_back();
        if (m_waitingLevel == level.get())
            StopSubMenuTimer();
        level->HideLevel();
        m_closedLevels.push_back(std::move(level));
    }
    if (!m_closedLevels.empty() && !m_freePosted && m_utility.Handle()) {
        m_freePosted = true;
        ::PostMessageW(m_utility.Handle(), kFreeClosedLevels, 0, 0);
    }
    if (fromIndex != 0)
        return;
    StopSubMenuTimer();
    m_visible = false;
    m_rootItem = nullptr;
    m_commandTarget = m_popupControl;  // still named for free notification
    TControl* control = std::exchange(m_popupControl, nullptr);
    SendTo(control, WM_SKINMENU_CLOSED);
    if (OnMenuClose) {
        const TNotifyEvent handler = std::exchange(OnMenuClose, nullptr);
        handler(this);
    }
}

void TskSkinMenu::CloseAll()
{
    CloseLevels(0);
    StopSubMenuTimer();
    if (m_form && m_form->HandleAllocated())
        ::SendMessageW(m_form->Handle(), WM_SKINMENU_CLOSED, 0, 0);
    if (TControl* control = std::exchange(m_popupControl, nullptr))
        SendTo(control, WM_SKINMENU_CLOSED);
}

int TskSkinMenu::IndexOfLevel(const TskSkinPopupWindow* level) const
{
    for (size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i].get() == level)
            return static_cast<int>(i);
    }
    return LevelCount();
}

TRect TskSkinMenu::GetWorkArea(const RECT& anchor) const
{
    std::vector<TskMonitorArea> monitors;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (::GetMonitorInfoW(monitor, &info))
                reinterpret_cast<std::vector<TskMonitorArea>*>(list)->push_back(
                    {ToSkinRect(info.rcMonitor), ToSkinRect(info.rcWork)});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    // The menu opens on the monitor where it was asked for, which need not be its form's.
    const TRect area = WorkAreaAtPoint(monitors, {anchor.left, anchor.top});
    if (!IsNullRect(area))
        return area;
    RECT formArea{};
    GetMonitorWorkArea(m_form && m_form->HandleAllocated() ? m_form->Handle() : nullptr, true, formArea);
    return ToSkinRect(formArea);
}

void TskSkinMenu::FreeClosedLevels()
{
    m_closedLevels.clear();
}

void TskSkinMenu::UtilityProc(TMessage& message)
{
    if (message.Msg == kFreeClosedLevels) {
        m_freePosted = false;
        FreeClosedLevels();
        return;
    }
    m_utility.Default(message);
}
