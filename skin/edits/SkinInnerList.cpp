#include "skin/edits/SkinInnerList.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/edits/SkinListBox.h"
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/objects/Messages.h"

TskListBox::TskListBox(TComponent* owner) : TListBox(owner)
{
    SetBorderStyle(bsNone);
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
}

TskListBox::~TskListBox()
{
    // The window's last messages must not reach an owner that is going.
    m_ownerListBox = nullptr;
    DestroyHandle();
}

void TskListBox::CreateParams(TCreateParams& params)
{
    TListBox::CreateParams(params);
    params.Style &= ~static_cast<DWORD>(WS_BORDER);
    params.Style |= WS_TABSTOP;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    params.WindowClass.style = CS_DBLCLKS;
}

void TskListBox::CreateWnd()
{
    TListBox::CreateWnd();
    if (m_ownerListBox)
        m_ownerListBox->ListBoxCreateWnd();
}

void TskListBox::SetBounds(int left, int top, int width, int height)
{
    const int oldWidth = Width();
    TListBox::SetBounds(left, top, width, height);
    if (oldWidth != Width() && m_horizontalOffset > 0) {
        SetHorizontalOffset(m_horizontalOffset + oldWidth - Width());
        Invalidate();
    }
}

void TskListBox::WndProc(TMessage& message)
{
    if (m_ownerListBox) {
        bool handled = true;
        m_ownerListBox->ListBoxWndProc(message, handled);
        if (!handled)
            return;
    }
    TListBox::WndProc(message);
    FollowUp(message);
}

void TskListBox::FollowUp(TMessage& message)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    if (!owner)
        return;
    switch (message.Msg) {
    case WM_MOUSEWHEEL: {
        const bool awayFromUser = static_cast<short>(HIWORD(message.WParam)) > 0;
        if (owner->VScrollBar()) {
            Perform(WM_VSCROLL, awayFromUser ? SB_LINEUP : SB_LINEDOWN, 0);
            owner->UpdateScrollBars();
        } else if (TskSkinScrollBar* bar = owner->HScrollBar()) {
            bar->SetPosition(bar->Position() + (awayFromUser ? -bar->SmallChange() : bar->SmallChange()));
        }
        break;
    }
    case WM_LBUTTONDBLCLK:
        owner->ListBoxDblClick();
        break;
    case WM_ERASEBKGND:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
        // Native scrolling erases the background, so the skinned bars follow keys and mouse this way.
        owner->UpdateScrollBars();
        break;
    }
}

void TskListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        // The items are painted here, never by the system.
        SetControlState(ControlState() | csCustomPaint);
        try {
            TListBox::Dispatch(message);
        } catch (...) {
            SetControlState(ControlState() - csCustomPaint);
            throw;
        }
        SetControlState(ControlState() - csCustomPaint);
        return;
    case WM_ERASEBKGND:
        if (Width() > 0 && Height() > 0) {
            TControlCanvas& canvas = static_cast<TControlCanvas&>(*Canvas());
            const TCanvasPaintBinding binding(canvas, reinterpret_cast<HDC>(message.WParam));
            PaintListBackground(&canvas, ClientRect());
        }
        message.Result = 1;
        return;
    case WM_NCCALCSIZE:
        // The whole window is client area: the system's bars keep their state but take no room.
        message.Result = 0;
        return;
    case CN_DRAWITEM:
        CNDrawItem(message);
        return;
    case CM_ENTER:
        if (m_ownerListBox)
            m_ownerListBox->ListBoxEnter();
        break;
    case CM_EXIT:
        if (m_ownerListBox)
            m_ownerListBox->ListBoxExit();
        break;
    }
    TListBox::Dispatch(message);
}

void TskListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_ownerListBox)
        m_ownerListBox->ListBoxMouseDown(button, shift, x, y);
    TListBox::MouseDown(button, shift, x, y);
}

void TskListBox::MouseMove(TShiftState shift, int x, int y)
{
    if (m_ownerListBox)
        m_ownerListBox->ListBoxMouseMove(shift, x, y);
    TListBox::MouseMove(shift, x, y);
}

void TskListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_ownerListBox)
        m_ownerListBox->ListBoxMouseUp(button, shift, x, y);
    TListBox::MouseUp(button, shift, x, y);
}

void TskListBox::Click()
{
    if (m_ownerListBox)
        m_ownerListBox->ListBoxClick();
    TListBox::Click();
}

void TskListBox::KeyDown(WORD& key, TShiftState shift)
{
    if (m_ownerListBox) {
        m_ownerListBox->ListBoxKeyDown(key, shift);
        // With a horizontal bar the side arrows scroll sideways instead of moving the selection.
        if (TskSkinScrollBar* bar = m_ownerListBox->HScrollBar(); bar && (key == VK_LEFT || key == VK_RIGHT)) {
            bar->SetPosition(bar->Position() + (key == VK_LEFT ? -bar->SmallChange() : bar->SmallChange()));
            key = 0;
        }
    }
    TListBox::KeyDown(key, shift);
}

void TskListBox::KeyUp(WORD& key, TShiftState shift)
{
    // The owner publishes OnListBoxKeyUp; the key-up reaches it like the other keys.
    if (m_ownerListBox)
        m_ownerListBox->ListBoxKeyUp(key, shift);
    TListBox::KeyUp(key, shift);
}

void TskListBox::KeyPress(wchar_t& key)
{
    if (m_ownerListBox)
        m_ownerListBox->ListBoxKeyPress(key);
    TListBox::KeyPress(key);
}

UINT TskListBox::ItemDrawState(int index) const
{
    UINT state = 0;
    if (index == ItemIndex()) {
        state = ODS_SELECTED;
        if (Focused())
            state |= ODS_FOCUS;
        if (!m_ownerListBox || !m_ownerListBox->ShowFocus())
            state &= ~static_cast<UINT>(ODS_FOCUS);
    } else if (SelCount() > 0 && Selected(index)) {
        state = ODS_SELECTED;
    }
    // A multi-selection list's current item shows its own selection; it keeps the caret's focus.
    if (MultiSelect() && index == ItemIndex() && !Selected(index))
        state &= ~static_cast<UINT>(ODS_SELECTED);
    return state;
}

void TskListBox::CNDrawItem(TMessage& message)
{
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    UINT state = item.itemState;
    if (!m_ownerListBox || !m_ownerListBox->ShowFocus())
        state &= ~static_cast<UINT>(ODS_FOCUS);
    TControlCanvas& canvas = static_cast<TControlCanvas&>(*Canvas());
    {
        const TCanvasPaintBinding binding(canvas, item.hDC);
        DrawItemOn(&canvas, static_cast<int>(item.itemID), item.rcItem, state);
    }
    message.Result = TRUE;
}

void TskListBox::PaintWindow(HDC dc)
{
    if (Width() <= 0 || Height() <= 0)
        return;
    const int saved = ::SaveDC(dc);
    TControlCanvas& canvas = static_cast<TControlCanvas&>(*Canvas());
    {
        const TCanvasPaintBinding binding(canvas, dc);
        if (Columns() <= 0)
            PaintRows(&canvas);
        else
            PaintColumns(&canvas);
    }
    ::RestoreDC(dc, saved);
}

void TskListBox::PaintRows(TCanvas* canvas)
{
    const int itemHeight = ItemHeight();
    const int rows = itemHeight > 0 ? Height() / itemHeight : 0;
    const int count = Items()->Count();
    const int last = std::min(TopIndex() + rows, count - 1);
    int bottom = 0;
    for (int index = TopIndex(); index <= last; ++index) {
        const RECT rect = ItemRect(index);
        DrawItemOn(canvas, index, rect, ItemDrawState(index));
        bottom = rect.bottom;
    }
    if (bottom < Height())
        PaintListBackground(canvas, RECT{0, bottom, Width(), Height()});
}

void TskListBox::PaintColumns(TCanvas* canvas)
{
    const int itemHeight = ItemHeight();
    const int rows = itemHeight > 0 ? Height() / itemHeight : 0;
    const int last = std::min(TopIndex() + rows * Columns(), Items()->Count() - 1);
    for (int index = TopIndex(); index <= last; ++index)
        DrawItemOn(canvas, index, ItemRect(index), ItemDrawState(index));
}
