// The skinned form in an MDI application. The main form's MDI client window has no frame of its own
// and paints the skin's MDI background; the children fit the free client area on every size change.
// Each shown skinned child has an item in the main form's window menu (checked for the active
// child, clicking it shows the child again), and the main-menu bar hears when the active child
// changes. The main form's tabs bar hears of every step of a child's life that its tab shows.
#include "skin/form/SkinForm.h"

#include "skin/form/SkinData.h"
#include "skin/form/SkinDropDownControl.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/form/SkinMainMenuBarLink.h"
#include "skin/form/SkinMDITabsBarLink.h"
#include "skin/form/WindowSubclass.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/MenuItem.h"

namespace {

const String kChildItemSuffix = L"_DSFCHILDITEM";

bool IsChildItem(const TMenuItem* item) { return item->Name().find(kChildItemSuffix) != String::npos; }

// The child's name an item of the window menu stands for (the first suffix taken out), or "" for an
// item that stands for no child.
String ChildNameOf(const TMenuItem* item)
{
    String name = item->Name();
    const auto at = name.find(kChildItemSuffix);
    if (at == String::npos)
        return {};
    return name.erase(at, kChildItemSuffix.size());
}

TskSkinForm* MainSkinForm()
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main ? GetSkinForm(main) : nullptr;
}

}  // namespace

// ---- the MDI client window -------------------------------------------------------------------------

void TskSkinForm::SubclassMDIClient()
{
    if (!IsMDIForm() || !m_form->HandleAllocated())
        return;
    const HWND client = m_form->ClientHandle();
    if (!client || (m_mdiClient && m_mdiClient->Handle() == client))
        return;
    m_mdiClient = std::make_unique<TskWindowSubclass>(
        client, [this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
            return MDIClientMessage(message, wparam, lparam, result);
        });
}

HWND TskSkinForm::SubclassedMDIClient() const { return m_mdiClient ? m_mdiClient->Handle() : nullptr; }

bool TskSkinForm::MDIClientMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result)
{
    switch (message) {
    case WM_SIZE:
        result = m_mdiClient->CallSaved(message, wparam, lparam);
        FitMDIChildren();
        if (MDIBackgroundFollowsSize())
            ::RedrawWindow(m_mdiClient->Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        return true;
    case WM_NCCALCSIZE:  // no frame of its own: the whole window is client
    case WM_NCPAINT:
        result = 0;
        return true;
    case WM_ERASEBKGND:
        PaintMDIBackground(reinterpret_cast<HDC>(wparam));
        result = 1;
        return true;
    case WM_NCACTIVATE:
        result = 1;
        return true;
    default:
        return false;
    }
}

bool TskSkinForm::MDIBackgroundFollowsSize() const
{
    if (!m_logo->Empty())
        return true;
    if (!m_skinned)
        return false;
    const TskFormInfo& info = m_skinData->FormInfo();
    return (info.stretcheffect && info.mdibgpictureindex == -1) || (info.mdibgstretcheffect && info.mdibgpictureindex != -1);
}

void TskSkinForm::PaintMDIBackground(HDC dc)
{
    const HWND client = SubclassedMDIClient();
    if (!dc || !client)
        return;
    RECT area{};
    ::GetClientRect(client, &area);
    if (!m_skinned) {
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Brush()->SetColor(clAppWorkSpace);
        canvas.FillRect(area);
        DrawLogoOn(canvas);
        canvas.SetHandle(nullptr);
        return;
    }
    const TskFormInfo& info = m_skinData->FormInfo();
    TBitmap* picture = m_skinData->ActivePicture(info.mdibgpictureindex);
    if (!picture || picture->Empty()) {
        if (info.bgpictureindex == -1)
            PaintClientRectBackground(dc);
        else
            PaintBackground(dc);
        return;
    }
    PaintPictureBackground(dc, picture, {0, 0, picture->Width(), picture->Height()}, {area.right, area.bottom},
                           info.mdibgstretcheffect, info.mdibgstretchtype);
}

// ---- fitting the children ---------------------------------------------------------------------------

void TskSkinForm::FitMDIChildren()
{
    if (!IsMDIForm())
        return;
    for (int i = 0; i < m_form->MDIChildCount(); ++i)
        ::SendMessageW(m_form->MDIChildren(i)->Handle(), WM_SKINFORM_MDICHILD_FIT, 0, 0);
    ArrangeMinimizedChildren();
}

void TskSkinForm::ArrangeMinimizedChildren()
{
    if (!IsMDIForm())
        return;
    for (int i = 0; i < m_form->MDIChildCount(); ++i) {
        TForm* child = m_form->MDIChildren(i);
        TskSkinForm* skinForm = GetSkinForm(child);
        if (!skinForm || skinForm->FormState() != wsMinimized)
            continue;
        const TPoint place = skinForm->GetMinimizedPosition();
        child->SetBounds(place.X, place.Y, child->Width(), child->Height());
    }
}

// A maximized child fills the main form's free client area again.
void TskSkinForm::FitMaximizedChild()
{
    if (!IsMDIChild() || m_formState != wsMaximized)
        return;
    const TRect client = GetMDIClientRect();
    m_form->SetBounds(0, 0, RectWidth(client), RectHeight(client));
}

// ---- the window menu ------------------------------------------------------------------------------------

void TskSkinForm::SetWindowMenu(TMenuItem* item)
{
    if (m_windowMenu)
        m_windowMenu->RemoveFreeNotification(this);
    m_windowMenu = item;
    if (m_windowMenu)
        m_windowMenu->FreeNotification(this);
}

TMenuItem* TskSkinForm::FindWindowMenuItem() const
{
    TskSkinForm* main = MainSkinForm();
    TMenuItem* menu = main ? main->WindowMenu() : nullptr;
    for (int i = 0; menu && i < menu->Count(); ++i)
        if (IsChildItem(menu->Items(i)) && ChildNameOf(menu->Items(i)) == m_form->Name())
            return menu->Items(i);
    return nullptr;
}

void TskSkinForm::AddWindowMenuItem()
{
    TskSkinForm* main = MainSkinForm();
    if (!IsMDIChild() || !main || !main->WindowMenu() || FindWindowMenuItem())
        return;
    auto* item = new TMenuItem(this);
    item->SetName(m_form->Name() + kChildItemSuffix);
    item->SetCaption(m_form->Caption());
    item->OnClick = TNotifyEvent(this, &TskSkinForm::WindowMenuItemClick);
    main->WindowMenu()->Add(item);
}

void TskSkinForm::RemoveWindowMenuItem()
{
    TskSkinForm* main = MainSkinForm();
    if (!IsMDIChild() || !main || !main->WindowMenu())
        return;
    delete FindWindowMenuItem();
    // With the last child gone, an item left over from an earlier child goes as well.
    if (main->Form()->MDIChildCount() == 0) {
        TMenuItem* menu = main->WindowMenu();
        for (int i = 0; i < menu->Count(); ++i) {
            if (IsChildItem(menu->Items(i))) {
                delete menu->Items(i);
                break;
            }
        }
    }
}

void TskSkinForm::UpdateWindowMenuItem()
{
    if (!IsMDIChild())
        return;
    if (TMenuItem* item = FindWindowMenuItem())
        item->SetCaption(m_form->Caption());
    if (TskMDITabsBarLink* bar = MainTabsBar())
        bar->ChildCaptionChanged(m_form);
}

void TskSkinForm::CheckWindowMenuItems()
{
    TskSkinForm* main = MainSkinForm();
    TMenuItem* menu = main ? main->WindowMenu() : nullptr;
    if (!menu)
        return;
    TForm* active = main->Form()->ActiveMDIChild();
    for (int i = 0; i < menu->Count(); ++i) {
        TMenuItem* item = menu->Items(i);
        if (IsChildItem(item))
            item->SetChecked(active && ChildNameOf(item) == active->Name());
    }
}

void TskSkinForm::WindowMenuItemClick(TObject* sender)
{
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!item || !main)
        return;
    const String name = ChildNameOf(item);
    for (int i = 0; i < main->MDIChildCount(); ++i) {
        TForm* child = main->MDIChildren(i);
        if (child->Name() != name)
            continue;
        if (TskSkinForm* skinForm = GetSkinForm(child); skinForm && skinForm->FormState() == wsMinimized)
            skinForm->SetWindowState(wsNormal);
        child->Show();
    }
}

void TskSkinForm::RefreshMainMenuBar()
{
    TskSkinForm* main = MainSkinForm();
    if (TskMainMenuBarLink* bar = main ? main->MainMenuBar() : nullptr; bar && bar->ShowsChildMenuOrButtons())
        bar->MenuChanged();
}

TskMDITabsBarLink* TskSkinForm::MainTabsBar()
{
    TskSkinForm* main = MainSkinForm();
    return main ? main->MDITabsBar() : nullptr;
}

void TskSkinForm::CancelModeMDIEditors()
{
    if (!IsMDIForm() || !m_form->Visible() || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDesigning))
        return;
    for (int i = 0; i < m_form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(m_form->Components(i));
        if (control && dynamic_cast<TskDropDownControl*>(control) && control->Visible() && control->Enabled())
            control->Perform(CM_CANCELMODE, 0, 0);
    }
}

// The steps of an MDI child's life: shown, hidden, activated, destroyed.
void TskSkinForm::MDIChildShown(bool shown)
{
    if (!IsMDIChild())
        return;
    if (TskMDITabsBarLink* bar = MainTabsBar()) {
        bool accept = true;
        if (shown && OnAcceptToMDITabsBar)
            OnAcceptToMDITabsBar(accept);
        if (!shown)
            bar->RemoveTab(m_form);
        else if (accept)
            bar->AddTab(m_form);
    }
    if (!m_skinnable)
        return;
    if (shown)
        AddWindowMenuItem();
    else
        RemoveWindowMenuItem();
}

// The child's window goes (or the component, which goes first when the form is freed): the main
// form is no longer shown with a maximized child, and its menu bar lets go of the child's menu.
void TskSkinForm::MDIChildGone()
{
    if (!IsMDIChild() || m_mdiChildGone)
        return;
    m_mdiChildGone = true;
    m_formState = wsNormal;
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        ::SendMessageW(Application->MainForm()->Handle(), WM_SKINFORM_MDICHILD_RESTORED, 0, 0);
    RefreshMainMenuBar();
    // A window destroyed while shown hears no hide: its tab goes here.
    if (TskMDITabsBarLink* bar = MainTabsBar()) {
        bar->RemoveTab(m_form);
        bar->UpdateActiveTab();
    }
}

void TskSkinForm::MDIChildActivated()
{
    if (!IsMDIChild())
        return;
    RefreshMainMenuBar();
    CheckWindowMenuItems();
    if (TskMDITabsBarLink* bar = MainTabsBar())
        bar->UpdateActiveTab();
}
