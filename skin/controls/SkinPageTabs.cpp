// The skinned page control's tabs: each tab drawn into a picture of its own in the orientation of a
// top tab and turned into place for side tabs, the strip behind the tabs drawn off-screen with the
// active tab drawn last so that a taller active tab reaches into the frame; hot tracking, the close
// buttons and closing a page with one.
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabPictures.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/SkinTextFont.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr TColor kHotFill = static_cast<TColor>(0x00D2BDB6);
constexpr TColor kPressedFill = static_cast<TColor>(0x00B59385);
constexpr TColor kNavy = static_cast<TColor>(0x00800000);

bool SideTab(TskTabSide side) { return side == tsdLeft || side == tsdRight; }

void FillWith(TCanvas* canvas, const RECT& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(r);
}

// The plain look of a tab, by state; the frame takes one pixel of the text rectangle on each side.
void DrawPlainTab(TCanvas* canvas, RECT& text, bool active, bool mouseIn, bool focused)
{
    const RECT whole = text;
    if (mouseIn && !active) {
        FillWith(canvas, whole, kHotFill);
        return;
    }
    if (!active) {
        FillWith(canvas, whole, clBtnFace);
        return;
    }
    FillWith(canvas, whole, kNavy);
    ::InflateRect(&text, -1, -1);
    FillWith(canvas, text, focused ? kPressedFill : kHotFill);
}

TPoint Moved(TPoint p, int dx, int dy) { return {p.X + dx, p.Y + dy}; }

}  // namespace

// ---- drawing ------------------------------------------------------------------------------------

void TskSkinPageControl::DrawTabs(TCanvas* canvas)
{
    if (PageCount() == 0)
        return;
    const int activeTab = TabIndex();
    if (!Skinned()) {
        for (int i = 0; i < PageCount(); ++i)
            if (const int tab = Pages(i)->TabIndex(); tab >= 0) {
                RECT r{};
                GetTabRect(tab, r);
                DrawTab(i, r, tab == activeTab, tab == m_hotTab, canvas);
            }
        return;
    }
    LoadSkinEntry();
    if (!Skinned())
        return;
    const TskTabSide side = TabSide();
    const TRect f = FrameAroundDisplay(ToSkinRect(DisplayRect()), m_skin.Frame());
    RECT place{};
    switch (side) {
    case tsdTop: place = {0, 0, Width(), f.Top}; break;
    case tsdBottom: place = {0, f.Bottom, Width(), Height()}; break;
    case tsdLeft: place = {0, 0, f.Left, Height()}; break;
    case tsdRight: place = {f.Right, 0, Width(), Height()}; break;
    }
    if (IsNullRect(m_skin.TabsBGRect))
        m_skin.TabsBGRect = OffsetRect(m_skin.ClientRect, m_skin.SkinRect.Left, m_skin.SkinRect.Top);

    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(std::max(0L, place.right - place.left), std::max(0L, place.bottom - place.top));
    if (!strip.Empty()) {
        if (m_tabsBGTransparent)
            DrawParentImageOffset(this, place, strip.Canvas());
        else
            TileOver(strip.Canvas(), {0, 0, strip.Width(), strip.Height()}, m_skin.Picture, m_skin.TabsBGRect);
        for (int i = 0; i < PageCount(); ++i) {
            const int tab = Pages(i)->TabIndex();
            if (tab < 0 || tab == activeTab)
                continue;
            RECT r{};
            GetTabRect(tab, r);
            ::OffsetRect(&r, -place.left, -place.top);
            DrawTab(i, r, false, tab == m_hotTab, strip.Canvas());
        }
        const HDC dc = canvas->Handle();
        const TSaveDC saved(dc);
        const RECT activeFrame = GetActiveTabFrameRect();
        if (!::IsRectEmpty(&activeFrame))
            ::ExcludeClipRect(dc, activeFrame.left, activeFrame.top, activeFrame.right, activeFrame.bottom);
        canvas->Draw(place.left, place.top, &strip);
    }
    if (activeTab < 0)
        return;
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabIndex() == activeTab) {
            RECT r{};
            GetTabRect(activeTab, r);
            const int grow = m_skin.ActiveGrow();
            if (side == tsdBottom)
                ::OffsetRect(&r, 0, -grow);
            else if (side == tsdRight)
                ::OffsetRect(&r, -grow, 0);
            DrawTab(i, r, true, activeTab == m_hotTab, canvas);
            return;
        }
}

void TskSkinPageControl::SelectTabFont(TCanvas* canvas, bool active, bool mouseIn, bool focused)
{
    if (!Skinned()) {
        canvas->SetFont(Font());
        canvas->Font()->SetCharset(SkinTextCharset(m_skinData, Font()->Charset()));
    } else {
        SelectSkinTextFont(canvas, m_skin, m_useSkinFont, Font(), m_skinData);
        int color = m_skin.fontcolor;
        if (mouseIn && !active)
            color = m_skin.MouseInFontColor;
        else if (focused)
            color = m_skin.FocusFontColor;
        else if (active)
            color = m_skin.ActiveFontColor;
        canvas->Font()->SetColor(static_cast<TColor>(color));
    }
    canvas->Brush()->SetStyle(bsClear);
}

void TskSkinPageControl::DrawSkinTabPicture(TBitmap* bitmap, const TRect& source, int length, bool active, bool focused)
{
    const TskTabSkin& s = m_skin;
    if (TabHeight() > 0) {
        const int q = RectHeight(s.TabRect) / 4;
        int grow = 0;
        if (active && s.ActiveGrow() > 0)
            grow = s.ActiveGrow();
        else if (focused && RectHeight(s.FocusTabRect) - RectHeight(s.TabRect) > 0)
            grow = RectHeight(s.FocusTabRect) - RectHeight(s.TabRect);
        bitmap->SetSize(bitmap->Width(), bitmap->Height() + grow);
        CreateStretchImage(bitmap, s.Picture, source,
                           {s.TabLeftOffset, q, RectWidth(source) - s.TabRightOffset, RectHeight(source) - q}, true);
    } else {
        CreateHSkinImage(s.TabLeftOffset, s.TabRightOffset, bitmap, s.Picture, source, length, RectHeight(source),
                         s.TabStretchEffect);
    }
    if (TabSide() == tsdBottom)
        FlipBitmapVert(bitmap);
}

void TskSkinPageControl::DrawTabContent(int pageIndex, TBitmap* bitmap, RECT& text, int imageOffset, bool active,
                                        bool mouseIn)
{
    TTabSheet* page = Pages(pageIndex);
    TCanvas* canvas = bitmap->Canvas();
    const int c = m_showCloseButtons ? m_closeButtonSize + 2 : 0;
    const int room = c + (m_showCloseButtons && Skinned() ? 3 : 0);
    const bool hasImage = m_userImages && page->ImageIndex() >= 0 && page->ImageIndex() < m_userImages->Count();
    if (OnDrawSkinTab) {
        OnDrawSkinTab(pageIndex, TRect{0, 0, bitmap->Width(), bitmap->Height()}, active, mouseIn, canvas);
    } else if (hasImage || m_tabExtededDraw) {
        if (m_tabExtededDraw) {
            RECT area = text;
            area.right -= c;
            DrawImageAndText(canvas, area, m_tabMargin, m_tabSpacing, m_tabLayout, page->Caption(), page->ImageIndex(),
                             m_userImages, false, page->Enabled(), false, clNone);
        } else {
            const String caption = page->Caption();
            const int textWidth = caption.empty() ? 0 : WideTextWidth(canvas, caption) + 2;
            const int imageWidth = m_userImages ? m_userImages->Width() : 0;
            const int imageHeight = m_userImages ? m_userImages->Height() : 0;
            const TskTabContentLayout layout =
                LayoutTabImageAndText(bitmap->Width() - c, bitmap->Height(), imageOffset, imageWidth, imageHeight,
                                      textWidth, WideTextHeight(canvas, caption));
            if (hasImage)
                m_userImages->Draw(canvas, layout.Image.X, layout.Image.Y, page->ImageIndex(), page->Enabled());
            RECT r = ToRECT(layout.Text);
            DrawWideText(canvas, caption, r, DT_CENTER | DT_NOPREFIX);
        }
    } else {
        text.right -= room;
        DrawWideText(canvas, page->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    text.right -= room;
}

void TskSkinPageControl::DrawTab(int pageIndex, RECT rect, bool active, bool mouseIn, TCanvas* canvas)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        return;
    const TskTabSide side = TabSide();
    const bool sideTab = SideTab(side);
    const int length = sideTab ? rect.bottom - rect.top : rect.right - rect.left;
    const int thickness = sideTab ? rect.right - rect.left : rect.bottom - rect.top;
    if (length <= 0 || thickness <= 0)
        return;
    TTabSheet* page = Pages(pageIndex);
    const bool focused = active && Focused();
    const bool hasImage = m_userImages && page->ImageIndex() >= 0 && page->ImageIndex() < m_userImages->Count();

    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(length, thickness);
    RECT text{0, 0, length, thickness};
    if (!Skinned()) {
        DrawPlainTab(bitmap.Canvas(), text, active, mouseIn, focused);
    } else {
        const TskTabSkin& s = m_skin;
        TRect source = s.TabRect;
        if (mouseIn && !active && !IsNullRect(s.MouseInTabRect))
            source = s.MouseInTabRect;
        else if (focused)
            source = s.FocusTabRect;
        else if (active)
            source = s.ActiveTabRect;
        DrawSkinTabPicture(&bitmap, source, length, active, focused);
        text = {0, 0, bitmap.Width(), bitmap.Height()};
    }
    SelectTabFont(bitmap.Canvas(), active, mouseIn, focused);

    const bool turnedHere = sideTab && m_textInHorizontal;
    if (turnedHere) {
        if (side == tsdLeft)
            RotateBitmapLeft(&bitmap);
        else
            RotateBitmapRight(&bitmap);
        text = {0, 0, bitmap.Width(), bitmap.Height()};
    }
    if (Skinned() && m_skin.ShowFocus && focused) {
        RECT frame = text;
        ::InflateRect(&frame, -m_skin.FocusOffsetX, -m_skin.FocusOffsetY);
        DrawSkinFocusRect(bitmap.Canvas(), frame);
    }
    int imageOffset = 0;
    if (Skinned() && m_skin.ActiveGrow() != 0 && !active) {
        const int offset = side == tsdTop || side == tsdLeft ? 2 : -2;
        text.top += offset;
        if (hasImage)
            imageOffset = offset;
    }
    DrawTabContent(pageIndex, &bitmap, text, imageOffset, active, mouseIn);
    if (m_showCloseButtons) {
        if (!mouseIn)
            if (auto* sheet = SkinPage(pageIndex))
                sheet->CloseButtonMouseIn = false;
        DrawCloseButton(bitmap.Canvas(), {text.right, text.top + imageOffset, bitmap.Width(), text.bottom}, pageIndex,
                        bitmap.Width(), bitmap.Height());
    }
    if (sideTab && !m_textInHorizontal) {
        if (side == tsdLeft)
            DrawBitmapRotatedLeft(&bitmap, canvas, rect.left, rect.top);
        else
            DrawBitmapRotatedRight(&bitmap, canvas, rect.left, rect.top);
    } else {
        canvas->Draw(rect.left, rect.top, &bitmap);
    }
}

void TskSkinPageControl::DrawCloseButton(TCanvas* canvas, RECT rect, int pageIndex, int bitmapWidth, int bitmapHeight)
{
    TskSkinCustomTabSheet* sheet = SkinPage(pageIndex);
    if (!sheet)
        return;
    const bool in = sheet->CloseButtonMouseIn, down = in && sheet->CloseButtonMouseDown;
    const int middle = rect.top + (rect.bottom - rect.top) / 2;
    RECT drawn{};
    if (!Skinned()) {
        const int size = 14;
        drawn = {rect.left, middle - size / 2, rect.left + size, middle - size / 2 + size};
        DrawCloseImage(canvas, drawn.left + 2, drawn.top + 2, in ? clWhite : clBlack);
    } else if (IsNullRect(m_skin.CloseButtonRect)) {
        // No close picture of its own: a small square of the skin's resize tool button.
        auto* button = dynamic_cast<TskDataSkinButtonControl*>(
            SkinEntryAt(m_skinData, SkinEntryIndexOf(m_skinData, L"resizetoolbutton")));
        TBitmap* picture = button ? SkinPictureAt(m_skinData, button->pictureindex) : nullptr;
        if (picture && !IsNullRect(button->skinrect)) {
            const int size = m_closeButtonSize;
            const TRect active = IsNullRect(button->activeskinrect) ? button->skinrect : button->activeskinrect;
            const TRect pressed = IsNullRect(button->downskinrect) ? active : button->downskinrect;
            const TRect source = down ? pressed : in ? active : button->skinrect;
            const int dw = size - RectWidth(button->skinrect), dh = size - RectHeight(button->skinrect);
            const TRect& cl = button->clientrect;
            TBitmap image;
            image.SetPixelFormat(pf24bit);
            CreateSkinImage(button->lefttoppoint, button->righttoppoint, button->leftbottompoint,
                            button->rightbottompoint, cl, button->lefttoppoint, Moved(button->righttoppoint, dw, 0),
                            Moved(button->leftbottompoint, 0, dh), Moved(button->rightbottompoint, dw, dh),
                            {cl.Left, cl.Top, cl.Right + dw, cl.Bottom + dh}, &image, picture, source, size, size, true,
                            button->leftstretch, button->topstretch, button->rightstretch, button->bottomstretch,
                            button->stretcheffect, static_cast<int>(button->stretchtype));
            const int color = down ? button->downfontcolor : in ? button->activefontcolor : button->fontcolor;
            DrawCloseImage(image.Canvas(), size / 2 - 5, size / 2 - 5, static_cast<TColor>(color));
            drawn = {rect.left, middle - size / 2, rect.left + size, middle - size / 2 + size};
            canvas->Draw(drawn.left, drawn.top, &image);
        }
    } else {
        const TRect source = down ? m_skin.CloseButtonDownRect : in ? m_skin.CloseButtonActiveRect : m_skin.CloseButtonRect;
        const int w = RectWidth(source), h = RectHeight(source);
        drawn = {rect.left, middle - h / 2, rect.left + w, middle - h / 2 + h};
        if (m_skin.ButtonTransparent) {
            TBitmap image;
            image.SetSize(w, h);
            CopyPictureRect(image.Canvas(), {0, 0, w, h}, m_skin.Picture, source);
            image.SetTransparentColor(static_cast<TColor>(m_skin.ButtonTransparentColor));
            image.SetTransparent(true);
            canvas->Draw(drawn.left, drawn.top, &image);
        } else {
            CopyPictureRect(canvas, ToSkinRect(drawn), m_skin.Picture, source);
        }
    }
    const TskTabSide side = TabSide();
    const TskTabSide turn = SideTab(side) && !m_textInHorizontal ? side : tsdTop;
    sheet->CloseButtonRect = ToRECT(TurnCloseButtonRect(ToSkinRect(drawn), turn, bitmapWidth, bitmapHeight));
}

// ---- mouse --------------------------------------------------------------------------------------

void TskSkinPageControl::ClearCloseButton(int pageIndex)
{
    if (auto* sheet = SkinPage(pageIndex)) {
        sheet->CloseButtonMouseIn = false;
        sheet->CloseButtonMouseDown = false;
    }
}

void TskSkinPageControl::TrackMouse(int x, int y)
{
    m_oldHotTab = m_hotTab;
    m_oldHotPage = m_hotPage;
    m_hotTab = -1;
    m_hotPage = -1;
    const POINT point{x, y};
    for (int i = 0; i < PageCount() && m_hotTab < 0; ++i)
        if (const int tab = Pages(i)->TabIndex(); tab >= 0) {
            RECT r{};
            GetTabRect(tab, r);
            if (::PtInRect(&r, point)) {
                m_hotTab = tab;
                m_hotPage = i;
            }
        }
    const int activeTab = TabIndex();
    if (m_hotTab != m_oldHotTab) {
        if (m_oldHotTab != -1 && m_oldHotTab != activeTab && m_oldHotPage < PageCount()) {
            ClearCloseButton(m_oldHotPage);
            RedrawTabs();
        }
        if (m_hotTab != -1 && m_hotTab != activeTab)
            RedrawTabs();
    }
    if (!m_showCloseButtons || m_hotTab == -1)
        return;
    TskSkinCustomTabSheet* sheet = SkinPage(m_hotPage);
    if (!sheet)
        return;
    const RECT button = HotCloseButtonRect(false);
    if (::PtInRect(&button, point)) {
        if (!sheet->CloseButtonMouseIn) {
            sheet->CloseButtonMouseIn = true;
            RedrawTabs();
        }
    } else if (sheet->CloseButtonMouseIn) {
        sheet->CloseButtonMouseIn = false;
        sheet->CloseButtonMouseDown = false;
        RedrawTabs();
    }
}

RECT TskSkinPageControl::HotCloseButtonRect(bool lessCentreOffset)
{
    TskSkinCustomTabSheet* sheet = SkinPage(m_hotPage);
    if (!sheet || m_hotTab < 0)
        return {};
    RECT tab{};
    GetTabRect(m_hotTab, tab);
    RECT r = sheet->CloseButtonRect;
    ::OffsetRect(&r, tab.left - (lessCentreOffset ? GetCenterOffset() : 0), tab.top);
    return r;
}

void TskSkinPageControl::PressCloseButton(int x, int y, bool release)
{
    TskSkinCustomTabSheet* sheet = SkinPage(m_hotPage);
    if (!sheet)
        return;
    const RECT button = HotCloseButtonRect(m_tabsInCenter);
    if (!::PtInRect(&button, POINT{x, y})) {
        sheet->CloseButtonMouseIn = false;
        sheet->CloseButtonMouseDown = false;
        return;
    }
    const bool pressedHere = sheet->CloseButtonMouseDown;
    sheet->CloseButtonMouseIn = true;
    sheet->CloseButtonMouseDown = !release;
    RedrawTabs();
    // Only a click that began on this button closes, and only its own page (a vetoed tab change
    // leaves another page active).
    if (release && pressedHere && ActivePage() == sheet)
        CloseActivePage();
}

void TskSkinPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TPageControl::MouseDown(button, shift, x, y);
    if (Designing())
        return;
    if (button == mbLeft && !m_tabsInCenter)
        TrackMouse(x, y);
    if (m_hotTab != -1 && m_showCloseButtons && button == mbLeft)
        PressCloseButton(x, y, false);
}

void TskSkinPageControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TPageControl::MouseUp(button, shift, x, y);
    if (Designing())
        return;
    if (m_hotTab != -1 && m_showCloseButtons && button == mbLeft)
        PressCloseButton(x, y, true);
}

void TskSkinPageControl::MouseMove(TShiftState shift, int x, int y)
{
    TPageControl::MouseMove(shift, x, y);
    if (!Designing())
        TrackMouse(x, y);
}

void TskSkinPageControl::CloseActivePage()
{
    TTabSheet* page = ActivePage();
    if (!page)
        return;
    bool canClose = true;
    if (OnClose)
        OnClose(page, canClose);
    if (!canClose) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (!HandleAllocated() || ::WindowFromPoint(cursor) != Handle()) {
            ClearCloseButton(page->PageIndex());
            RedrawTabs();
        }
        return;
    }
    page->SetTabVisible(false);
    // A page whose tab is gone no longer shows: the next page with a tab takes its place.
    if (ActivePage() == page) {
        TTabSheet* next = FindNextPage(page, true, true);
        SetActivePage(next != page ? next : nullptr);
    }
    if (m_freeOnClose)
        delete page;
    if (OnAfterClose)
        OnAfterClose(this);
}
