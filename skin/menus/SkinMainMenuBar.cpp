#include "skin/menus/SkinMainMenuBar.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/menus/SkinMainMenuBarObjects.h"
#include "skin/menus/SkinMenuBarGeometry.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/Timer.h"

namespace {

void PublishMainMenuBar(TPublisher<TskSkinMainMenuBar>& p)
{
    using B = TskSkinMainMenuBar;
    p.Property(L"UseSkinFont", L"Boolean", &B::UseSkinFont, &B::SetUseSkinFont)
        .Property(L"ScrollMenu", L"Boolean", &B::ScrollMenu, &B::SetScrollMenu)
        .Property(L"DefItemFont", L"TFont", &B::DefItemFont, &B::SetDefItemFont)
        .Property(L"DefaultWidth", L"Integer", &B::DefaultWidth, &B::SetDefaultWidth)
        .Property(L"DefaultHeight", L"Integer", &B::DefaultHeight, &B::SetDefaultHeight)
        .Property(L"PopupToUp", L"Boolean", &B::PopupToUp, &B::SetPopupToUp)
        .Property(L"SkinForm", L"TskSkinForm", &B::SkinForm, &B::SetSkinForm)
        .Property(L"MainMenu", L"TMainMenu", &B::MainMenu, &B::SetMainMenu)
        .Property(L"OnMainMenuItemClick", L"TMainMenuItemClick", &B::OnMainMenuItemClick, &B::OnMainMenuItemClick)
        .Property(L"OnItemMouseEnter", L"TskItemEnterEvent", &B::OnItemMouseEnter, &B::OnItemMouseEnter)
        .Property(L"OnItemMouseLeave", L"TskItemLeaveEvent", &B::OnItemMouseLeave, &B::OnItemMouseLeave);
    // OnMouseEnter and OnMouseLeave come with the skinned base.
    PublishControlGroups(p, {pgAlign, pgEnabled, pgMouseEvents, pgClickEvents});
}

TTimer* NewTimer(TComponent* owner, unsigned interval, TNotifyEvent onTimer)
{
    auto* timer = new TTimer(owner);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->OnTimer = std::move(onTimer);
    return timer;
}

}  // namespace

TskSkinMainMenuBar::TskSkinMainMenuBar(TComponent* owner)
    : TskSkinControl(owner), m_defItemFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinMainMenuBar, TskSkinControl>(&PublishMainMenuBar);
    m_skinDataName = L"mainmenubar";
    m_defItemFont->SetName(L"Arial");
    m_defItemFont->SetHeight(14);
    m_defItemFont->SetColor(clBtnText);
    m_mouseTimer = NewTimer(this, 50, [this](TObject*) { MouseTimerTick(); });
    m_morphTimer = NewTimer(this, 25, [this](TObject*) { MorphTimerTick(); });
    m_frameTimer = NewTimer(this, 25, [this](TObject*) { FrameTimerTick(); });
    SetAlign(alTop);
    SetHeight(22);
    CursorPos = [] {
        POINT p{};
        ::GetCursorPos(&p);
        return p;
    };
}

TskSkinMainMenuBar::~TskSkinMainMenuBar()
{
    SetSkinForm(nullptr);
    SetMainMenu(nullptr);
    FreeObjects();
}

void TskSkinMainMenuBar::Notification(TComponent* component, TOperation operation)
{
    TskSkinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_mainMenu) {
        m_mainMenu = nullptr;
        FreeObjects();
    }
    if (component == m_skinForm)
        m_skinForm = nullptr;
}

// ---- properties ------------------------------------------------------------------------------------

void TskSkinMainMenuBar::SetSkinForm(TskSkinForm* value)
{
    if (m_skinForm == value)
        return;
    if (m_skinForm) {
        if (m_skinForm->MainMenuBar() == this)
            m_skinForm->SetMainMenuBar(nullptr);
        m_skinForm->RemoveFreeNotification(this);
    }
    m_skinForm = value;
    if (m_skinForm) {
        m_skinForm->FreeNotification(this);
        m_skinForm->SetMainMenuBar(this);
    }
}

void TskSkinMainMenuBar::SetMainMenu(TMainMenu* value)
{
    if (m_mainMenu == value)
        return;
    if (m_mainMenu)
        m_mainMenu->RemoveFreeNotification(this);
    m_mainMenu = value;
    if (m_mainMenu)
        m_mainMenu->FreeNotification(this);
    if (ComponentState().Contains(csDestroying))
        return;
    CreateItems();
    Invalidate();
}

void TskSkinMainMenuBar::SetScrollMenu(bool value)
{
    m_userScrollMenu = value;
    m_scrollMenu = value && !m_childMenuShown;
    Invalidate();
}

void TskSkinMainMenuBar::SetDefItemFont(TFont* value)
{
    m_defItemFont->Assign(value);
    if (!Skinned())
        Invalidate();
}

void TskSkinMainMenuBar::SetDefaultWidth(int value)
{
    m_defaultWidth = value;
    if (!Skinned() && value > 0)
        SetWidth(value);
}

void TskSkinMainMenuBar::SetDefaultHeight(int value)
{
    m_defaultHeight = value;
    if (!Skinned() && value > 0)
        SetHeight(value);
}

// ---- the skin -------------------------------------------------------------------------------------

void TskSkinMainMenuBar::LoadSkinEntry()
{
    TskSkinControl::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinMainMenuBar*>(SkinEntry());
    if (!entry)
        return;
    m_skinRect = entry->skinrect;
    m_itemsRect = entry->itemsrect;
    m_itemName = entry->menubaritem;
    m_closeName = entry->closebutton;
    m_maxName = entry->maxbutton;
    m_minName = entry->minbutton;
    m_sysMenuName = entry->sysmenubutton;
    m_trackMarkColor = entry->trackmarkcolor;
    m_trackMarkActiveColor = entry->trackmarkactivecolor;
    m_stretchEffect = entry->stretcheffect;
    m_itemTransparent = entry->itemtransparent;
    m_picture = SkinData()->ActivePicture(entry->pictureindex);
}

void TskSkinMainMenuBar::ApplySkin()
{
    LoadSkinEntry();
    CreateItems();
    if (Skinned())
        SetHeight(RectHeight(m_skinRect));
    else if (m_defaultHeight > 0)
        SetHeight(m_defaultHeight);
    Invalidate();
}

void TskSkinMainMenuBar::ResetSkinIndex()
{
    TskSkinControl::ResetSkinIndex();
    m_picture = nullptr;
    FreeObjects();
}

void TskSkinMainMenuBar::SetBounds(int left, int top, int width, int height)
{
    LoadSkinEntry();
    if (Skinned() && RectHeight(m_skinRect) > 0)
        height = RectHeight(m_skinRect);
    const RECT before = BoundsRect();
    TskSkinControl::SetBounds(left, top, width, height);
    // The bar's items are laid out for its bounds. The same bounds, asked again by each realign of
    // the form, leave the picture right: drawing it again would repeat the bar's whole paint.
    const RECT after = BoundsRect();
    if (!::EqualRect(&before, &after))
        Invalidate();
}

TskDataSkinObject* TskSkinMainMenuBar::SkinObject(const String& name) const
{
    TskSkinData* skin = SkinData();
    if (!skin || skin->Empty() || name.empty())
        return nullptr;
    const int index = skin->GetObjectIndex(name);
    if (index < 0 || index >= static_cast<int>(skin->ObjectList().size()))
        return nullptr;
    return skin->ObjectList()[static_cast<size_t>(index)].get();
}

void TskSkinMainMenuBar::SelectItemFont(TCanvas* canvas, const String& name, int height, TFontStyles style, bool skinFont) const
{
    TFont* font = canvas->Font();
    if (skinFont) {
        font->SetName(name);
        font->SetHeight(height);
        font->SetStyle(style);
    } else {
        font->Assign(m_defItemFont.get());
    }
    font->SetCharset(SkinTextCharset(SkinData(), m_defItemFont->Charset()));
}

// ---- the objects ------------------------------------------------------------------------------------

void TskSkinMainMenuBar::FreeObjects()
{
    m_objects.clear();
    m_childButtonCount = 0;
    ForgetHot();
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::Item(int index) const
{
    return static_cast<TskSkinMainMenuBarItem*>(Object(m_childButtonCount + index));
}

int TskSkinMainMenuBar::IndexOf(const TskMenuBarObject* object) const
{
    for (int i = 0; i < ObjectCount(); ++i)
        if (Object(i) == object)
            return i;
    return -1;
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::ItemFor(const TMenuItem* menuItem) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->MenuItem == menuItem)
            return Item(i);
    return nullptr;
}

TskSkinMainMenuBarButton* TskSkinMainMenuBar::ChildButton(TStdCommand command) const
{
    for (int i = 0; i < m_childButtonCount; ++i) {
        auto* button = static_cast<TskSkinMainMenuBarButton*>(Object(i));
        if (button->Command == command)
            return button;
    }
    return nullptr;
}

TMainMenu* TskSkinMainMenuBar::GetChildMainMenu() const
{
    TForm* mainForm = Application->MainForm();
    TForm* child = mainForm ? mainForm->ActiveMDIChild() : nullptr;
    if (!child)
        return nullptr;
    for (int i = 0; i < child->ComponentCount(); ++i)
        if (auto* menu = dynamic_cast<TMainMenu*>(child->Components(i)))
            return menu;
    return nullptr;
}

void TskSkinMainMenuBar::AddItem(TskDataSkinMainMenuItem* description, TMenuItem* item)
{
    if (item->Visible())
        m_objects.push_back(std::make_unique<TskSkinMainMenuBarItem>(this, description, item));
}

void TskSkinMainMenuBar::CreateItems()
{
    FreeObjects();
    TMainMenu* childMenu = nullptr;
    if (m_skinForm && m_skinForm->Form()->FormStyle() == fsMDIForm)
        childMenu = GetChildMainMenu();
    m_childMenuShown = false;
    m_scrollMenu = m_userScrollMenu;
    if (m_mainMenu) {
        auto* description = dynamic_cast<TskDataSkinMainMenuItem*>(SkinObject(m_itemName));
        TMenuItem* mainItems = m_mainMenu->Items();
        if (childMenu) {
            // The hidden items' arrow would list the main menu's items only: no scrolling while merged.
            m_childMenuShown = true;
            m_scrollMenu = false;
            TMenuItem* childItems = childMenu->Items();
            std::vector<int> mainGroups, childGroups;
            for (int i = 0; i < mainItems->Count(); ++i)
                mainGroups.push_back(mainItems->Items(i)->GroupIndex());
            for (int i = 0; i < childItems->Count(); ++i)
                childGroups.push_back(childItems->Items(i)->GroupIndex());
            for (const TskMergedBarItem& entry : MergeMenuBarItems(mainGroups, childGroups))
                AddItem(description, (entry.FromChild ? childItems : mainItems)->Items(entry.Index));
        } else {
            for (int i = 0; i < mainItems->Count(); ++i)
                AddItem(description, mainItems->Items(i));
        }
    }
    if (m_childButtons) {
        CreateChildButtons();
        UpdateButtonsEnabled();
    }
}

void TskSkinMainMenuBar::CreateChildButtons()
{
    ClearChildButtons();
    LoadSkinEntry();
    const bool skinned = Skinned();
    struct TKind {
        const String* skinName;
        const wchar_t* ownName;
        TStdCommand command;
    };
    const TKind kinds[] = {{&m_minName, L"MinButton", cmMinimize},
                           {&m_maxName, L"MaxButton", cmMaximize},
                           {&m_closeName, L"CloseButton", cmClose},
                           {&m_sysMenuName, L"SysMenuButton", cmSysMenu}};
    for (const TKind& kind : kinds) {
        const String name = skinned ? *kind.skinName : String(kind.ownName);
        auto button = std::make_unique<TskSkinMainMenuBarButton>(this, SkinObject(name), kind.command);
        button->IDName = name;
        m_objects.insert(m_objects.begin(), std::move(button));
        ++m_childButtonCount;
    }
}

void TskSkinMainMenuBar::ClearChildButtons()
{
    m_objects.erase(m_objects.begin(), m_objects.begin() + m_childButtonCount);
    m_hotIndex = m_pressedIndex = -1;
    m_childButtonCount = 0;
}

void TskSkinMainMenuBar::UpdateButtonsEnabled()
{
    TskSkinForm* child = GetMaximizedMDIChildSkinForm();
    if (!child)
        return;
    const TskBorderIcons& icons = child->BorderIcons();
    for (int i = 0; i < m_childButtonCount; ++i) {
        auto* button = static_cast<TskSkinMainMenuBarButton*>(Object(i));
        button->Enabled = true;
        if (button->Command == cmMinimize && !icons.Contains(TskBorderIcon::biMinimize))
            button->Enabled = false;
        if (button->Command == cmSysMenu && !icons.Contains(TskBorderIcon::biSystemMenu))
            button->Enabled = false;
    }
}

void TskSkinMainMenuBar::ChildMaximized()
{
    if (m_childButtons)
        return;
    m_childButtons = true;
    ForgetHot();
    CreateChildButtons();
    UpdateButtonsEnabled();
    Invalidate();
}

void TskSkinMainMenuBar::ChildRestored()
{
    if (GetMaximizedMDIChildSkinForm()) {
        UpdateButtonsEnabled();
        return;
    }
    if (!m_childButtons)
        return;
    m_childButtons = false;
    ClearChildButtons();
    Invalidate();
}

void TskSkinMainMenuBar::MenuChanged()
{
    CreateItems();
    Invalidate();
    ForgetHot();
    m_mouseTimer->SetEnabled(true);
}

bool TskSkinMainMenuBar::ShowsItems() const
{
    if (!Showing())
        return false;
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->Enabled && Item(i)->Fits())
            return true;
    return false;
}

// ---- painting ---------------------------------------------------------------------------------------

void TskSkinMainMenuBar::LayoutItemsArea()
{
    m_itemsArea = MenuBarItemsArea(Skinned(), m_skinRect, m_itemsRect, Width(), Height());
    if (!m_childButtons || m_childButtonCount != 4)
        return;
    TPoint sizes[4];
    TskSkinMainMenuBarButton* buttons[4] = {ChildButton(cmSysMenu), ChildButton(cmClose), ChildButton(cmMaximize),
                                            ChildButton(cmMinimize)};
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && buttons[i]->SkinSupport)
            sizes[i] = {RectWidth(buttons[i]->SkinRect), RectHeight(buttons[i]->SkinRect)};
    const TskChildButtonPlaces places = PlaceChildButtons(m_itemsArea, sizes);
    const TRect rects[4] = {places.SysMenu, places.Close, places.Maximize, places.Minimize};
    for (int i = 0; i < 4; ++i)
        if (buttons[i])
            buttons[i]->ObjectRect = rects[i];
    m_itemsArea = places.ItemsArea;
}

void TskSkinMainMenuBar::PaintBar(TCanvas* canvas)
{
    LoadSkinEntry();
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf24bit);
    image->SetSize(std::max(1, Width()), std::max(1, Height()));
    TCanvas* c = image->Canvas();
    if (!Skinned()) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect({0, 0, Width(), Height()});
    } else if (SkinData()->FormInfo().mainmenubartransparent) {
        DrawParentImage(this, c);
    } else if (m_picture) {
        CreateHSkinImage(m_itemsRect.Left, RectWidth(m_skinRect) - m_itemsRect.Right, image.get(), m_picture, m_skinRect,
                         Width(), Height(), m_stretchEffect);
    }
    // Transparent items copy the bar from under themselves: the bar's picture before any item.
    if (ItemTransparent()) {
        m_barImage = std::make_unique<TBitmap>();
        m_barImage->Assign(image.get());
    }
    LayoutItemsArea();
    m_overflow = false;
    for (auto& object : m_objects)
        if (object->Visible)
            object->Draw(c);
    if (m_overflow && m_scrollMenu)
        DrawOverflowArrow(c);
    canvas->Draw(0, 0, image.get());
}

TRect TskSkinMainMenuBar::GetOverflowArrowRect() const { return MenuBarOverflowArrowRect(m_itemsArea); }

void TskSkinMainMenuBar::DrawOverflowArrow(TCanvas* canvas)
{
    TColor colour;
    if (Skinned())
        colour = static_cast<TColor>(m_arrowHot ? m_trackMarkActiveColor : m_trackMarkColor);
    else
        colour = m_arrowHot ? clBtnText : clBtnShadow;
    const TRect r = GetOverflowArrowRect();
    DrawArrowImage(canvas, {r.Left, r.Top, r.Right, r.Bottom}, colour, 2);
}

void TskSkinMainMenuBar::RedrawItem(TskMenuBarObject* object)
{
    if (!HandleAllocated())
        return;
    if (dynamic_cast<TskSkinMainMenuBarItem*>(object) && ItemTransparent()) {
        Invalidate();
        return;
    }
    if (!object->Visible)
        return;
    TControlCanvas canvas(this);
    object->Draw(&canvas);
}

void TskSkinMainMenuBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: {
        TCanvas canvas;
        canvas.SetHandle(reinterpret_cast<HDC>(message.WParam));
        PaintBar(&canvas);
        canvas.SetHandle(nullptr);
        message.Result = 1;
        return;
    }
    case WM_SKINBKGND_CHANGED:
        TskSkinControl::Dispatch(message);
        if (Skinned() && SkinData()->FormInfo().mainmenubartransparent)
            Invalidate();
        return;
    case WM_MOVE:
        TskSkinControl::Dispatch(message);
        if (Skinned() && SkinData()->FormInfo().mainmenubartransparent && Align() == alNone)
            Invalidate();
        return;
    case WM_SKINMENU_CLOSED:
        if (TskSkinMainMenuBarButton* button = ChildButton(cmSysMenu); button && button->Down)
            button->ReleaseSysMenu(m_hotIndex >= 0 && Object(m_hotIndex) == button);
        return;
    case WM_SIZE:
        TskSkinControl::Dispatch(message);
        LayoutItemsArea();
        return;
    case CM_MOUSEENTER:
        TskSkinControl::Dispatch(message);
        if (!Designing())
            m_mouseTimer->SetEnabled(true);
        return;
    case CM_MOUSELEAVE:
        TskSkinControl::Dispatch(message);
        if (!Designing()) {
            m_mouseTimer->SetEnabled(false);
            TestActive(-1, -1);
        }
        return;
    default: TskSkinControl::Dispatch(message);
    }
}

// ---- the mouse --------------------------------------------------------------------------------------

void TskSkinMainMenuBar::TestActive(int x, int y)
{
    if (m_objects.empty())
        return;
    m_previousHotIndex = m_hotIndex;
    int hit = -1;
    const POINT point{x, y};
    for (int i = 0; i < ObjectCount(); ++i) {
        const TRect& r = Object(i)->ObjectRect;
        const RECT rect{r.Left, r.Top, r.Right, r.Bottom};
        if (Object(i)->Enabled && ::PtInRect(&rect, point)) {
            hit = i;
            break;
        }
    }
    if (m_pressedIndex >= 0 && hit != m_pressedIndex)
        hit = -1;
    const bool keepHotItem = hit == -1 && m_menuMode && m_previousHotIndex >= m_childButtonCount;
    if (!keepHotItem)
        m_hotIndex = hit;
    if (m_hotIndex >= ObjectCount())
        m_hotIndex = -1;
    if (m_previousHotIndex >= ObjectCount())
        m_previousHotIndex = -1;
    if (m_hotIndex != m_previousHotIndex) {
        if (m_previousHotIndex >= 0 && Object(m_previousHotIndex)->Enabled)
            Object(m_previousHotIndex)->MouseLeave();
        if (m_hotIndex >= 0 && Object(m_hotIndex)->Enabled)
            Object(m_hotIndex)->MouseEnter();
    }
    if (m_overflow && m_scrollMenu) {
        const TRect a = GetOverflowArrowRect();
        const RECT arrow{a.Left, a.Top, a.Right, a.Bottom};
        const bool hot = ::PtInRect(&arrow, point) != FALSE;
        if (hot != m_arrowHot) {
            m_arrowHot = hot;
            if (HandleAllocated()) {
                TControlCanvas canvas(this);
                DrawOverflowArrow(&canvas);
            }
        }
    }
}

void TskSkinMainMenuBar::MouseTimerTick()
{
    POINT p = CursorPos();
    if (HandleAllocated())
        ::ScreenToClient(Handle(), &p);
    if (p.x < 0 || p.y < 0 || p.x > Width() || p.y > Height()) {
        if (!m_mouseTimer->Enabled())
            return;
        m_mouseTimer->SetEnabled(false);
        p = {-1, -1};
    }
    TestActive(p.x, p.y);
}

void TskSkinMainMenuBar::MouseMove(TShiftState shift, int x, int y)
{
    if (!m_mouseTimer->Enabled())
        m_mouseTimer->SetEnabled(true);
    TskSkinControl::MouseMove(shift, x, y);
}

void TskSkinMainMenuBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinControl::MouseDown(button, shift, x, y);
    TestActive(x, y);
    if (m_hotIndex >= 0) {
        m_pressedIndex = m_hotIndex;
        TskMenuBarObject* object = Object(m_hotIndex);
        object->MouseDown(button, x, y);
        if (shift.Contains(ssDouble))
            object->DblClick();
        return;
    }
    const TRect a = GetOverflowArrowRect();
    const RECT arrow{a.Left, a.Top, a.Right, a.Bottom};
    if (m_overflow && m_scrollMenu && ::PtInRect(&arrow, {x, y}))
        PopupHiddenItems();
}

void TskSkinMainMenuBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_pressedIndex >= 0 && m_pressedIndex < ObjectCount())
        Object(m_pressedIndex)->MouseUp(button, x, y);
    m_pressedIndex = -1;
    TskSkinControl::MouseUp(button, shift, x, y);
}

void TskSkinMainMenuBar::StartMorphTimer() { m_morphTimer->SetEnabled(true); }

void TskSkinMainMenuBar::StartFrameTimer(int interval)
{
    m_frameTimer->SetInterval(static_cast<unsigned>(interval > 0 ? interval : 25));
    m_frameTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::MorphTimerTick()
{
    bool any = false;
    for (int i = 0; i < ObjectCount(); ++i) {
        TskMenuBarObject* object = Object(i);
        if (object->CanMorph() && object->IsMorphing()) {
            object->DoMorph();
            any = true;
        }
    }
    if (!any)
        m_morphTimer->SetEnabled(false);
}

void TskSkinMainMenuBar::FrameTimerTick()
{
    bool any = false;
    for (int i = 0; i < ItemCount(); ++i)
        any = Item(i)->FrameStep() || any;
    if (!any)
        m_frameTimer->SetEnabled(false);
}

// ---- the menus --------------------------------------------------------------------------------------

TskSkinFormMenus* TskSkinMainMenuBar::FormMenus() const
{
    return m_skinForm ? dynamic_cast<TskSkinFormMenus*>(m_skinForm->MenuSupport()) : nullptr;
}

bool TskSkinMainMenuBar::PopupMenu(TSkinMenuPopup args, bool mainMenuMode)
{
    TskSkinFormMenus* menus = FormMenus();
    if (!menus)
        return false;
    if (!args.skinData)
        args.skinData = SkinData();
    return menus->PopupCascade(args, mainMenuMode);
}

void TskSkinMainMenuBar::PopupHiddenItems()
{
    if (!m_skinForm || !m_mainMenu)
        return;
    // The list starts at the first hidden item's place in its menu: a count of the items that fit
    // would also count from the menu's hidden items, and list one that is on the bar.
    TskSkinMainMenuBarItem* firstHidden = nullptr;
    for (int i = 0; i < ItemCount() && !firstHidden; ++i)
        if (!Item(i)->Fits())
            firstHidden = Item(i);
    if (!firstHidden || !firstHidden->MenuItem)
        return;
    const TRect a = GetOverflowArrowRect();
    const POINT origin = ClientToScreen({a.Left, a.Top});
    TSkinMenuPopup args;
    args.anchor = {origin.x, origin.y, origin.x + RectWidth(a), origin.y + RectHeight(a)};
    if (TMainMenu* child = m_childMenuShown ? GetChildMainMenu() : nullptr) {
        args.item = child->Items();
        args.secondItem = m_mainMenu->Items();
        const int inChild = child->Items()->IndexOf(firstHidden->MenuItem);
        args.startIndex = inChild >= 0 ? inChild : child->Items()->Count() + m_mainMenu->Items()->IndexOf(firstHidden->MenuItem);
    } else {
        args.item = m_mainMenu->Items();
        args.startIndex = m_mainMenu->Items()->IndexOf(firstHidden->MenuItem);
    }
    PopupMenu(args);
}

// ---- the keyboard's main-menu mode ------------------------------------------------------------------

TskSkinMainMenuBarItem* TskSkinMainMenuBar::CurrentItem() const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->Active || Item(i)->Down)
            return Item(i);
    return nullptr;
}

void TskSkinMainMenuBar::EnterMenuMode()
{
    m_menuMode = true;
    TskSkinMainMenuBarItem* first = nullptr;
    for (int i = 0; i < ItemCount() && !first; ++i)
        if (Item(i)->Active)
            first = Item(i);
    if (!first && ItemCount() > 0)
        first = Item(0);
    if (first) {
        first->MouseEnter();
        m_hotIndex = IndexOf(first);
    }
}

void TskSkinMainMenuBar::StepItem(int direction)
{
    std::vector<TskSkinMainMenuBarItem*> reachable;
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->Enabled && Item(i)->Fits())
            reachable.push_back(Item(i));
    if (reachable.empty())
        return;
    const int count = static_cast<int>(reachable.size());
    TskSkinMainMenuBarItem* current = CurrentItem();
    int next = direction > 0 ? 0 : count - 1;
    for (int i = 0; i < count; ++i)
        if (reachable[static_cast<size_t>(i)] == current)
            next = (i + direction + count) % count;
    if (current)
        current->MouseLeave();
    TskSkinMainMenuBarItem* target = reachable[static_cast<size_t>(next)];
    target->MouseEnter();
    m_hotIndex = IndexOf(target);
}

void TskSkinMainMenuBar::NextItem() { StepItem(1); }
void TskSkinMainMenuBar::PriorItem() { StepItem(-1); }

bool TskSkinMainMenuBar::ExecuteActiveItem()
{
    const bool menuOpen = m_skinForm && m_skinForm->MenuOpen();
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if ((item->Down && !item->HasSubItems()) || (item->Active && !menuOpen)) {
            item->Active = false;
            item->MouseDown(mbLeft, 0, 0);
            return true;
        }
    }
    return false;
}

bool TskSkinMainMenuBar::CheckAccelerator(WORD key)
{
    if (!m_skinForm || !m_skinForm->Form()->Visible())
        return false;
    const bool menuOpen = m_skinForm->MenuOpen();
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Enabled || !item->Fits() || !item->MenuItem || !IsAccel(static_cast<wchar_t>(key), item->MenuItem->Caption()))
            continue;
        item->MouseEnter();
        m_hotIndex = m_childButtonCount + i;
        if (!menuOpen || !item->HasSubItems())
            item->MouseDown(mbLeft, 0, 0);
        return true;
    }
    return false;
}

void TskSkinMainMenuBar::ReleaseOpenItem()
{
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Down)
            continue;
        item->Down = false;
        item->Active = true;
        if (item->CanMorph())
            item->SetMorphFactor(1);
        RedrawItem(item);
        return;
    }
}

void TskSkinMainMenuBar::LeaveMenuMode()
{
    m_menuMode = false;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Down && !item->Active)
            continue;
        item->Active = item->MouseIn = item->Down = false;
        if (item->CanMorph())
            item->SetMorphFactor(1);
        if (!item->CanFrameAnimate() || item->InActiveAnimation) {
            item->ReDraw();
        } else {
            item->CurrentFrame = 0;
            RedrawItem(item);
        }
        break;
    }
    m_hotIndex = m_previousHotIndex = -1;
}
