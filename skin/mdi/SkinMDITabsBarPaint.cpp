// The MDI tabs bar's picture: the background (what lies under the bar, or cells of the skin's
// background picture), the strip under the tabs, the tabs in order with the dragged one on top, and
// the mark where it would drop. Paint adds or removes the hidden-tabs button as the layout asks.
#include "skin/mdi/SkinMDITabsBar.h"

#include "skin/form/SkinObjectImages.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

void TskSkinMDITabsBar::Paint()
{
    TskSkinControl::Paint();
    if (m_hiddenCount > 0 && !m_tabs.empty())
        ShowHiddenTabsButton();
    else if (m_hiddenTabsButton)
        HideHiddenTabsButton();
}

void TskSkinMDITabsBar::DrawPlainImage(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, bitmap->Width(), bitmap->Height()});
    DrawTabsAndDrop(canvas);
}

void TskSkinMDITabsBar::DrawSkinImage(TBitmap* bitmap)
{
    DrawBackground(bitmap);
    DrawTabsAndDrop(bitmap->Canvas());
}

void TskSkinMDITabsBar::DrawBackground(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    const int width = bitmap->Width(), height = bitmap->Height();
    const int tabsHeight = TabHeight();
    if (MDITabsTransparent()) {
        DrawParentImage(this, canvas);
    } else {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect({0, 0, width, height});
        const int cell = RectWidth(m_skin.TabsBGRect);
        if (cell > 0 && m_skin.Picture)
            for (int i = 0; i <= width / cell; ++i)
                CopyPictureRect(canvas, {i * cell, 0, (i + 1) * cell, tabsHeight}, m_skin.Picture, m_skin.TabsBGRect);
    }
    if (m_tabKind != sktkTab || IsNullRect(m_skin.SkinRect) || m_stripHeight <= 0 || !m_skin.Picture)
        return;
    const TRect& r = m_skin.SkinRect;
    const int leftOffset = m_skin.LTPoint.X;
    const int rightOffset = RectWidth(r) - m_skin.RTPoint.X;
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    CreateHSkinImage(leftOffset, rightOffset, &strip, m_skin.Picture,
                     {r.Left + leftOffset, r.Top, r.Right - rightOffset, r.Top + m_stripHeight}, width, m_stripHeight,
                     false);
    canvas->Draw(0, height - m_stripHeight, &strip);
}

void TskSkinMDITabsBar::DrawTabsAndDrop(TCanvas* canvas)
{
    if (m_tabs.empty())
        return;
    CalcTabRects();
    const bool dragging = m_dragging && m_dragIndex >= 0 && m_dragIndex < TabCount();
    for (int i = 0; i < TabCount(); ++i)
        if (m_tabs[i]->Visible && !(dragging && i == m_dragIndex))
            m_tabs[i]->Draw(canvas);
    if (!dragging)
        return;
    m_tabs[m_dragIndex]->Draw(canvas);
    if (const int drop = GetDropIndex(); drop != -1)
        DrawDropMark(canvas, drop);
}

// Three inverted lines at the target's edge with an arrow head on each side, at half height.
void TskSkinMDITabsBar::DrawDropMark(TCanvas* canvas, int dropIndex)
{
    const TRect& target = m_tabs[dropIndex]->TabRect;
    const int x = m_dragDX <= 0 ? target.Left : target.Right;
    const int h = Height(), h2 = h / 2;
    canvas->Pen()->SetMode(pmNot);
    canvas->Brush()->SetStyle(bsClear);
    for (int dx = -1; dx <= 1; ++dx) {
        canvas->MoveTo(x + dx, 0);
        canvas->LineTo(x + dx, h);
    }
    canvas->Polyline({{x + 2, h2}, {x + 5, h2 - 3}, {x + 5, h2 + 3}, {x + 2, h2}});
    canvas->Polyline({{x - 2, h2}, {x - 5, h2 - 3}, {x - 5, h2 + 3}, {x - 2, h2}});
    canvas->Pen()->SetMode(pmCopy);
}

void TskSkinMDITabsBar::RedrawTab(TskMDITab* tab)
{
    if (tab && HandleAllocated() && Visible())
        tab->Draw(Canvas());
}
