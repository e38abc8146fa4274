// A popup level's input: the polled pointer, the mouse button, the keys the skinned form hands
// on, scrolling, and the items' morph and frame animation.
#include "skin/menus/SkinPopupWindow.h"

#include "skin/files/SkinObjectDescriptions.h"
#include "skin/menus/MenuKeyCharacter.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinMenuItem.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

void TskSkinPopupWindow::TrackTimer(TObject*)
{
    const POINT screen = m_engine->CursorPos();
    POINT client = screen;
    if (HandleAllocated())
        ::ScreenToClient(Handle(), &client);
    if (client.x == m_lastCursor.x && client.y == m_lastCursor.y)
        return;
    m_lastCursor = client;
    if (HandleAllocated() && m_engine->WindowAtPoint(screen) == Handle()) {
        TrackMouse(client.x, client.y);
    } else if (m_scrollMode && m_scrollState != 0) {
        StopScroll();
    }
}

void TskSkinPopupWindow::TrackMouse(int x, int y)
{
    const TPoint point{x, y};
    if (m_scrollMode) {
        const TRect upper{m_itemsRect.Left, m_itemsRect.Top, m_itemsRect.Right, m_itemsRect.Top + kMenuScrollMarkerHeight};
        const TRect lower{m_itemsRect.Left, m_itemsRect.Bottom - kMenuScrollMarkerHeight, m_itemsRect.Right,
                          m_itemsRect.Bottom};
        if (PointInRect(upper, point) && m_scrollState == 0 && CanScroll(true)) {
            m_scrollState = 1;
            RedrawMarkers();
            StartScroll();
        } else if (PointInRect(lower, point) && m_scrollState == 0 && CanScroll(false)) {
            m_scrollState = 2;
            RedrawMarkers();
            StartScroll();
        } else if (!PointInRect(upper, point) && !PointInRect(lower, point) && m_scrollState != 0) {
            StopScroll();
        }
    }
    int hit = m_selectedIndex;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Item(i);
        if (item->Visible && PointInRect(item->ItemRect, point) && point.Y < item->ItemRect.Bottom) {
            hit = i;
            break;
        }
    }
    if (hit == m_selectedIndex) {
        if (hit >= 0) {
            TskSkinMenuItem* item = Item(hit);
            if (item->Preselected) {
                item->Preselected = false;
                if (item->HasSubItems())
                    item->MouseEnter(false);  // arms the sub-menu timer
            }
        }
        return;
    }
    const int old = m_selectedIndex;
    m_selectedIndex = hit;
    if (old >= 0 && Item(old)->IsSelectable())
        Item(old)->MouseLeave();
    if (Item(hit)->IsSelectable())
        Item(hit)->MouseEnter(false);
}

void TskSkinPopupWindow::MouseUp(TMouseButton button, TShiftState, int x, int y)
{
    TrackMouse(x, y);
    if (button != mbLeft || m_selectedIndex < 0)
        return;
    TskSkinMenuItem* selected = Item(m_selectedIndex);
    bool overItem = false;
    for (const auto& item : m_items)
        overItem = overItem || (item->Visible && PointInRect(item->ItemRect, {x, y}) && y < item->ItemRect.Bottom);
    if (overItem && !selected->IsSeparator())
        selected->MouseUp(x, y);  // may close the whole cascade: nothing of the level after this
}

void TskSkinPopupWindow::Select(int index, bool byKey)
{
    const int old = m_selectedIndex;
    if (index == old || index < 0)
        return;
    m_selectedIndex = index;
    Item(index)->MouseEnter(byKey);
    if (old >= 0)
        Item(old)->MouseLeave();
}

void TskSkinPopupWindow::ProcessKey(WORD key)
{
    if (!Visible())
        return;
    const wchar_t typed = MenuKeyCharacter(key);
    for (int i = 0; typed && i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Item(i);
        if (!IsAccel(typed, item->MenuItem()->Caption()))
            continue;
        const int old = m_selectedIndex;
        item->MouseEnter(false);
        m_selectedIndex = i;
        if (old >= 0 && old != i)
            Item(old)->MouseLeave();
        item->MouseUp(0, 0);
        return;
    }
    const int levelIndex = m_engine->IndexOfLevel(this);
    switch (key) {
    case VK_RETURN:
        if (m_selectedIndex >= 0)
            Item(m_selectedIndex)->MouseUp(0, 0);
        return;
    case VK_ESCAPE:
    case VK_LEFT:
        if (m_engine->LevelCount() >= 2) {
            TskSkinPopupWindow* below = m_engine->Level(m_engine->LevelCount() - 2);
            if (below->m_selectedIndex >= 0) {
                TskSkinMenuItem* parent = below->Item(below->m_selectedIndex);
                parent->Down = false;
                parent->ReDraw();
            }
            m_engine->CloseLevels(m_engine->LevelCount() - 1);
        } else if (key == VK_ESCAPE && levelIndex == 0) {
            m_engine->CloseLevels(0);
        }
        return;
    case VK_UP:
    case VK_DOWN: {
        std::vector<bool> selectable;
        selectable.reserve(m_items.size());
        for (const auto& item : m_items)
            selectable.push_back(item->IsSelectable());
        const int next = NextSelectableItem(selectable, m_selectedIndex, key == VK_DOWN);
        if (next < 0 || next == m_selectedIndex)
            return;
        if (m_scrollMode && m_scrollState == 0) {
            // The selection stays in view: the level scrolls until it shows the new item.
            while (next < m_firstVisibleIndex)
                ScrollUp(false);
            while (m_visibleCount > 0 && next >= m_firstVisibleIndex + m_visibleCount && CanScroll(false))
                ScrollDown(false);
        }
        Select(next, true);
        return;
    }
    case VK_RIGHT:
        if (m_selectedIndex >= 0 && Item(m_selectedIndex)->HasSubItems())
            Item(m_selectedIndex)->MouseUp(0, 0);
        return;
    default:
        return;
    }
}

void TskSkinPopupWindow::CloseSubLevels()
{
    const int index = m_engine->IndexOfLevel(this);
    if (index + 1 < m_engine->LevelCount())
        m_engine->CloseLevels(index + 1);
    for (const auto& item : m_items) {
        if (!item->Down)
            continue;
        item->Down = false;
        if (item->EnableAnimation() && !m_itemSkinEntry->inactiveanimation) {
            item->FrameIndex = 0;
            DrawItemNow(item.get());
        } else {
            item->ReDraw();
        }
    }
}

// --- Scrolling -------------------------------------------------------------------------------------

bool TskSkinPopupWindow::CanScroll(bool up) const
{
    if (up)
        return m_firstVisibleIndex > 0;
    return m_firstVisibleIndex + m_visibleCount - 1 < ItemCount() - 1;
}

void TskSkinPopupWindow::StartScroll()
{
    m_showTimer->SetEnabled(false);
    m_engine->CloseLevels(m_engine->IndexOfLevel(this) + 1);
    m_scrollTimer->SetEnabled(false);
    m_scrollTimer->SetEnabled(true);
}

void TskSkinPopupWindow::StopScroll()
{
    m_scrollState = 0;
    RedrawMarkers();
    m_scrollTimer->SetEnabled(false);
}

void TskSkinPopupWindow::ScrollTimerTick(TObject*)
{
    if (m_scrollState == 0)
        return;
    const bool up = m_scrollState == 1;
    if (!CanScroll(up)) {
        StopScroll();
        return;
    }
    if (up)
        ScrollUp(false);
    else
        ScrollDown(false);
}

void TskSkinPopupWindow::ScrollUp(bool wrap)
{
    if (m_firstVisibleIndex > 0) {
        --m_firstVisibleIndex;
    } else if (wrap) {
        std::vector<int> heights;
        for (const auto& item : m_items)
            heights.push_back(ItemHeight(*item));
        m_firstVisibleIndex = LevelScrollEndIndex(heights, m_itemsRect);
    }
    Relayout();
}

void TskSkinPopupWindow::ScrollDown(bool wrap)
{
    if (CanScroll(false))
        ++m_firstVisibleIndex;
    else if (wrap)
        m_firstVisibleIndex = 0;
    Relayout();
}

void TskSkinPopupWindow::Relayout()
{
    LayoutItems();
    // Painted when the loop comes back: a run of scroll steps costs one paint.
    if (HandleAllocated())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void TskSkinPopupWindow::RedrawMarkers()
{
    if (!HandleAllocated() || !Visible() || !m_scrollMode)
        return;
    const TWindowDC dc(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc.Get());
    DrawScrollMarkers(&canvas);
    canvas.SetHandle(nullptr);
}

// --- Animation -------------------------------------------------------------------------------------

void TskSkinPopupWindow::AnimateTimerTick(TObject*)
{
    if (!m_popupSkinEntry) {
        m_animationTimer->SetEnabled(false);
        return;
    }
    bool moved = false;
    for (const auto& item : m_items) {
        if (item->EnableMorphing()) {
            if (item->CanMorph()) {
                item->DoMorph();
                moved = true;
            }
        } else if (item->EnableAnimation()) {
            const int frames = item->SkinEntry()->framecount;
            if (item->Active && item->FrameIndex <= frames) {
                ++item->FrameIndex;
                DrawItemNow(item.get());
                moved = true;
            } else if (!item->Active && item->FrameIndex > 0) {
                --item->FrameIndex;
                DrawItemNow(item.get());
                moved = true;
            }
        }
    }
    if (!moved)
        m_animationTimer->SetEnabled(false);
}
