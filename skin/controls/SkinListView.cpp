#include "skin/controls/SkinListView.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/Messages.h"

#include <utility>

namespace {

// Below this size the view leaves its bars as they are.
constexpr int kSmallestMirroredSize = 6;

}  // namespace

TskSkinCustomListView::TskSkinCustomListView(TComponent* owner) : TskSkinView(owner, L"listview")
{
    PublishProperties<TskSkinCustomListView, TskSkinView>([](TPublisher<TskSkinCustomListView>&) {});
    Font()->Assign(m_link.DefaultFont());
}

TskSkinCustomListView::~TskSkinCustomListView()
{
    ReleaseHeader();
}

void TskSkinCustomListView::Loaded()
{
    {
        TskSkinViewLink::TBarUpdate update(m_link);
        TCustomListView::Loaded();
    }
    ApplySkin();
}

void TskSkinCustomListView::ApplySkin()
{
    m_link.ApplyEntryLook<TskDataSkinListView>();
    UpdateScrollBars();
    m_link.RealignBars();
    if (ViewStyle() == vsReport && m_header)
        InvalidateHeader(true);
}

void TskSkinCustomListView::Change(TListItem* item, TItemChange change)
{
    TCustomListView::Change(item, change);
    if (!m_link.BarUpdating())
        UpdateScrollBars();
}

void TskSkinCustomListView::WndProc(TMessage& message)
{
    if (message.Msg == WM_PARENTNOTIFY && LOWORD(message.WParam) == WM_CREATE)
        HeaderCreated(reinterpret_cast<HWND>(message.LParam));
    TCustomListView::WndProc(message);
    switch (message.Msg) {
    case WM_SIZE:
        if (!m_link.BarUpdating() && Items()->Count() > 0) {
            UpdateScrollBars();
            if (ViewStyle() == vsReport && m_header)
                InvalidateHeader(false);
        }
        break;
    case WM_PAINT:
        if (!m_link.BarUpdating())
            UpdateScrollBars();
        break;
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
        UpdateScrollBars();
        break;
    }
}

void TskSkinCustomListView::Dispatch(TMessage& message)
{
    if (message.Msg == WM_SKIN_PAINT_HEADER) {
        if (m_header)
            PaintHeader(reinterpret_cast<HDC>(message.WParam));
        return;
    }
    TskSkinView::Dispatch(message);
}

int TskSkinCustomListView::ItemHeight() const
{
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    if (!Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds)))
        return 0;
    return bounds.bottom - bounds.top;
}

void TskSkinCustomListView::UpdateScrollBars()
{
    if (!HandleAllocated() || m_barScrolling || Width() < kSmallestMirroredSize || Height() < kSmallestMirroredSize)
        return;
    if (m_link.BarUpdating())
        return;
    switch (ViewStyle()) {
    case vsIcon:
    case vsSmallIcon: UpdateIconStyleBars(); break;
    case vsList: UpdateListStyleBars(); break;
    case vsReport: UpdateReportStyleBars(); break;
    }
}

void TskSkinCustomListView::UpdateIconStyleBars()
{
    bool changed = false;
    const int itemHeight = ItemHeight();
    if (TskSkinScrollBar* bar = VScrollBar()) {
        const TskBarMirror mirror = IconStyleBar(m_link.NativeScroll(SB_VERT), Height(), itemHeight, Visible());
        changed |= m_link.Mirror(bar, mirror);
        if (mirror.Visible)
            m_oldVPosition = mirror.Position;
    }
    if (TskSkinScrollBar* bar = HScrollBar()) {
        const TskBarMirror mirror = IconStyleBar(m_link.NativeScroll(SB_HORZ), Width(), itemHeight, Visible());
        changed |= m_link.Mirror(bar, mirror);
        if (mirror.Visible)
            m_oldHPosition = mirror.Position;
    }
    m_link.FinishMirror(changed);
}

void TskSkinCustomListView::UpdateListStyleBars()
{
    bool changed = m_link.HideBar(VScrollBar());
    if (TskSkinScrollBar* bar = HScrollBar()) {
        int itemWidth = 1;
        if (Items()->Count() > 0) {
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            if (Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds)))
                itemWidth = bounds.right - bounds.left;
        }
        const int perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
        const TskBarMirror mirror = ListStyleHorizontalBar(m_link.NativeScroll(SB_HORZ), Width(), itemWidth,
                                                           Items()->Count(), perPage, Visible());
        changed |= m_link.Mirror(bar, mirror);
        if (mirror.Visible)
            m_oldHPosition = mirror.Position;
    }
    m_link.FinishMirror(changed);
}

void TskSkinCustomListView::UpdateReportStyleBars()
{
    bool changed = false;
    if (TskSkinScrollBar* bar = VScrollBar()) {
        const int perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
        const TskBarMirror mirror = ReportVerticalBar(m_link.NativeScroll(SB_VERT), perPage, Visible());
        changed |= m_link.Mirror(bar, mirror);
        if (mirror.Visible)
            m_oldVPosition = mirror.Position;
    }
    if (TskSkinScrollBar* bar = HScrollBar()) {
        const TskBarMirror mirror = PixelHorizontalBar(m_link.NativeScroll(SB_HORZ), Width(), Visible());
        changed |= m_link.Mirror(bar, mirror);
        if (mirror.Visible)
            m_oldHPosition = mirror.Position;
    }
    m_link.FinishMirror(changed);
}

void TskSkinCustomListView::VScrollBarChange(TObject*)
{
    const bool wasScrolling = std::exchange(m_barScrolling, true);
    const int position = VScrollBar()->Position();
    const bool iconStyle = ViewStyle() == vsIcon || ViewStyle() == vsSmallIcon;
    Scroll(0, ListVerticalScrollPixels(position - m_oldVPosition, iconStyle, iconStyle ? 0 : ItemHeight()));
    m_oldVPosition = position;
    m_barScrolling = wasScrolling;
}

void TskSkinCustomListView::HScrollBarChange(TObject*)
{
    const bool wasScrolling = std::exchange(m_barScrolling, true);
    const int position = HScrollBar()->Position();
    if (ViewStyle() == vsList) {
        // The list style scrolls by whole columns, which only the line messages give.
        for (int i = position; i < m_oldHPosition; ++i)
            Send(WM_HSCROLL, SB_LINELEFT, 0);
        for (int i = m_oldHPosition; i < position; ++i)
            Send(WM_HSCROLL, SB_LINERIGHT, 0);
    } else {
        Scroll(position - m_oldHPosition, 0);
    }
    m_oldHPosition = position;
    m_barScrolling = wasScrolling;
}
