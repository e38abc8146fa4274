#include "skin/menus/SkinMenuItem.h"

#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

TskSkinMenuItem::TskSkinMenuItem(TskSkinPopupWindow* level, TskDataSkinMenuItem* skinEntry, TMenuItem* menuItem)
    : m_level(level), m_skinEntry(skinEntry), m_menuItem(menuItem)
{
    if (!m_skinEntry)
        return;
    m_skinRect = m_skinEntry->skinrect;
    m_activeSkinRect = m_skinEntry->activeskinrect;
    TskSkinData* data = m_level->SkinData();
    const int index = m_skinEntry->activepictureindex;
    if (data && index != -1 && index < data->ActivePictureCount())
        m_picture = data->ActivePicture(index);
    if (!m_picture) {
        m_skinRect = TRect{};
        m_activeSkinRect = TRect{};
    }
}

bool TskSkinMenuItem::IsSeparator() const
{
    return m_menuItem->IsLine();
}

bool TskSkinMenuItem::IsSelectable() const
{
    return m_menuItem->Enabled() && !IsSeparator();
}

bool TskSkinMenuItem::HasSubItems() const
{
    return m_menuItem->Count() > 0;
}

bool TskSkinMenuItem::CanMorph()
{
    if (!Visible && m_morphKf != 0) {
        Active = false;
        Down = false;
        m_morphKf = 0;
    }
    if (!Visible)
        return false;
    return (Active || Down) ? m_morphKf < 1 : m_morphKf > 0;
}

bool TskSkinMenuItem::EnableMorphing() const
{
    TskSkinData* data = m_level->SkinData();
    return m_skinEntry && m_skinEntry->morphing && data && data->EnableSkinEffects();
}

bool TskSkinMenuItem::EnableAnimation() const
{
    TskSkinData* data = m_level->SkinData();
    return m_skinEntry && !IsNullRect(m_skinEntry->animateskinrect) && m_skinEntry->framecount > 0 && data &&
           !data->Empty() && data->EnableSkinEffects();
}

void TskSkinMenuItem::SetMorphKf(double value)
{
    m_morphKf = std::clamp(value, 0.0, 1.0);
}

void TskSkinMenuItem::DoMorph()
{
    SetMorphKf(m_morphKf + ((Active || Down) ? 0.2 : -0.2));
    m_level->DrawItemNow(this);
}

void TskSkinMenuItem::ReDraw()
{
    TTimer* timer = m_level->AnimationTimer();
    if (EnableAnimation()) {
        timer->SetInterval(static_cast<unsigned>(std::max(1, m_skinEntry->animateinterval)));
        if (m_skinEntry->inactiveanimation || Active) {
            timer->SetEnabled(true);
        } else {
            FrameIndex = 0;
            m_level->DrawItemNow(this);
        }
    } else if (EnableMorphing()) {
        timer->SetInterval(20);
        timer->SetEnabled(true);
    } else {
        m_level->DrawItemNow(this);
    }
}

void TskSkinMenuItem::MouseEnter(bool byKey)
{
    Active = true;
    if (EnableAnimation())
        FrameIndex = 0;
    for (int i = 0; i < m_level->ItemCount(); ++i) {
        TskSkinMenuItem* other = m_level->Item(i);
        if (other != this && other->Down) {
            other->Down = false;
            other->ReDraw();
        }
    }
    TskSkinMenu* engine = m_level->Engine();
    if (Preselected && !byKey) {
        ReDraw();
    } else if (Down) {
        const int index = engine->IndexOfLevel(m_level);
        if (engine->LevelCount() - index >= 3)
            engine->Level(index + 1)->CloseSubLevels();
    } else {
        ReDraw();
        engine->HandleItem(m_level, this, false, byKey);
    }
    // The handler may have closed the levels above this one, never this one.
    if (m_level->LevelHint() != m_menuItem->Hint())
        m_level->SetHint(m_menuItem->Hint());
}

void TskSkinMenuItem::MouseLeave()
{
    Preselected = false;
    Active = false;
    if (EnableAnimation())
        FrameIndex = m_skinEntry->framecount + 1;
    if (!Down)
        ReDraw();
    TskSkinMenu* engine = m_level->Engine();
    if (engine->WaitingItem() == this)
        engine->StopSubMenuTimer();
}

void TskSkinMenuItem::MouseUp(int, int)
{
    Preselected = false;
    if (!Down && m_menuItem->Enabled())
        m_level->Engine()->HandleItem(m_level, this, true, false);
}

bool IsMenuCloseMessage(UINT msg)
{
    switch (msg) {
    case WM_MOVE: case WM_SIZE: case WM_ACTIVATE: case WM_KILLFOCUS: case WM_CANCELMODE: case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}
