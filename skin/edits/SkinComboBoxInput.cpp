// The combo box's input: the keys of the pick-only box, the keyboard search, the press that opens
// the list and the drag that picks in it, the wheel, and the closing on focus loss or cancel.
#include "skin/edits/SkinComboBox.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinPopupListBox.h"
#include "toolkit/objects/Messages.h"

namespace {

bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

void TskSkinCustomComboBox::SelectInList(int index)
{
    m_dropDownList->SetItemIndex(index);
}

void TskSkinCustomComboBox::StepSelection(int delta)
{
    const int count = Items()->Count();
    const int current = ItemIndex();
    int target = current + delta;
    if (delta < 0)
        target = std::max(target, 0);
    else
        target = std::min(target, count - 1);
    if (count == 0 || target == current || target < 0)
        return;
    // While the list is open the keys move its candidate only; Enter takes it.
    if (m_dropDownList->Visible())
        SelectInList(target);
    else
        SetItemIndex(target);
}

void TskSkinCustomComboBox::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCustomControl::KeyDown(key, shift);
    const bool alt = shift.Contains(ssAlt);
    const bool open = m_dropDownList->Visible();
    switch (key) {
    case VK_RETURN:
        CloseUp(true);
        break;
    case VK_ESCAPE:
        CloseUp(false);
        break;
    case VK_PRIOR:
        StepSelection(-(m_dropDownCount + 1));
        break;
    case VK_NEXT:
        StepSelection(m_dropDownCount - 1);
        break;
    case VK_UP:
    case VK_LEFT:
        if (alt) {
            if (open)
                CloseUp(false);
        } else if (ItemIndex() > 0) {
            StepSelection(-1);
        }
        break;
    case VK_DOWN:
    case VK_RIGHT:
        if (alt) {
            if (!open)
                DropDown();
        } else {
            StepSelection(1);
        }
        break;
    }
}

void TskSkinCustomComboBox::KeyPress(wchar_t& key)
{
    TskSkinCustomControl::KeyPress(key);
    if (key >= L' ')
        FindItemByKey(key);
}

void TskSkinCustomComboBox::FindItemByKey(wchar_t key)
{
    const String text = m_search.Type(key, m_tickSource(), m_autoComplete);
    const int found = FindItemPrefix(ItemTexts(), text, SearchStartFor(text, ItemIndex()));
    if (found < 0)
        return;
    if (m_dropDownList->Visible())
        SelectInList(found);
    else
        SetItemIndex(found);
}

void TskSkinCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseDown(button, shift, x, y);
    if (!m_edit && !Focused() && CanFocus())
        SetFocus();
    if (button != mbLeft)
        return;
    if (m_dropDownList->Visible()) {
        CloseUp(false);
        return;
    }
    if (m_buttonHot || Contains(m_buttonArea, x, y) || (!m_edit && Contains(m_itemArea, x, y)) || m_toolButtonStyle) {
        m_buttonPressed = true;
        Repaint();
        m_enteredList = false;
        m_dragging = true;
        DropDown();
    }
}

void TskSkinCustomComboBox::MouseMove(TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseMove(shift, x, y);
    if (m_dragging) {
        TrackDrag(x, y);
        return;
    }
    const bool hot = Contains(m_buttonArea, x, y);
    if (hot != m_buttonHot) {
        m_buttonHot = hot;
        Repaint();
    }
}

void TskSkinCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_dragging && m_enteredList) {
        ::ReleaseCapture();
        m_dragging = false;
        const POINT screen = ClientToScreen(POINT{x, y});
        CloseUp(::WindowFromPoint(screen) == m_dropDownList->ListBox()->Handle());
    } else {
        m_dragging = false;
    }
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    if (m_buttonPressed) {
        m_buttonPressed = false;
        Repaint();
    }
}

void TskSkinCustomComboBox::TrackDrag(int x, int y)
{
    TskListBox* list = m_dropDownList->ListBox();
    if (!m_dropDownList->Visible() || !list->HandleAllocated())
        return;
    const POINT inList = list->ScreenToClient(ClientToScreen(POINT{x, y}));
    if (inList.y >= 0 && inList.y <= list->Height()) {
        StopScrollTimer();
        ListMouseMove(list, {}, 1, inList.y);
        m_enteredList = true;
    } else if (m_dropDownList->VScrollBar() && m_enteredList) {
        StartScrollTimer(inList.y < 0 ? 1 : 2);
    }
}

void TskSkinCustomComboBox::StartScrollTimer(int mode)
{
    if (mode == m_scrollTimerMode)
        return;
    m_scrollTimerMode = mode;
    ::SetTimer(Handle(), kScrollTimer, kScrollPeriod, nullptr);
}

void TskSkinCustomComboBox::StopScrollTimer()
{
    if (m_scrollTimerMode != 0 && HandleAllocated())
        ::KillTimer(Handle(), kScrollTimer);
    m_scrollTimerMode = 0;
}

void TskSkinCustomComboBox::AutoScrollTimer()
{
    const int index = m_dropDownList->ItemIndex();
    if (m_scrollTimerMode == 1 && index >= 1)
        SelectInList(index - 1);
    else if (m_scrollTimerMode == 2 && index + 1 < Items()->Count())
        SelectInList(index + 1);
}

void TskSkinCustomComboBox::ListMouseMove(TObject*, TShiftState, int x, int y)
{
    const int index = m_dropDownList->ItemAtPos(POINT{x, y}, true);
    if (index >= 0 && index != m_dropDownList->ItemIndex())
        SelectInList(index);
}

void TskSkinCustomComboBox::ListWndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEACTIVATE:
        m_oldListWndProc(message);
        message.Result = MA_NOACTIVATE;
        return;
    case WM_LBUTTONDOWN:
        // The press is the combo box's: it tracks the drag and takes the item on the release.
        m_dragging = true;
        m_enteredList = true;
        ::SetCapture(Handle());
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return;
    }
    m_oldListWndProc(message);
}

void TskSkinCustomComboBox::WheelTurned(short delta)
{
    StepSelection(delta <= 0 ? 1 : -1);
}

// A cancel that hands the focus to the combo box or to a part of its own drop-down is no reason to
// close the list.
bool TskSkinCustomComboBox::KeepsListOpen(const TControl* focusTaker) const
{
    const TskPopupListBox* list = m_dropDownList.get();
    return focusTaker == this || focusTaker == list || focusTaker == list->ListBox() ||
           (focusTaker && (focusTaker == list->VScrollBar() || focusTaker == list->HScrollBar()));
}

void TskSkinCustomComboBox::CancelMode(TMessage& message)
{
    if (!KeepsListOpen(reinterpret_cast<const TControl*>(message.LParam)))
        CloseUp(false);
}

void TskSkinCustomComboBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TskSkinCustomControl::Dispatch(message);
        CalcRects();
        return;
    case WM_SETFOCUS:
        if (m_edit && m_edit->CanFocus()) {
            m_edit->SetFocus();
            if (ActiveSkin())
                SetEditFontColor(m_skin.ActiveFontColor);
            return;
        }
        TskSkinCustomControl::Dispatch(message);
        Repaint();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(message);
        if (!m_edit)
            CloseUp(false);
        Repaint();
        if (m_edit && ActiveSkin())
            SetEditFontColor(m_skin.FontColor);
        return;
    case WM_ERASEBKGND:
        if (InPaint()) {
            message.Result = 1;
            return;
        }
        PaintIntoEraseDC(message);
        if (m_edit && m_edit->HandleAllocated()) {
            // A picture of the control (a parent's translucent child asking) shows the edit's text too.
            const HDC dc = reinterpret_cast<HDC>(message.WParam);
            const int saved = ::SaveDC(dc);
            ::SetViewportOrgEx(dc, m_edit->Left(), m_edit->Top(), nullptr);
            ::IntersectClipRect(dc, 0, 0, m_edit->Width(), m_edit->Height());
            m_edit->Perform(WM_PAINT, message.WParam);
            ::RestoreDC(dc, saved);
        }
        return;
    case WM_TIMER:
        TskSkinCustomControl::Dispatch(message);
        if (message.WParam == kScrollTimer)
            AutoScrollTimer();
        return;
    case WM_MOUSEWHEEL:
        if (!m_edit)
            WheelTurned(static_cast<short>(HIWORD(message.WParam)));
        message.Result = 0;
        return;
    case CM_CANCELMODE:
        TskSkinCustomControl::Dispatch(message);
        CancelMode(message);
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_edit)
            SetEditFontColor(!Enabled() ? DisabledFontColor() : Skinned() ? m_skin.FontColor : DefaultFont()->Color());
        Repaint();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_edit && !m_editChanging)
            m_edit->SetText(Text());
        if (OnChange)
            OnChange(this);
        if (m_editChanging)
            Change();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TskSkinCustomControl::Dispatch(message);
        m_mouseIn = message.Msg == CM_MOUSEENTER;
        if (ActiveSkin() && m_edit && !(m_edit->HandleAllocated() && m_edit->Focused()))
            SetEditFontColor(m_mouseIn ? m_skin.ActiveFontColor : m_skin.FontColor);
        if (!m_mouseIn && m_buttonHot) {
            m_buttonHot = false;
            Repaint();
        }
        if ((Skinned() && !IsNullRect(m_skin.ActiveSkinRect)) || m_toolButtonStyle)
            Invalidate();
        return;
    }
    case CM_WANTSPECIALKEY:
        switch (message.WParam) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            message.Result = 1;
            return;
        case VK_RETURN:
        case VK_ESCAPE:
            // The open list's keys: they close it, not press the dialog's buttons.
            if (m_dropDownList->Visible()) {
                message.Result = 1;
                return;
            }
            break;
        }
        break;
    }
    TskSkinCustomControl::Dispatch(message);
}
