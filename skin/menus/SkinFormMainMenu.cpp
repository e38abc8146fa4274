// The keyboard's main-menu mode of the skinned form: it drives the main-menu bar linked to the form
// when there is one, else the main-menu item objects drawn in the form's frame.
#include "skin/menus/SkinFormMenus.h"

#include "skin/form/SkinForm.h"
#include "skin/form/SkinMainMenuBarLink.h"
#include "skin/form/SkinMainMenuItem.h"
#include "skin/menus/MenuKeyCharacter.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MenuItem.h"

namespace {

bool Reachable(const TskSkinMainMenuItem* item) { return item->Enabled && item->Fits(); }
bool HasSubItems(const TskSkinMainMenuItem* item) { return item->MenuItem && item->MenuItem->Count() > 0; }

}  // namespace

std::vector<TskSkinMainMenuItem*> TskSkinFormMenus::FrameItems() const
{
    std::vector<TskSkinMainMenuItem*> items;
    if (!m_skinForm)
        return items;
    for (int i = 0; i < m_skinForm->ObjectCount(); ++i)
        if (auto* item = dynamic_cast<TskSkinMainMenuItem*>(m_skinForm->Object(i)))
            items.push_back(item);
    return items;
}

bool TskSkinFormMenus::HasVisibleMainMenu() const
{
    if (!m_skinForm)
        return false;
    if (TskMainMenuBarLink* bar = m_skinForm->MainMenuBar())
        return bar->ShowsItems();
    for (TskSkinMainMenuItem* item : FrameItems())
        if (Reachable(item))
            return true;
    return false;
}

void TskSkinFormMenus::EnterMainMenu()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr) {
        bar->EnterMenuMode();
        return;
    }
    const std::vector<TskSkinMainMenuItem*> items = FrameItems();
    for (TskSkinMainMenuItem* item : items)
        if (item->Active) {
            item->MouseEnter();
            return;
        }
    if (!items.empty())
        items.front()->MouseEnter();
}

void TskSkinFormMenus::LeaveMainMenu()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr) {
        bar->LeaveMenuMode();
        return;
    }
    ReleaseDownFrameItem();
    for (TskSkinMainMenuItem* item : FrameItems())
        if (item->Active) {
            item->MouseLeave();
            return;
        }
}

bool TskSkinFormMenus::ReleaseDownFrameItem()
{
    for (TskSkinMainMenuItem* item : FrameItems())
        if (item->Down()) {
            item->Active = false;
            item->SetDown(false);
            return true;
        }
    return false;
}

void TskSkinFormMenus::ReleaseOpenMainItem()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr) {
        bar->ReleaseOpenItem();
        return;
    }
    for (TskSkinMainMenuItem* item : FrameItems())
        if (item->Down()) {
            item->SetDown(false);
            item->MouseEnter();  // up, and hot again
            return;
        }
}

bool TskSkinFormMenus::MainMenuAccel(int key)
{
    const wchar_t typed = MenuKeyCharacter(static_cast<WORD>(key));
    return typed && MainMenuCharAccel(typed);
}

bool TskSkinFormMenus::MainMenuCharAccel(wchar_t typed)
{
    if (!m_skinForm)
        return false;
    if (TskMainMenuBarLink* bar = m_skinForm->MainMenuBar())
        return bar->CheckAccelerator(typed);
    for (TskSkinMainMenuItem* item : FrameItems()) {
        if (!Reachable(item) || !item->MenuItem || !IsAccel(typed, item->MenuItem->Caption()))
            continue;
        item->MouseEnter();
        if (!m_keyboard.MenuOpen() || !HasSubItems(item))
            item->MouseDown(mbLeft, 0, 0);
        return true;
    }
    return false;
}

void TskSkinFormMenus::StepMainItem(int direction)
{
    std::vector<TskSkinMainMenuItem*> reachable;
    for (TskSkinMainMenuItem* item : FrameItems())
        if (Reachable(item))
            reachable.push_back(item);
    if (reachable.empty())
        return;
    const int count = static_cast<int>(reachable.size());
    int next = direction > 0 ? 0 : count - 1;
    for (int i = 0; i < count; ++i) {
        TskSkinMainMenuItem* item = reachable[static_cast<size_t>(i)];
        if (item->Active || item->Down()) {
            item->MouseLeave();
            next = (i + direction + count) % count;
            break;
        }
    }
    reachable[static_cast<size_t>(next)]->MouseEnter();
}

void TskSkinFormMenus::PriorMainItem()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr)
        bar->PriorItem();
    else
        StepMainItem(-1);
}

void TskSkinFormMenus::NextMainItem()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr)
        bar->NextItem();
    else
        StepMainItem(1);
}

bool TskSkinFormMenus::OpenSelectedMainItem()
{
    if (TskMainMenuBarLink* bar = m_skinForm ? m_skinForm->MainMenuBar() : nullptr)
        return bar->ExecuteActiveItem();
    for (TskSkinMainMenuItem* item : FrameItems()) {
        if ((item->Down() && !HasSubItems(item)) || (item->Active && !m_keyboard.MenuOpen())) {
            item->Active = false;
            item->MouseDown(mbLeft, 0, 0);
            return true;
        }
    }
    return false;
}
