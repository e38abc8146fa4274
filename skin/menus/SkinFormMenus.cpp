#include "skin/menus/SkinFormMenus.h"

#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinAnimateObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/menus/SkinSystemMenu.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

TskSkinFormMenus::TskSkinFormMenus(TskSkinForm* skinForm) : TComponent(skinForm->Form()), m_skinForm(skinForm)
{
    m_engine = new TskSkinMenu(this, skinForm->Form());
    m_ownSystemMenu = new TPopupMenu(this);
    BuildTrayMenu();
    m_skinForm->FreeNotification(this);
    m_skinForm->SetMenuSupport(this);
}

TskSkinFormMenus::~TskSkinFormMenus()
{
    m_filter.reset();
    if (m_skinForm) {
        if (m_skinForm->MenuSupport() == this)
            m_skinForm->SetMenuSupport(nullptr);
        m_skinForm->RemoveFreeNotification(this);
    }
}

void TskSkinFormMenus::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_skinForm)
        m_skinForm = nullptr;
}

TskMenuEngineSettings* TskSkinFormMenus::MenuEngine() const { return m_engine; }

TskSkinData* TskSkinFormMenus::HostSkinData() const { return m_skinForm ? m_skinForm->SkinData() : nullptr; }
TskSkinData* TskSkinFormMenus::MenusSkinData() const { return m_skinForm ? m_skinForm->MenusSkinData() : nullptr; }
TForm* TskSkinFormMenus::HostForm() const { return m_skinForm ? m_skinForm->Form() : nullptr; }

// ---- the system menu ----------------------------------------------------------------------------------

namespace {

TskSystemMenuState SystemMenuState(const TskSkinForm& skinForm)
{
    TskSystemMenuState state;
    state.State = static_cast<TskFormState>(skinForm.FormState());
    state.RolledUp = skinForm.RolledUp();
    state.MDIChild = skinForm.Form()->FormStyle() == fsMDIChild;
    const TskBorderIcons& icons = skinForm.BorderIcons();
    state.MinimizeIcon = icons.Contains(TskBorderIcon::biMinimize);
    state.MaximizeIcon = icons.Contains(TskBorderIcon::biMaximize);
    state.RollUpIcon = icons.Contains(TskBorderIcon::biRollUp);
    state.MinimizeToTrayIcon = icons.Contains(TskBorderIcon::biMinimizeToTray);
    return state;
}

void RunSystemCommand(TskSkinForm& f, TskSystemCommand command)
{
    switch (command) {
    case TskSystemCommand::Minimize:
        if (f.AlwaysMinimizeToTray())
            f.MinimizeToTray();
        else
            f.SetWindowState(wsMinimized);
        break;
    case TskSystemCommand::Maximize: f.SetWindowState(wsMaximized); break;
    case TskSystemCommand::Restore:
        if (f.RolledUpInMaximized() || (f.RolledUp() && f.FormState() == wsNormal))
            f.SetRollUpState(false);
        else
            f.SetWindowState(wsNormal);
        break;
    case TskSystemCommand::RollUp: f.SetRollUpState(true); break;
    case TskSystemCommand::MinimizeToTray: f.MinimizeToTray(); break;
    case TskSystemCommand::Close: f.CloseForm(); break;
    case TskSystemCommand::Separator:
    case TskSystemCommand::UserItem: break;
    }
}

}  // namespace

TMenuItem* TskSkinFormMenus::NewSystemItem(const TskSystemMenuEntry& entry)
{
    auto* item = new TMenuItem(this);
    item->SetName(entry.Name);
    String caption = entry.OwnText;
    if (TskSkinData* data = HostSkinData(); data && data->ResourceStrData() && *entry.TextKey)
        if (String skinText = data->ResourceStrData()->GetResStr(entry.TextKey); !skinText.empty())
            caption = skinText;
    item->SetCaption(caption);
    if (*entry.ShortCut)
        item->SetShortCut(TextToShortCut(entry.ShortCut));
    const TskSystemCommand command = entry.Command;
    item->OnClick = [this, command](TObject*) {
        if (m_skinForm)
            RunSystemCommand(*m_skinForm, command);
    };
    return item;
}

void TskSkinFormMenus::BuildOwnSystemMenu()
{
    TMenuItem* items = m_ownSystemMenu->Items();
    items->Clear();
    for (const TskSystemMenuEntry& entry : BuildSystemMenu(SystemMenuState(*m_skinForm)))
        items->Add(NewSystemItem(entry));
}

void TskSkinFormMenus::MergeIntoUserMenu(TPopupMenu* menu)
{
    TMenuItem* items = menu->Items();
    for (int i = items->Count() - 1; i >= 0; --i) {
        const TMenuItem* item = items->Items(i);
        if (IsFormSystemMenuName(item->Name().c_str()))
            items->Delete(i);
    }
    std::vector<std::wstring> names;
    for (int i = 0; i < items->Count(); ++i)
        names.emplace_back(items->Items(i)->Name().c_str());
    const std::vector<std::wstring_view> views(names.begin(), names.end());
    int position = 0;
    for (const TskSystemMenuEntry& entry : MergeUserSystemMenu(SystemMenuState(*m_skinForm), views)) {
        if (entry.Command == TskSystemCommand::UserItem) {
            ++position;
        } else if (entry.Command == TskSystemCommand::Close) {
            items->Add(NewSystemItem(entry));
        } else {
            items->Insert(position++, NewSystemItem(entry));
        }
    }
}

TMenuItem* TskSkinFormMenus::GetSystemMenuItems()
{
    if (!m_skinForm)
        return nullptr;
    if (TPopupMenu* user = m_skinForm->SystemMenu()) {
        if (m_skinForm->UseDefaultSysMenu())
            MergeIntoUserMenu(user);
        return user->Items();
    }
    BuildOwnSystemMenu();
    return m_ownSystemMenu->Items();
}

// ---- the tray menu ----------------------------------------------------------------------------------

// Made once, before any skin is linked: its captions are the program's own texts.
void TskSkinFormMenus::BuildTrayMenu()
{
    m_trayMenu = new TskSkinPopupMenu(this);
    const bool mdiChild = m_skinForm->Form()->FormStyle() == fsMDIChild;
    auto add = [this](const wchar_t* name, const wchar_t* caption, const wchar_t* shortCut, std::function<void()> action) {
        auto* item = new TMenuItem(m_trayMenu);
        item->SetName(name);
        item->SetCaption(caption);
        if (*shortCut)
            item->SetShortCut(TextToShortCut(shortCut));
        if (action)
            item->OnClick = [action = std::move(action)](TObject*) { action(); };
        m_trayMenu->Items()->Add(item);
    };
    add(L"TRAY_DSF_RESTORE", L"&Restore", L"", [this] {
        if (m_skinForm)
            m_skinForm->RestoreFromTray();
    });
    add(L"", L"-", L"", nullptr);
    add(L"TRAY_DSF_CLOSE", L"&Close", mdiChild ? L"Ctrl+F4" : L"Alt+F4", [this] {
        if (m_skinForm)
            m_skinForm->CloseForm();
    });
    // A form made a child after its menus shows the child's shortcut all the same, and the menu
    // takes the skin its form shows now (the popup menu fills an empty link from the form).
    m_trayMenu->OnPopup = [this](TObject*) {
        m_trayMenu->SetSkinData(nullptr);
        if (m_skinForm)
            m_trayMenu->Items()->Items(2)->SetShortCut(
                TextToShortCut(m_skinForm->Form()->FormStyle() == fsMDIChild ? L"Ctrl+F4" : L"Alt+F4"));
    };
}

TPopupMenu* TskSkinFormMenus::TrayPopupMenu() const { return m_trayMenu; }

// An MDI child's menus open through the main form's menus (its engine, its keys, its skin); without
// a skinned main form with menus they do not open.
TskSkinFormMenus* TskSkinFormMenus::CascadeShower()
{
    if (!m_skinForm || m_skinForm->Form()->FormStyle() != fsMDIChild)
        return this;
    TskSkinForm* main = Application && Application->MainForm() ? GetSkinForm(Application->MainForm()) : nullptr;
    return main ? dynamic_cast<TskSkinFormMenus*>(main->MenuSupport()) : nullptr;
}

void TskSkinFormMenus::ShowCascade(TMenuItem* item, const RECT& anchor, bool upward)
{
    if (!item || !m_skinForm)
        return;
    if (TskSkinFormMenus* shower = CascadeShower(); shower != this) {
        if (shower)
            shower->ShowCascade(item, anchor, upward);
        return;
    }
    TSkinMenuPopup args;
    args.skinData = MenusSkinData() ? MenusSkinData() : HostSkinData();
    args.item = item;
    args.anchor = anchor;
    args.upward = upward;
    PopupCascade(args, false);
}

bool TskSkinFormMenus::PopupCascade(const TSkinMenuPopup& args, bool mainMenuMode)
{
    if (!m_skinForm)
        return false;
    // A cascade that replaces the open one (the mouse moving along a main menu) is no close of the
    // form's menus: the old one's notice must not end them.
    m_engine->OnMenuClose = nullptr;
    MenuOpened();
    if (mainMenuMode)
        m_keyboard.SetMainMenuMode(true);
    m_engine->Popup(args);
    // The engine's own notice reaches the form only from CloseAll; a chosen item or Esc closes the
    // cascade without it.
    m_engine->OnMenuClose = [this](TObject*) {
        if (m_routingKey)
            m_closedWhileRouting = true;
        else
            MenuClosed();
    };
    if (!m_engine->Visible()) {
        // Nothing to show (no sub-items, or a start past them): no close will come.
        m_engine->OnMenuClose = nullptr;
        if (!mainMenuMode)
            MenuClosed();
        else
            m_keyboard.SetMenuOpen(false);
        return false;
    }
    return true;
}

void TskSkinFormMenus::PopupSystemMenuAtRect(const RECT& anchor)
{
    if (!m_skinForm || m_skinForm->DisableSystemMenu())
        return;
    ShowCascade(GetSystemMenuItems(), anchor, false);
}

void TskSkinFormMenus::PopupSystemMenuAtPoint(int x, int y) { PopupSystemMenuAtRect({x, y, x, y}); }

void TskSkinFormMenus::PopupSystemMenuAtButton()
{
    if (!m_skinForm || m_skinForm->DisableSystemMenu())
        return;
    for (int i = 0; i < m_skinForm->ObjectCount(); ++i) {
        TskActiveSkinObject* object = m_skinForm->Object(i);
        const auto* button = dynamic_cast<TskSkinStdButtonObject*>(object);
        const auto* animate = dynamic_cast<TskSkinAnimateObject*>(object);
        const bool systemMenu = (button && button->Command == cmSysMenu) || (animate && animate->Command == cmSysMenu);
        if (!systemMenu || !object->Enabled)
            continue;
        const TRect r = object->ScreenObjectRect();
        PopupSystemMenuAtRect({r.Left, r.Top, r.Right, r.Bottom});
        return;
    }
}

void TskSkinFormMenus::PopupObjectMenu(const TskObjectMenuPopup& popup)
{
    const TRect& a = popup.anchor;
    ShowCascade(popup.item, {a.Left, a.Top, a.Right, a.Bottom}, popup.upward);
}

// ---- the keys ---------------------------------------------------------------------------------------

void TskSkinFormMenus::CloseMenusOnMessage(UINT) { m_keyboard.CloseMenusOnMessage(); }

void TskSkinFormMenus::MenuClosed()
{
    // The engine's notice and the form's message can both report one close.
    if (!m_keyboard.MenuOpen() && !m_keyboard.MainMenuMode())
        return;
    m_keyboard.SkinMenuClose();
}

bool TskSkinFormMenus::EngineVisible() const { return m_engine->Visible(); }
int TskSkinFormMenus::OpenLevelCount() const { return m_engine->LevelCount(); }

bool TskSkinFormMenus::TopLevelItemHasSubItems() const
{
    TskSkinPopupWindow* top = m_engine->TopLevel();
    if (!top || top->SelectedIndex() < 0 || top->SelectedIndex() >= top->ItemCount())
        return false;
    TMenuItem* item = top->Item(top->SelectedIndex())->MenuItem();
    return item && item->Count() > 0;
}

void TskSkinFormMenus::EngineProcessKey(int key)
{
    TskSkinPopupWindow* top = m_engine->TopLevel();
    if (!top)
        return;
    m_routingKey = true;
    m_closedWhileRouting = false;
    top->ProcessKey(static_cast<WORD>(key));
    m_routingKey = false;
    // Esc closing the last level is the keyboard's to handle (in main-menu mode the mode goes on);
    // a command chosen by Enter closes the menus.
    if (std::exchange(m_closedWhileRouting, false) && key != kMenuKeyEscape)
        MenuClosed();
}

void TskSkinFormMenus::EngineCloseAll() { m_engine->CloseAll(); }

void TskSkinFormMenus::ReleasePushedObject()
{
    if (!m_skinForm)
        return;
    if (ReleaseDownFrameItem())
        return;
    for (int i = 0; i < m_skinForm->ObjectCount(); ++i) {
        if (auto* button = dynamic_cast<TskSkinButtonObject*>(m_skinForm->Object(i)); button && button->MenuItem && button->Down()) {
            button->SetDown(false);
            return;
        }
        if (auto* animation = dynamic_cast<TskSkinAnimateObject*>(m_skinForm->Object(i)); animation && animation->MenuShown) {
            animation->MenuClosed();
            return;
        }
    }
}

void TskSkinFormMenus::HookMessages() { m_filter.emplace(TMessageEvent(this, &TskSkinFormMenus::ApplicationMessage)); }

void TskSkinFormMenus::NotifyMenuOpened()
{
    if (m_skinForm && m_skinForm->OnSkinMenuOpen)
        m_skinForm->OnSkinMenuOpen(m_skinForm);
}

void TskSkinFormMenus::NotifyMenuClosed()
{
    if (m_skinForm && m_skinForm->OnSkinMenuClose)
        m_skinForm->OnSkinMenuClose(m_skinForm);
}

void TskSkinFormMenus::NotifyMainMenuEntered()
{
    if (m_skinForm)
        m_skinForm->DoMainMenuEnter();
}

void TskSkinFormMenus::NotifyMainMenuExited()
{
    if (m_skinForm && m_skinForm->OnMainMenuExit)
        m_skinForm->OnMainMenuExit(m_skinForm);
}

void TskSkinFormMenus::HideMenuGlow()
{
    if (m_skinForm)
        m_skinForm->HideGlowLayer(TskGlowLayer::MenuObjects);
}

void TskSkinFormMenus::ApplicationMessage(MSG& message, bool& handled)
{
    TskMenuMessage kind = TskMenuMessage::Other;
    if (message.message == WM_KEYDOWN)
        kind = TskMenuMessage::KeyDown;
    else if (message.message == WM_MOUSEWHEEL)
        kind = TskMenuMessage::MouseWheel;
    if (m_keyboard.ApplicationMessage(kind, static_cast<int>(message.wParam))) {
        message.message = WM_NULL;
        handled = true;
    }
}
