// The MDI tabs bar: its tabs as the children come and go, the skin values it copies, the mouse
// (activation, close buttons, dragging, the child's system menu) and the two menu buttons.
// Drawing is in SkinMDITabsBarPaint.cpp and SkinMDITab.cpp.
#include "skin/mdi/SkinMDITabsBar.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"

#include <algorithm>

namespace {

const String kWindowsItemSuffix = L"_DSFCHILDITEMBAR";
const String kHiddenTabsItemSuffix = L"_DSFCHILDITEMBARHIDE";

void PublishSkinMDITabsBar(TPublisher<TskSkinMDITabsBar>& p)
{
    using B = TskSkinMDITabsBar;
    RegisterEnum<TskSkinMDITabKind>(L"TskSkinMDITabKind", {L"sktkTab", L"sktkButton"});
    p.Property(L"TabKind", L"TskSkinMDITabKind", &B::TabKind, &B::SetTabKind)
        .Property(L"ShowCloseButtons", L"Boolean", &B::ShowCloseButtons, &B::SetShowCloseButtons)
        .Property(L"DefaultTabWidth", L"Integer", &B::DefaultTabWidth, &B::SetDefaultTabWidth)
        .Property(L"MinTabWidth", L"Integer", &B::MinTabWidth, &B::SetMinTabWidth)
        .Property(L"DefaultHeight", L"Integer", &B::DefaultHeight, &B::SetDefaultHeight)
        .Property(L"UseSkinSize", L"Boolean", &B::UseSkinSize, &B::SetUseSkinSize)
        .Property(L"UseSkinFont", L"Boolean", &B::UseSkinFont, &B::SetUseSkinFont)
        .Property(L"MoveTabs", L"Boolean", &B::MoveTabs, &B::SetMoveTabs)
        .Property(L"SupportChildMenus", L"Boolean", &B::SupportChildMenus, &B::SetSupportChildMenus);
}

TRect OrFallback(const TRect& value, const TRect& fallback) { return IsNullRect(value) ? fallback : value; }

}  // namespace

TskSkinMDITabsBar::TskSkinMDITabsBar(TComponent* owner) : TskSkinControl(owner)
{
    PublishProperties<TskSkinMDITabsBar, TskSkinControl>(&PublishSkinMDITabsBar);
    TControlStyle style = ControlStyle();
    style.Include(csCaptureMouse);  // a drag goes on when the mouse leaves the bar
    SetControlStyle(style);
    SetWidth(150);
    SetHeight(21);
    SetSkinDataName(L"tab");
    m_defaultFont = std::make_unique<TFont>();
    m_defaultFont->SetName(L"Arial");
    m_defaultFont->SetHeight(14);
    m_windowsMenu = new TskSkinPopupMenu(this);
    m_hiddenTabsMenu = new TskSkinPopupMenu(this);
}

TskSkinMDITabsBar::~TskSkinMDITabsBar()
{
    SetSkinForm(nullptr);
    ClearTabs();
    FreeMenuButton(m_hiddenTabsButton);
    FreeMenuButton(m_windowsButton);
    delete m_hiddenTabsMenu;
    m_hiddenTabsMenu = nullptr;
    delete m_windowsMenu;
    m_windowsMenu = nullptr;
}

void TskSkinMDITabsBar::Notification(TComponent* component, TOperation operation)
{
    TskSkinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinForm)
        m_skinForm = nullptr;
    if (component == m_windowsButton)
        m_windowsButton = nullptr;
    if (component == m_hiddenTabsButton)
        m_hiddenTabsButton = nullptr;
    if (component == m_windowsMenu)
        m_windowsMenu = nullptr;
    if (component == m_hiddenTabsMenu)
        m_hiddenTabsMenu = nullptr;
    // A child freed without being hidden first takes its tab with it.
    for (int i = TabCount() - 1; i >= 0; --i)
        if (m_tabs[i]->Child == component)
            RemoveTabAt(i);
}

// ---- properties ------------------------------------------------------------------------------------

void TskSkinMDITabsBar::SetTabKind(TskSkinMDITabKind value)
{
    m_tabKind = value;
    if (Skinned())
        Repaint();
}

void TskSkinMDITabsBar::SetShowCloseButtons(bool value)
{
    m_showCloseButtons = value;
    Repaint();
}

void TskSkinMDITabsBar::SetDefaultTabWidth(int value)
{
    m_defaultTabWidth = value;
    Repaint();
}

void TskSkinMDITabsBar::SetMinTabWidth(int value)
{
    m_minTabWidth = std::max(0, value);
    Repaint();
}

void TskSkinMDITabsBar::SetDefaultHeight(int value)
{
    m_defaultHeight = value;
    if (!Skinned() && value > 0)
        SetHeight(value);
}

void TskSkinMDITabsBar::SetDefaultFont(TFont* value) { m_defaultFont->Assign(value); }

void TskSkinMDITabsBar::SetSkinForm(TskSkinForm* value)
{
    if (m_skinForm == value)
        return;
    if (m_skinForm) {
        if (m_skinForm->MDITabsBar() == this)
            m_skinForm->SetMDITabsBar(nullptr);
        m_skinForm->RemoveFreeNotification(this);
    }
    m_skinForm = value;
    if (m_skinForm) {
        m_skinForm->FreeNotification(this);
        m_skinForm->SetMDITabsBar(this);
    }
}

// ---- tabs --------------------------------------------------------------------------------------------

TskMDITab* TskSkinMDITabsBar::FindTab(const TForm* child) const
{
    for (const auto& tab : m_tabs)
        if (tab->Child == child)
            return tab.get();
    return nullptr;
}

void TskSkinMDITabsBar::AddTab(TForm* child)
{
    if (!child || FindTab(child))
        return;
    m_tabs.push_back(std::make_unique<TskMDITab>(this, child));
    child->FreeNotification(this);
    ShowWindowsButton();
    Invalidate();
}

void TskSkinMDITabsBar::RemoveTab(TForm* child)
{
    for (int i = 0; i < TabCount(); ++i)
        if (m_tabs[i]->Child == child) {
            RemoveTabAt(i);
            return;
        }
}

void TskSkinMDITabsBar::RemoveTabAt(int index)
{
    TskMDITab* tab = m_tabs[index].get();
    if (index == m_hotIndex) {
        m_hotIndex = m_oldHotIndex = -1;
        if (OnTabMouseLeave)
            OnTabMouseLeave(tab);
    }
    // The handler may have taken tabs away: the tab is looked for again.
    const auto at = std::find_if(m_tabs.begin(), m_tabs.end(), [tab](const auto& t) { return t.get() == tab; });
    if (at == m_tabs.end())
        return;
    index = static_cast<int>(at - m_tabs.begin());
    m_hotIndex = IndexAfterRemoval(m_hotIndex, index);
    m_oldHotIndex = IndexAfterRemoval(m_oldHotIndex, index);
    if (m_dragIndex == index) {
        // The dragged tab goes: the drag ends with nothing moved.
        m_dragging = m_pressed = false;
        m_downX = m_dragDX = 0;
    }
    m_dragIndex = IndexAfterRemoval(m_dragIndex, index);
    if (m_closePressTab == tab)
        m_closePressTab = nullptr;
    ForgetMenuItemsOf(tab);
    tab->Child->RemoveFreeNotification(this);
    m_tabs.erase(at);
    if (m_tabs.empty())
        HideWindowsButton();
    Invalidate();
}

void TskSkinMDITabsBar::ClearTabs()
{
    for (const auto& tab : m_tabs) {
        ForgetMenuItemsOf(tab.get());
        tab->Child->RemoveFreeNotification(this);
    }
    m_tabs.clear();
    m_hotIndex = m_oldHotIndex = m_dragIndex = -1;
    m_dragging = m_pressed = false;
    m_closePressTab = nullptr;
}

void TskSkinMDITabsBar::ChildCaptionChanged(TForm* child)
{
    if (TskMDITab* tab = FindTab(child))
        RedrawTab(tab);
}

void TskSkinMDITabsBar::UpdateActiveTab()
{
    TForm* main = m_skinForm ? m_skinForm->Form() : (Application ? Application->MainForm() : nullptr);
    TForm* active = main ? main->ActiveMDIChild() : nullptr;
    if (!active)
        return;
    bool changed = false;
    for (const auto& tab : m_tabs) {
        changed = changed || tab->Active != (tab->Child == active);
        tab->Active = tab->Child == active;
    }
    if (changed)
        Invalidate();
}

std::vector<TskMDITabPlace> TskSkinMDITabsBar::Places() const
{
    std::vector<TskMDITabPlace> places;
    for (const auto& tab : m_tabs)
        places.push_back({tab->TabRect, tab->Visible});
    return places;
}

int TskSkinMDITabsBar::TabHeight() const { return Height() - (m_tabKind == sktkTab ? m_stripHeight : 0); }

void TskSkinMDITabsBar::CalcTabRects()
{
    if (m_tabs.empty())
        return;
    TskMDITabsLayoutInput in;
    in.Count = TabCount();
    in.BarWidth = Width();
    in.TabHeight = TabHeight();
    in.DefaultTabWidth = m_defaultTabWidth;
    in.MinTabWidth = m_minTabWidth;
    in.DragIndex = m_dragging ? m_dragIndex : -1;
    in.DragDX = m_dragDX;
    const TskMDITabsLayout layout = CalcMDITabRects(in);
    m_hiddenCount = layout.HiddenCount;
    for (int i = 0; i < TabCount(); ++i) {
        m_tabs[i]->TabRect = layout.Tabs[i].Rect;
        m_tabs[i]->Visible = layout.Tabs[i].Visible;
    }
}

int TskSkinMDITabsBar::TabIndexAt(int x, int y) const { return MDITabIndexAt(Places(), x, y); }

TskMDITab* TskSkinMDITabsBar::TabAt(int x, int y) const
{
    const int index = TabIndexAt(x, y);
    return index < 0 ? nullptr : m_tabs[index].get();
}

int TskSkinMDITabsBar::GetDropIndex() const { return MDITabDropIndex(Places(), m_dragIndex, m_dragDX); }

void TskSkinMDITabsBar::CloseTab(TskMDITab* tab)
{
    if (tab)
        tab->Child->Close();
}

int TskSkinMDITabsBar::IndexOf(const TskMDITab* tab) const
{
    for (int i = 0; i < TabCount(); ++i)
        if (m_tabs[i].get() == tab)
            return i;
    return -1;
}

// ---- skin --------------------------------------------------------------------------------------------

int TskSkinMDITabsBar::GetCloseButtonSize() const
{
    if (!Skinned() || IsNullRect(m_skin.CloseButtonRect))
        return 14;
    return RectWidth(m_skin.CloseButtonRect);
}

bool TskSkinMDITabsBar::MDITabsTransparent() const
{
    return Skinned() && SkinData() && SkinData()->FormInfo().mditabstransparent;
}

void TskSkinMDITabsBar::LoadSkinEntry()
{
    TskSkinControl::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinTabControl*>(SkinEntry());
    if (!entry)
        return;
    m_skin.CopyEntry(*entry, SkinPictureAt(SkinData(), entry->pictureindex));
    m_skin.MouseInTabRect = OrFallback(entry->mouseintabrect, m_skin.TabRect);
    m_stripHeight = std::max(0, entry->clientrect.Top);
    m_activeExtraHeight = m_skin.ActiveGrow();
}

void TskSkinMDITabsBar::ApplySkin()
{
    LoadSkinEntry();
    m_closeButtonSize = GetCloseButtonSize();
    const int skinHeight = RectHeight(m_skin.TabRect) + (m_tabKind == sktkTab ? m_stripHeight : 0);
    // An entry without a tab picture would leave the bar no height at all: it keeps its own.
    if (Skinned() && m_useSkinSize && !IsNullRect(m_skin.TabRect))
        SetHeight(skinHeight);
    else if (m_defaultHeight > 0)
        SetHeight(m_defaultHeight);
    if (m_windowsButton)
        m_windowsButton->SetSkinData(SkinData());
    if (m_hiddenTabsButton)
        m_hiddenTabsButton->SetSkinData(SkinData());
    ApplySkinCursor();
    Repaint();
    Realign();
}

void TskSkinMDITabsBar::AdjustClientRect(RECT& rect)
{
    TskSkinControl::AdjustClientRect(rect);
    if (m_tabKind == sktkTab && Skinned())
        rect.bottom -= m_stripHeight;
}

void TskSkinMDITabsBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSELEAVE:
        TskSkinControl::Dispatch(message);
        TrackMouse(-1, -1);
        return;
    case WM_SKINBKGND_CHANGED:
        if (MDITabsTransparent())
            Repaint();
        return;
    case WM_MOVE:
        TskSkinControl::Dispatch(message);
        if (Align() == alNone && MDITabsTransparent())
            Repaint();
        return;
    default:
        TskSkinControl::Dispatch(message);
    }
}

// ---- mouse ---------------------------------------------------------------------------------------------

bool TskSkinMDITabsBar::InCloseButton(const TskMDITab* tab, int x, int y) const
{
    if (!tab || IsNullRect(tab->CloseButtonRect))
        return false;
    const TRect r = OffsetRect(tab->CloseButtonRect, tab->TabRect.Left, tab->TabRect.Top);
    return PointInRect(r, {x, y});
}

void TskSkinMDITabsBar::ShowChild(TskMDITab* tab)
{
    TForm* child = tab->Child;
    if (TskSkinForm* skinForm = GetSkinForm(child); skinForm && skinForm->FormState() == wsMinimized)
        skinForm->SetWindowState(wsNormal);
    child->Show();
    // Showing an MDI child that is shown already does not make it the active one.
    TForm* main = m_skinForm ? m_skinForm->Form() : (Application ? Application->MainForm() : nullptr);
    if (main && main->ClientHandle() && child->HandleAllocated())
        ::SendMessageW(main->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
}

void TskSkinMDITabsBar::OpenChildMenu(TskMDITab* tab, int x, int y)
{
    TskSkinForm* childSkin = GetSkinForm(tab->Child);
    if (!m_supportChildMenus || !m_skinForm || !childSkin || !childSkin->MenuSupport())
        return;
    const POINT screen = ClientToScreen({x, y});
    childSkin->MenuSupport()->PopupSystemMenuAtPoint(screen.x, screen.y);
}

void TskSkinMDITabsBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinControl::MouseDown(button, shift, x, y);
    TskMDITab* tab = TabAt(x, y);
    if (!tab)
        return;
    if (button == mbRight) {
        OpenChildMenu(tab, x, y);
        if (IndexOf(tab) >= 0 && OnTabMouseDown)
            OnTabMouseDown(button, shift, tab);
        return;
    }
    if (button != mbLeft)
        return;
    m_closePressTab = nullptr;
    ShowChild(tab);
    if (IndexOf(tab) < 0)
        return;
    m_pressed = true;
    if (m_moveTabs) {
        m_dragIndex = IndexOf(tab);
        m_downX = x;
        m_dragDX = 0;
    }
    if (OnTabMouseDown)
        OnTabMouseDown(button, shift, tab);
    if (!m_showCloseButtons || IndexOf(tab) < 0)
        return;
    if (InCloseButton(tab, x, y)) {
        // A press on the close button never starts a drag.
        m_pressed = false;
        m_dragIndex = -1;
        m_closePressTab = tab;
        tab->CloseMouseIn = tab->CloseMouseDown = true;
    } else {
        tab->CloseMouseIn = tab->CloseMouseDown = false;
    }
    RedrawTab(tab);
}

void TskSkinMDITabsBar::MouseMove(TShiftState shift, int x, int y)
{
    TskSkinControl::MouseMove(shift, x, y);
    if (m_pressed && m_dragIndex != -1 && !m_dragging && x != m_downX)
        m_dragging = true;
    if (m_dragging) {
        m_dragDX = x - m_downX;
        Repaint();
    } else {
        TrackMouse(x, y);
    }
}

void TskSkinMDITabsBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinControl::MouseUp(button, shift, x, y);
    m_pressed = false;
    const bool dragged = m_dragging;
    if (m_dragging) {
        m_dragging = false;
        const int drop = GetDropIndex();
        if (drop != -1 && drop != m_dragIndex) {
            auto moved = std::move(m_tabs[m_dragIndex]);
            m_tabs.erase(m_tabs.begin() + m_dragIndex);
            m_tabs.insert(m_tabs.begin() + drop, std::move(moved));
            m_hotIndex = m_oldHotIndex = -1;
        }
        m_dragIndex = -1;
        m_downX = m_dragDX = 0;
        Repaint();
    } else {
        m_dragIndex = -1;
        if (TskMDITab* tab = TabAt(x, y); tab && OnTabMouseUp)
            OnTabMouseUp(button, shift, tab);
    }
    TskMDITab* pressedClose = m_closePressTab;
    m_closePressTab = nullptr;
    if (!m_showCloseButtons || button != mbLeft)
        return;
    TskMDITab* tab = TabAt(x, y);
    if (!tab)
        return;
    // Only a press and a release on the same close button, with no drag between, close its child.
    if (!dragged && tab == pressedClose && InCloseButton(tab, x, y)) {
        tab->CloseMouseIn = true;
        tab->CloseMouseDown = false;
        RedrawTab(tab);
        CloseTab(tab);
    } else {
        tab->CloseMouseIn = InCloseButton(tab, x, y);
        tab->CloseMouseDown = false;
        RedrawTab(tab);
    }
}

void TskSkinMDITabsBar::TrackMouse(int x, int y)
{
    m_hotIndex = TabIndexAt(x, y);
    const bool changed = m_hotIndex != m_oldHotIndex;
    if (changed) {
        TskMDITab* old = m_oldHotIndex >= 0 && m_oldHotIndex < TabCount() ? m_tabs[m_oldHotIndex].get() : nullptr;
        TskMDITab* hot = m_hotIndex >= 0 ? m_tabs[m_hotIndex].get() : nullptr;
        m_oldHotIndex = m_hotIndex;
        if (old && old->Visible) {
            old->MouseIn = false;
            RedrawTab(old);
            if (OnTabMouseLeave)
                OnTabMouseLeave(old);
        }
        if (hot && IndexOf(hot) >= 0 && hot->Visible) {
            hot->MouseIn = true;
            RedrawTab(hot);
            if (OnTabMouseEnter)
                OnTabMouseEnter(hot);
        }
    }
    if (!m_showCloseButtons)
        return;
    TskMDITab* hot = m_hotIndex >= 0 && m_hotIndex < TabCount() ? m_tabs[m_hotIndex].get() : nullptr;
    if (hot) {
        const bool in = InCloseButton(hot, x, y);
        if (in && !hot->CloseMouseIn) {
            hot->CloseMouseIn = true;
            RedrawTab(hot);
        } else if (!in && hot->CloseMouseIn) {
            hot->CloseMouseIn = hot->CloseMouseDown = false;
            RedrawTab(hot);
        }
    }
    if (!changed)
        return;
    bool cleared = false;
    for (const auto& tab : m_tabs)
        if (tab.get() != hot && tab->CloseMouseIn) {
            tab->CloseMouseIn = tab->CloseMouseDown = false;
            cleared = true;
        }
    if (cleared)
        Repaint();
}

// ---- the menu buttons -----------------------------------------------------------------------------

// The field is set before the button joins the bar: joining may paint the bar, whose paint asks for
// the buttons again.
void TskSkinMDITabsBar::NewMenuButton(TskSkinMenuSpeedButton*& field, TAlign align, int arrowKind,
                                      TskSkinPopupMenu* menu, void (TskSkinMDITabsBar::*show)(TObject*))
{
    auto* button = new TskSkinMenuSpeedButton(this);
    field = button;
    button->SetSkinDataName(L"resizetoolbutton");
    button->SetSkinData(SkinData());
    button->SetWidth(kMDITabsButtonWidth);
    button->ArrowMarker = true;
    button->ArrowKind = arrowKind;
    button->SetAlign(align);
    button->SetSkinPopupMenu(menu);
    button->OnShowTrackMenu = TNotifyEvent(this, show);
    button->SetParent(this);
}

void TskSkinMDITabsBar::FreeMenuButton(TskSkinMenuSpeedButton*& field)
{
    TskSkinMenuSpeedButton* button = field;
    field = nullptr;
    delete button;
}

void TskSkinMDITabsBar::ShowWindowsButton()
{
    if (!m_windowsButton)
        NewMenuButton(m_windowsButton, alLeft, 4, m_windowsMenu, &TskSkinMDITabsBar::WindowsMenuShow);
}

void TskSkinMDITabsBar::HideWindowsButton() { FreeMenuButton(m_windowsButton); }

void TskSkinMDITabsBar::ShowHiddenTabsButton()
{
    if (m_hiddenTabsButton)
        return;
    NewMenuButton(m_hiddenTabsButton, alRight, 2, m_hiddenTabsMenu, &TskSkinMDITabsBar::HiddenTabsMenuShow);
    // Shown by the next paint: this one may be the bar's own.
    m_hiddenTabsButton->Invalidate();
}

void TskSkinMDITabsBar::HideHiddenTabsButton() { FreeMenuButton(m_hiddenTabsButton); }

void TskSkinMDITabsBar::WindowsMenuShow(TObject*) { FillWindowsMenu(); }

void TskSkinMDITabsBar::HiddenTabsMenuShow(TObject*) { FillHiddenTabsMenu(); }

void TskSkinMDITabsBar::FillWindowsMenu() { FillMenu(m_windowsMenu, kWindowsItemSuffix, false); }

void TskSkinMDITabsBar::FillHiddenTabsMenu() { FillMenu(m_hiddenTabsMenu, kHiddenTabsItemSuffix, true); }

// Each item holds its tab (Tag); the child's name + suffix is only its name, kept for callers that
// look items up by it, and left out where two children share a name.
void TskSkinMDITabsBar::FillMenu(TskSkinPopupMenu* menu, const String& suffix, bool hiddenOnly)
{
    if (!menu)
        return;
    menu->Items()->Clear();
    for (const auto& tab : m_tabs) {
        if (hiddenOnly && tab->Visible)
            continue;
        auto* item = new TMenuItem(this);
        const String name = tab->Child->Name() + suffix;
        if (!FindComponent(name))
            item->SetName(name);
        item->SetCaption(tab->Child->Caption());
        item->SetRadioItem(true);
        item->SetGroupIndex(0);
        item->SetChecked(tab->Active);
        item->SetTag(reinterpret_cast<std::intptr_t>(tab.get()));
        item->OnClick = TNotifyEvent(this, &TskSkinMDITabsBar::MenuItemClick);
        menu->Items()->Add(item);
    }
}

void TskSkinMDITabsBar::ForgetMenuItemsOf(const TskMDITab* tab)
{
    // Items stay while their menu may be open; they only let go of the tab.
    for (TskSkinPopupMenu* menu : {m_windowsMenu, m_hiddenTabsMenu})
        for (int i = 0; menu && i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Tag() == reinterpret_cast<std::intptr_t>(tab))
                menu->Items()->Items(i)->SetTag(0);
}

void TskSkinMDITabsBar::MenuItemClick(TObject* sender)
{
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || !m_skinForm)
        return;
    auto* tab = reinterpret_cast<TskMDITab*>(item->Tag());
    if (tab && IndexOf(tab) >= 0)
        ShowChild(tab);
}
