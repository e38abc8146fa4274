// The list box's layout and its skinned scroll bars: where the inner list and the bars lie, and the
// bars made, set and removed so that they mirror the inner list's own scroll state.
#include "skin/controls/SkinScrollBar.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinListBox.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr int kPlainBarSize = 19;
constexpr int kBothMarkerWidth = 19;

}  // namespace

int TskSkinCustomListBox::HeightForRows(int rows) const
{
    int height = Skinned() ? RectHeight(SkinRect()) - RectHeight(SkinClientRect()) + ItemHeight() * rows
                           : ItemHeight() * rows + 4 + (m_captionMode ? m_defaultCaptionHeight : 0);
    if (m_hScrollBar)
        height += m_hScrollBar->Height();
    return height;
}

void TskSkinCustomListBox::LayoutListArea()
{
    if (!m_listBox)
        return;
    const bool skinned = Skinned();
    int topMargin = 0;
    if (skinned) {
        const TRect& client = SkinClientRect();
        m_clientArea = TRect{client.Left, client.Top, client.Right + Width() - RectWidth(SkinRect()),
                             client.Bottom + Height() - RectHeight(SkinRect())};
    } else {
        topMargin = m_captionMode ? m_defaultCaptionHeight : 1;
    }
    const TRect& ca = m_clientArea;
    int h = 0;
    if (Columns() == 0 && m_hScrollBar && m_hScrollBar->Visible()) {
        if (skinned) {
            m_hScrollBar->SetBounds(ca.Left, ca.Bottom - m_hScrollBar->Height(), RectWidth(ca), m_hScrollBar->Height());
            h = m_hScrollBar->Height();
        } else {
            m_hScrollBar->SetBounds(1, Height() - 20, Width() - 2, kPlainBarSize);
            h = m_hScrollBar->Height() - 1;
        }
    }
    if (m_vScrollBar && m_vScrollBar->Visible()) {
        TskSkinScrollBar* bar = m_vScrollBar.get();
        if (!skinned && Columns() <= 0) {
            bar->SetBounds(Width() - 20, topMargin, kPlainBarSize, Height() - topMargin - h - 1);
            m_listArea = TRect{2, topMargin + 1, bar->Left(), Height() - h - 2};
        } else if (!skinned) {
            bar->SetBounds(1, Height() - 20, Width() - 2, kPlainBarSize);
            m_listArea = TRect{2, topMargin + 1, Width() - 2, bar->Top()};
        } else if (Columns() <= 0) {
            bar->SetBounds(ca.Right - bar->Width(), ca.Top, bar->Width(), RectHeight(ca) - h);
            m_listArea = TRect{ca.Left, ca.Top, ca.Right - bar->Width(), ca.Bottom - h};
        } else {
            bar->SetBounds(ca.Left, ca.Bottom - bar->Height(), RectWidth(ca), bar->Height());
            m_listArea = TRect{ca.Left, ca.Top, ca.Right, ca.Bottom - bar->Height()};
        }
    } else if (!skinned) {
        m_listArea = TRect{2, topMargin + 1, Width() - 2, Height() - h - 2};
    } else {
        m_listArea = TRect{ca.Left, ca.Top, ca.Right, ca.Bottom - h};
    }
    m_listBox->SetBounds(m_listArea.Left, m_listArea.Top, std::max(0, RectWidth(m_listArea)),
                         std::max(0, RectHeight(m_listArea)));
}

int TskSkinCustomListBox::AvailableTextWidth() const
{
    int width = Skinned() ? m_listBox->Width() + RectWidth(m_skin.ItemTextRect) - RectWidth(m_skin.ItemRect)
                          : m_listBox->Width() - 4;
    if (m_images)
        width -= m_images->Width() + 4;
    return width;
}

void TskSkinCustomListBox::UpdateScrollBars()
{
    if (!m_listBox || !m_listBox->HandleAllocated())
        return;
    if (Columns() < 1)
        UpdateHorizontalBar();
    if (UpdateVerticalBar())
        return;
    if (m_vScrollBar && m_vScrollBar->Visible())
        RemoveVScrollBar();
}

void TskSkinCustomListBox::UpdateHorizontalBar()
{
    if (m_horizontalExtent && !m_updatingSkin) {
        TCanvas* canvas = m_listBox->Canvas();
        if (Skinned() && UseSkinFont()) {
            canvas->Font()->SetName(m_skin.FontName);
            canvas->Font()->SetStyle(m_skin.FontStyle);
            canvas->Font()->SetHeight(m_skin.FontHeight);
        } else {
            canvas->Font()->Assign(m_listBox->Font());
        }
        int widest = 0;
        for (int i = 0; i < Items()->Count(); ++i)
            widest = std::max(widest, ItemTextWidth(i, canvas));
        const int available = AvailableTextWidth();
        if (available < widest) {
            if (!m_hScrollBar)
                CreateHScrollBar();
            m_hScrollBar->SetRange(0, widest, m_hScrollBar->Position(), available);
            const int step = canvas->TextWidth(L"0");
            m_hScrollBar->SetSmallChange(step);
            m_hScrollBar->SetLargeChange(step);
            return;
        }
    }
    if (m_hScrollBar && m_hScrollBar->Visible())
        RemoveHScrollBar();
}

bool TskSkinCustomListBox::UpdateVerticalBar()
{
    const HWND list = m_listBox->Handle();
    const int count = Items()->Count();
    const int itemHeight = std::max(1, m_listBox->ItemHeight());
    const int rows = m_listBox->Height() / itemHeight;
    int min = 0, max = 0;
    if (Columns() < 1) {
        if (m_rowCount >= 1 && count == m_rowCount)
            return false;
        ::GetScrollRange(list, SB_VERT, &min, &max);
        const int position = ::GetScrollPos(list, SB_VERT);
        if (min < max && position <= max && rows < count) {
            if (!m_vScrollBar)
                CreateVScrollBar();
            m_vScrollBar->SetRange(min, max, position, rows);
            m_vScrollBar->SetLargeChange(rows);
            return true;
        }
        return false;
    }
    ::GetScrollRange(list, SB_HORZ, &min, &max);
    const int position = ::GetScrollPos(list, SB_HORZ);
    if (min < max && position <= max && Columns() <= max && rows * Columns() < count) {
        if (!m_vScrollBar)
            CreateVScrollBar();
        m_vScrollBar->SetRange(min, max, position, Columns());
        return true;
    }
    return false;
}

void TskSkinCustomListBox::CreateVScrollBar()
{
    m_vScrollBar = std::make_unique<TskSkinScrollBar>(this);
    TskSkinScrollBar* bar = m_vScrollBar.get();
    bar->SetKind(Columns() <= 0 ? sbVertical : sbHorizontal);
    bar->SetBounds(0, 0, 20, 100);
    bar->SetRange(0, bar->Max(), 0, 0);
    bar->OnChange = TNotifyEvent(this, &TskSkinCustomListBox::VScrollBarChange);
    bar->SetSkinDataName(!Skinned() ? String() : Columns() <= 0 ? m_skin.VScrollBarName : m_skin.HScrollBarName);
    bar->SetSkinData(SkinData());
    bar->SetParent(this);
    if (m_hScrollBar) {
        if (!Skinned()) {
            m_hScrollBar->SetSkinDataName(String());
            m_hScrollBar->SetBothMarkerWidth(kBothMarkerWidth);
        } else {
            m_hScrollBar->SetBothSkinDataName(m_skin.BothScrollBarName);
            m_hScrollBar->SetSkinDataName(m_skin.BothScrollBarName);
        }
        m_hScrollBar->SetBoth(true);
    }
    bar->SetVisible(true);
    LayoutListArea();
    Repaint();
}

void TskSkinCustomListBox::CreateHScrollBar()
{
    m_hScrollBar = std::make_unique<TskSkinScrollBar>(this);
    TskSkinScrollBar* bar = m_hScrollBar.get();
    bar->SetKind(sbHorizontal);
    bar->SetBounds(0, 0, 100, 20);
    bar->SetRange(0, bar->Max(), 0, 0);
    bar->OnChange = TNotifyEvent(this, &TskSkinCustomListBox::HScrollBarChange);
    if (!Skinned()) {
        bar->SetSkinDataName(String());
        if (m_vScrollBar) {
            bar->SetBoth(true);
            bar->SetBothMarkerWidth(kBothMarkerWidth);
        }
    } else if (m_vScrollBar) {
        bar->SetBothSkinDataName(m_skin.BothScrollBarName);
        bar->SetSkinDataName(m_skin.BothScrollBarName);
        bar->SetBoth(true);
    } else {
        bar->SetSkinDataName(m_skin.HScrollBarName);
    }
    bar->SetSkinData(SkinData());
    bar->SetParent(this);
    bar->SetVisible(true);
    LayoutListArea();
    Repaint();
}

void TskSkinCustomListBox::RemoveVScrollBar()
{
    m_vScrollBar->SetVisible(false);
    m_vScrollBar.reset();
    LayoutListArea();
}

void TskSkinCustomListBox::RemoveHScrollBar()
{
    m_listBox->SetHorizontalOffset(0);
    m_hScrollBar->SetVisible(false);
    m_hScrollBar.reset();
    LayoutListArea();
    m_listBox->Invalidate();
}

void TskSkinCustomListBox::VScrollBarChange(TObject*)
{
    ::SendMessageW(m_listBox->Handle(), Columns() <= 0 ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(SB_THUMBPOSITION, m_vScrollBar->Position()), 0);
}

void TskSkinCustomListBox::HScrollBarChange(TObject*)
{
    m_listBox->SetHorizontalOffset(m_hScrollBar->Position());
    m_listBox->Invalidate();
}

void TskSkinCustomListBox::ApplyBarSkins()
{
    if (m_vScrollBar) {
        m_vScrollBar->SetSkinDataName(!Skinned() ? String() : Columns() < 1 ? m_skin.VScrollBarName : m_skin.HScrollBarName);
        m_vScrollBar->SetSkinData(SkinData());
        m_vScrollBar->ApplySkin();
    }
    if (m_hScrollBar) {
        if (!Skinned()) {
            m_hScrollBar->SetSkinDataName(String());
            if (m_vScrollBar)
                m_hScrollBar->SetBothMarkerWidth(kBothMarkerWidth);
        } else {
            m_hScrollBar->SetSkinDataName(m_vScrollBar ? m_skin.BothScrollBarName : m_skin.HScrollBarName);
        }
        m_hScrollBar->SetSkinData(SkinData());
        m_hScrollBar->ApplySkin();
    }
}
