// The skinned page control's window side: the system tab control's geometry bent to the skin's
// frame, the messages it paints and erases on, the frame and background, and the tab scroller.
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabPictures.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <commctrl.h>

// ---- geometry -----------------------------------------------------------------------------------

void TskSkinPageControl::SetItemSize(int width, int height)
{
    if (HandleAllocated())
        Send(TCM_SETITEMSIZE, 0, MAKELPARAM(width, height));
}

void TskSkinPageControl::GetTabRect(int tabIndex, RECT& rect)
{
    rect = TabRect(tabIndex);
    if (tabIndex == 0 && !MultiLine())
        rect.left += 1;
}

bool TskSkinPageControl::HasVisibleTabs() const
{
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabVisible())
            return true;
    return false;
}

int TskSkinPageControl::GetCenterOffset()
{
    int visible = 0;
    for (int i = 0; i < PageCount(); ++i)
        visible += Pages(i)->TabVisible() ? 1 : 0;
    return TabCentreOffset(Width(), TabWidth(), visible);
}

RECT TskSkinPageControl::GetActiveTabFrameRect()
{
    const int tab = HandleAllocated() ? TabIndex() : -1;
    if (!HasVisibleTabs() || !ActivePage() || tab < 0)
        return {};
    RECT r{};
    GetTabRect(tab, r);
    return ToRECT(ActiveTabFrameRect(ToSkinRect(r), TabSide(), m_skin.ActiveGrow()));
}

void TskSkinPageControl::WndProc(TMessage& message)
{
    const bool centred = m_tabsInCenter && !Designing();
    switch (message.Msg) {
    case TCM_ADJUSTRECT: {
        TPageControl::WndProc(message);
        if (message.WParam || !message.LParam)
            return;
        auto* r = reinterpret_cast<RECT*>(message.LParam);
        const TskTabFrame frame = m_skin.Frame();
        const RECT client = ClientRect();
        *r = ToRECT(AdjustDisplayRect(ToSkinRect(*r), TabSide(), Skinned() ? &frame : nullptr, client.right, client.bottom));
        return;
    }
    case TCM_GETITEMRECT:
        TPageControl::WndProc(message);
        if (Style() == tsTabs && message.Result && message.LParam) {
            auto* r = reinterpret_cast<RECT*>(message.LParam);
            *r = ToRECT(AdjustTabRect(ToSkinRect(*r), TabSide(), MultiLine(), centred ? GetCenterOffset() : 0));
        }
        return;
    case TCM_INSERTITEMW:
    case TCM_SETITEMW:
        // Every tab takes the room of one image of the internal list: the control draws the user's
        // image and the close button there.
        if (message.LParam) {
            TCITEMW item = *reinterpret_cast<const TCITEMW*>(message.LParam);
            item.mask |= TCIF_IMAGE;
            item.iImage = 0;
            const LPARAM original = message.LParam;
            message.LParam = reinterpret_cast<LPARAM>(&item);
            TPageControl::WndProc(message);
            message.LParam = original;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_NCHITTEST:
        if (centred) {
            // The system control lays the tabs out uncentred: it hears the point where it put them.
            const int offset = GetCenterOffset();
            message.LParam = MAKELPARAM(static_cast<short>(LOWORD(message.LParam)) - offset, HIWORD(message.LParam));
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TPageControl::WndProc(message);
        Invalidate();
        return;
    case WM_SIZE:
        LoadSkinEntry();
        TPageControl::WndProc(message);
        if (!MultiLine() && !Designing())
            UpdateScroller();
        return;
    case WM_HSCROLL:
        TPageControl::WndProc(message);
        Invalidate();
        return;
    case WM_ERASEBKGND:
        if (PageCount() > 0 && HasVisibleTabs()) {
            message.Result = 1;
            return;
        }
        LoadSkinEntry();
        if (Skinned()) {
            PaintSkinBackground(reinterpret_cast<HDC>(message.WParam));
            message.Result = 1;
            return;
        }
        break;
    case CM_MOUSELEAVE:
        TPageControl::WndProc(message);
        if (Designing())
            return;
        TrackMouse(-1, -1);
        if (m_oldHotTab != -1 && m_oldHotTab != TabIndex() && m_oldHotPage < PageCount()) {
            m_oldHotTab = -1;
            m_oldHotPage = -1;
            RedrawTabs();
        }
        return;
    case WM_SKINBKGND_CHANGED:
        if (m_tabsBGTransparent)
            Repaint();
        return;
    case WM_SKIN_PAINT_TO_DC:
        message.Result = kSkinPaintToDCDone;
        return;
    }
    TPageControl::WndProc(message);
}

void TskSkinPageControl::Dispatch(TMessage& message)
{
    if (message.Msg != WM_PAINT && message.Msg != WM_PRINTCLIENT) {
        TPageControl::Dispatch(message);
        return;
    }
    // Painted by us also without pages and children: the system control never draws a pixel.
    SetControlState(ControlState() | csCustomPaint);
    try {
        TPageControl::Dispatch(message);
    } catch (...) {
        SetControlState(ControlState() - csCustomPaint);
        throw;
    }
    SetControlState(ControlState() - csCustomPaint);
}

// ---- frame and background -----------------------------------------------------------------------

void TskSkinPageControl::PaintWindow(HDC dc)
{
    if (Width() <= 0 || Height() <= 0)
        return;
    LoadSkinEntry();
    const TCanvasPaintBinding binding(*m_canvas, dc);
    const TSaveDC saved(dc);
    if (Skinned())
        PaintSkinFrame(m_canvas.get());
    else
        PaintPlainFrame(m_canvas.get());
    DrawTabs(m_canvas.get());
}

void TskSkinPageControl::PaintPlainFrame(TCanvas* canvas)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(ClientRect());
    RECT r = DisplayRect();
    ::InflateRect(&r, 1, 1);
    canvas->Frame3D(r, clBtnShadow, clBtnShadow, 1);
}

void TskSkinPageControl::PaintSkinFrame(TCanvas* canvas)
{
    const TskTabSkin& s = m_skin;
    const TRect f = FrameAroundDisplay(ToSkinRect(DisplayRect()), s.Frame());
    const int dw = RectWidth(f) - RectWidth(s.SkinRect), dh = RectHeight(f) - RectHeight(s.SkinRect);
    const TRect newClient{s.ClientRect.Left, s.ClientRect.Top, s.ClientRect.Right + dw, s.ClientRect.Bottom + dh};
    TBitmap left, top, right, bottom;
    CreateSkinBorderImages(s.LTPoint, s.RTPoint, s.LBPoint, s.RBPoint, s.ClientRect, s.LTPoint,
                           {s.RTPoint.X + dw, s.RTPoint.Y}, {s.LBPoint.X, s.LBPoint.Y + dh},
                           {s.RBPoint.X + dw, s.RBPoint.Y + dh}, newClient, &left, &top, &right, &bottom, s.Picture,
                           s.SkinRect, RectWidth(f), RectHeight(f), s.LeftStretch, s.TopStretch, s.RightStretch,
                           s.BottomStretch);
    const HDC dc = canvas->Handle();
    const TSaveDC saved(dc);
    const RECT activeTab = GetActiveTabFrameRect();
    if (!::IsRectEmpty(&activeTab))
        ::ExcludeClipRect(dc, activeTab.left, activeTab.top, activeTab.right, activeTab.bottom);
    canvas->Draw(f.Left, f.Top, &top);
    canvas->Draw(f.Left, f.Top + top.Height(), &left);
    canvas->Draw(f.Right - right.Width(), f.Top + top.Height(), &right);
    canvas->Draw(f.Left, f.Bottom - bottom.Height(), &bottom);
}

void TskSkinPageControl::PaintSkinBackground(HDC dc)
{
    if (Width() <= 0 || Height() <= 0 || !Skinned())
        return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    const TskTabSkin& s = m_skin;
    TBitmap clientPart;
    TBitmap* source = SkinPictureAt(m_skinData, s.BGPictureIndex);
    if (s.BGPictureIndex == -1 || !source) {
        s.CopyClientPart(&clientPart);
        source = &clientPart;
    }
    DrawSkinBackgroundPicture(&canvas, source, {0, 0, Width(), Height()}, s.StretchEffect, s.StretchType,
                              {Width(), Height()});
    canvas.SetHandle(nullptr);
}

void TskSkinPageControl::RedrawTabs()
{
    // The tab strip is painted again at once, not at the next idle paint: hover must follow the mouse.
    if (!HandleAllocated())
        return;
    ::InvalidateRect(Handle(), nullptr, FALSE);
    ::UpdateWindow(Handle());
}

// ---- scroller -----------------------------------------------------------------------------------

std::vector<TRect> TskSkinPageControl::VisibleTabRects()
{
    std::vector<TRect> tabs;
    // Only the tabs the system control holds have places: while a new window is sized its tabs are
    // not in it yet.
    const int held = HandleAllocated() ? static_cast<int>(::SendMessageW(Handle(), TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < PageCount(); ++i)
        if (const int tab = Pages(i)->TabIndex(); tab >= 0 && tab < held) {
            RECT r{};
            GetTabRect(tab, r);
            tabs.push_back(ToSkinRect(r));
        }
    return tabs;
}

int TskSkinPageControl::GetCutTabCount() { return CutTabCount(VisibleTabRects(), Width()); }

int TskSkinPageControl::GetScrolledTabCount() { return ScrolledTabCount(VisibleTabRects()); }

void TskSkinPageControl::UpdateScroller()
{
    if (!HandleAllocated() || !TabScrollerMaker())
        return;  // without a skinned scroller the system control keeps its own arrows
    if (HWND arrows = ::FindWindowExW(Handle(), nullptr, L"msctls_updown32", nullptr))
        ::DestroyWindow(arrows);
    const int cut = GetCutTabCount();
    if (m_scroller && (cut == 0 || MultiLine()))
        m_scroller.reset();
    else if (cut > 0 && !m_scroller && !MultiLine()) {
        TskTabScrollerSetup setup;
        setup.PageControl = this;
        setup.SkinData = m_skinData;
        setup.SkinDataName = Skinned() ? m_skin.UpDown : String();
        setup.Width = 2 * m_defaultItemHeight;
        setup.Height = m_defaultItemHeight;
        setup.Max = cut;
        setup.Position = GetScrolledTabCount();
        setup.OnChange = [this] { ScrollerChange(); };
        m_scroller = TabScrollerMaker()(setup);
    }
    if (!m_scroller)
        return;
    m_scroller->SetMax(cut);
    TControl* control = m_scroller->Control();
    const int top = TabSide() == tsdTop ? 0 : Height() - control->Height();
    control->SetBounds(Width() - control->Width(), top, control->Width(), control->Height());
}

void TskSkinPageControl::ScrollerChange()
{
    m_scroller->SetMax(GetCutTabCount());
    const int target = m_scroller->Position();
    // Windows scrolls straight to the position; Wine's tab control moves one tab per message, so
    // the message is repeated while it brings the tabs nearer.
    for (int i = 0; i < PageCount(); ++i) {
        const int before = GetScrolledTabCount();
        Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, target), 0);
        const int after = GetScrolledTabCount();
        if (after == target || after == before)
            break;
    }
}

void TskSkinPageControl::SyncScroller()
{
    if (m_scroller)
        m_scroller->SetPosition(GetScrolledTabCount());
    Invalidate();
}

void TskSkinPageControl::Change()
{
    if (m_scroller)
        m_scroller->SetPosition(GetScrolledTabCount());
    TPageControl::Change();
    Invalidate();
    if (ActivePage())
        ActivePage()->Invalidate();
}
