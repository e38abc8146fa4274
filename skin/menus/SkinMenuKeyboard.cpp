#include "skin/menus/SkinMenuKeyboard.h"

void TskMenuKeyboard::Hook()
{
    // Installed at most once, so that the chain never holds the form twice.
    if (m_hooked)
        return;
    m_hooked = true;
    m_host.HookMessages();
}

void TskMenuKeyboard::Unhook()
{
    if (!m_hooked)
        return;
    m_hooked = false;
    m_host.UnhookMessages();
}

void TskMenuKeyboard::SkinMenuOpen()
{
    if (!m_mainMenuMode)
        Hook();
    if (!m_menuOpen) {
        m_menuOpen = true;
        m_host.NotifyMenuOpened();
    }
}

void TskMenuKeyboard::SkinMenuClose()
{
    m_host.HideMenuGlow();
    m_menuOpen = false;
    m_host.ReleasePushedObject();
    Unhook();
    m_host.NotifyMenuClosed();
    if (m_mainMenuMode) {
        m_mainMenuMode = false;
        m_host.LeaveMainMenu();
        m_host.NotifyMainMenuExited();
    }
}

void TskMenuKeyboard::MainMenuModeMenuClose()
{
    m_menuOpen = false;
    m_host.ReleaseOpenMainItem();
    m_host.NotifyMenuClosed();
}

void TskMenuKeyboard::EnterMainMenuMode()
{
    // Without a main menu to see, the mode would swallow every key until Esc with nothing to show.
    if (!m_host.HasVisibleMainMenu())
        return;
    m_host.EnterMainMenu();
    m_mainMenuMode = true;
    Hook();
    m_host.NotifyMainMenuEntered();
}

void TskMenuKeyboard::EndMainMenuMode()
{
    m_mainMenuMode = false;
    if (m_host.EngineVisible())
        m_host.EngineCloseAll();
    m_host.LeaveMainMenu();
    Unhook();
    m_host.NotifyMainMenuExited();
}

void TskMenuKeyboard::KeyMenu()
{
    if (m_mainMenuMode) {
        EndMainMenuMode();
        return;
    }
    if (m_host.EngineVisible())
        m_host.EngineCloseAll();
    if (m_menuOpen)
        SkinMenuClose();
    EnterMainMenuMode();
}

void TskMenuKeyboard::MenuKeyDown(int key)
{
    if (m_mainMenuMode && m_host.MainMenuAccel(key))
        return;
    if (key == kMenuKeyEscape && m_mainMenuMode && !m_menuOpen) {
        EndMainMenuMode();
        return;
    }
    if (key == kMenuKeyLeft && m_mainMenuMode && m_host.OpenLevelCount() <= 1) {
        m_host.PriorMainItem();
        return;
    }
    if (key == kMenuKeyRight && m_mainMenuMode &&
        (m_host.OpenLevelCount() == 0 || !m_host.TopLevelItemHasSubItems())) {
        m_host.NextMainItem();
        return;
    }
    if (key == kMenuKeyEnter || key == kMenuKeyDown) {
        if (!m_host.OpenSelectedMainItem() && m_host.EngineVisible())
            m_host.EngineProcessKey(key);
        return;
    }
    if (m_host.EngineVisible())
        m_host.EngineProcessKey(key);
    if (key == kMenuKeyEscape && m_host.OpenLevelCount() == 0) {
        if (m_mainMenuMode)
            MainMenuModeMenuClose();
        else if (m_menuOpen)
            SkinMenuClose();
    }
}

bool TskMenuKeyboard::ApplicationMessage(TskMenuMessage message, int key)
{
    switch (message) {
    case TskMenuMessage::KeyDown: MenuKeyDown(key); return true;
    case TskMenuMessage::MouseWheel: return true;
    case TskMenuMessage::Other: break;
    }
    return false;
}

bool TskMenuKeyboard::CloseMenusOnMessage()
{
    if (!m_mainMenuMode || m_menuOpen) {
        if (m_host.EngineVisible()) {
            m_host.EngineCloseAll();
            return true;
        }
        if (m_menuOpen) {
            SkinMenuClose();
            return true;
        }
        return false;
    }
    EndMainMenuMode();
    return true;
}
