#include "skin/controls/SkinTreeView.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Messages.h"

TskSkinCustomTreeView::TskSkinCustomTreeView(TComponent* owner) : TskSkinView(owner, L"treeview")
{
    PublishProperties<TskSkinCustomTreeView, TskSkinView>([](TPublisher<TskSkinCustomTreeView>&) {});
}

TskSkinCustomTreeView::~TskSkinCustomTreeView() = default;

void TskSkinCustomTreeView::Loaded()
{
    TCustomTreeView::Loaded();
    ApplySkin();
}

void TskSkinCustomTreeView::ApplySkin()
{
    if (Loading())
        return;
    m_link.ApplyEntryLook<TskDataSkinTreeView>();
    // The images are drawn on the view's background, not on their own.
    if (Images())
        Images()->SetBkColor(Color());
    if (StateImages())
        StateImages()->SetBkColor(Color());
    UpdateScrollBars();
    m_link.RealignBars();
}

void TskSkinCustomTreeView::Change(TTreeNode* node)
{
    TCustomTreeView::Change(node);
    UpdateScrollBars();
}

// The native control draws a selection without the focus on the button face but in the view's own
// text colour: a dark skin's light text would vanish there. The button face gets its own text colour.
LRESULT TskSkinCustomTreeView::CustomDrawItem(NMTVCUSTOMDRAW& draw)
{
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || ::GetFocus() == Handle())
        return CDRF_DODEFAULT;
    const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
    const auto state = static_cast<UINT>(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_SELECTED | TVIS_DROPHILITED));
    if ((state & TVIS_SELECTED) && !(state & TVIS_DROPHILITED) && !HideSelection()) {
        draw.clrTextBk = ::GetSysColor(COLOR_BTNFACE);
        draw.clrText = ::GetSysColor(COLOR_BTNTEXT);
    }
    return CDRF_DODEFAULT;
}

void TskSkinCustomTreeView::WndProc(TMessage& message)
{
    if (message.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(message.LParam)->code == NM_CUSTOMDRAW) {
        message.Result = CustomDrawItem(*reinterpret_cast<NMTVCUSTOMDRAW*>(message.LParam));
        return;
    }
    TCustomTreeView::WndProc(message);
    switch (message.Msg) {
    case WM_SIZE:
        if (!m_link.BarUpdating())
            UpdateScrollBars();
        break;
    case WM_PAINT:
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
        UpdateScrollBars();
        break;
    }
}

void TskSkinCustomTreeView::UpdateScrollBars()
{
    if (Loading() || m_link.BarUpdating() || !HandleAllocated())
        return;
    bool visibilityChanged = false;
    if (TskSkinScrollBar* bar = VScrollBar()) {
        const TskNativeScroll scroll = m_link.NativeScroll(SB_VERT);
        const int visibleCount = static_cast<int>(Send(TVM_GETVISIBLECOUNT));
        const int itemCount = static_cast<int>(Send(TVM_GETCOUNT));
        visibilityChanged |= m_link.Mirror(bar, TreeVerticalBar(scroll, visibleCount, itemCount, Visible()));
    }
    if (TskSkinScrollBar* bar = HScrollBar())
        visibilityChanged |= m_link.Mirror(bar, PixelHorizontalBar(m_link.NativeScroll(SB_HORZ), Width(), Visible()));
    m_link.FinishMirror(visibilityChanged);
}

void TskSkinCustomTreeView::VScrollBarChange(TObject*)
{
    const int position = VScrollBar()->Position();
    if (IsWindowsVistaOrLater()) {
        // The newer tree view takes the thumb position from the scroll information, not the message.
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(Handle(), SB_VERT, &info);
        info.fMask = SIF_POS;
        info.nPos = position;
        ::SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    }
    Send(WM_VSCROLL, ThumbPositionParam(SB_THUMBPOSITION, position), 0);
}

void TskSkinCustomTreeView::HScrollBarChange(TObject*)
{
    Send(WM_HSCROLL, ThumbPositionParam(SB_THUMBPOSITION, HScrollBar()->Position()), 0);
}
