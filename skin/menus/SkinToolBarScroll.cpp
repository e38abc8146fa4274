// Scrolling the tool bar's children sideways: two 12-pixel scroll buttons in the bar's non-client
// area that appear while the children do not fit, step the children by a click, repeat on a timer
// while held (or while merely hot with HotScroll), and are drawn from the "resizebutton" entry.
#include "skin/menus/SkinToolBar.h"

#include "skin/controls/SkinButtonShared.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int kButtonWidth = 12;

}  // namespace

void TskSkinToolBar::SetScrollOffset(int value)
{
    if (value >= 0)
        m_scrollOffset = value;
}

void TskSkinToolBar::SetScrollTimerInterval(int value)
{
    if (value > 0)
        m_scrollTimerInterval = value;
}

void TskSkinToolBar::LoadSkinEntry()
{
    TskSkinPanel::LoadSkinEntry();
    const int index = SkinEntryIndexOf(SkinData(), L"resizebutton");
    m_scrollButtonEntry = dynamic_cast<TskDataSkinButtonControl*>(SkinEntryAt(SkinData(), index));
}

void TskSkinToolBar::AdjustClientRect(RECT& rect)
{
    TskSkinPanel::AdjustClientRect(rect);
    if (!((m_canScroll && m_scrollButtons[kLeft].visible) || m_scrollButtons[kRight].visible))
        return;
    // The children are laid out over their whole extent, moved left by the scroll position.
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientRect().bottom;
    rect = {-m_scrollPos, 0, -m_scrollPos + std::max(m_scrollMax, clientWidth), clientHeight};
    if (!Skinned() || Designing()) {
        rect.top = 1;
        rect.bottom -= 1;
    } else if (!(BorderStyle() == bvNone && ResizeKind() == skrBoth)) {
        rect.top = NewClRect().Top;
        rect.bottom = NewClRect().Bottom;
    }
}

void TskSkinToolBar::DrawSkinImage(TBitmap* bitmap)
{
    if (m_scrollButtons[kLeft].visible && ResizeKind() == skrWidth) {
        // Only the middle section: the children run past both ends.
        CreateHSkinImageMiddle(LTPoint().X, RectWidth(SkinRect()) - RTPoint().X, bitmap, Picture(), SkinRect(),
                               bitmap->Width(), bitmap->Height(), StretchEffect());
        return;
    }
    TskSkinPanel::DrawSkinImage(bitmap);
}

void TskSkinToolBar::ScrollChildren(int dx)
{
    ScrollBy(dx, 0);
    Repaint();
}

void TskSkinToolBar::ShowScrollButtons(bool visible)
{
    if (m_scrollButtons[kLeft].visible == visible)
        return;
    m_scrollButtons[kLeft].visible = m_scrollButtons[kRight].visible = visible;
    // The non-client area is measured again; the window itself stays.
    HandleNeeded();
    ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TskSkinToolBar::ScrollLayout()
{
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (child->Visible())
            extent = std::max(extent, child->Left() + child->Width());
    }
    int clientWidth = ClientWidth();
    if (extent != 0 && extent + m_scrollPos > clientWidth) {
        ShowScrollButtons(true);
        // Measured again with the buttons shown: they take room, and the last child must be able
        // to come fully into view.
        clientWidth = ClientWidth();
        const int end = m_scrollPos + extent - 1;
        if (m_scrollPos > 0 && extent < clientWidth && m_growBy > 0) {
            // The bar grew while scrolled: the children come back right by what it grew.
            m_growBy = std::min(m_growBy, m_scrollPos);
            m_scrollMax = end;
            m_scrollPos -= m_growBy;
            m_layoutWidth = clientWidth;
            ScrollChildren(m_growBy);
        } else if (m_growBy == 0 && end < m_scrollMax && m_scrollPos > 0 && extent < clientWidth) {
            // The children became shorter while scrolled: the last one ends at the right edge.
            m_scrollMax = end;
            m_scrollPos = extent + m_scrollPos - clientWidth;
            m_layoutWidth = clientWidth;
            m_growBy = 0;
            ScrollChildren(clientWidth - extent);
        } else {
            m_scrollMax = end;
            m_layoutWidth = clientWidth;
            m_growBy = 0;
        }
        m_layoutPos = m_scrollPos;
        return;
    }
    if (extent != 0) {
        if (m_scrollPos > 0)
            ScrollChildren(m_scrollPos);
        m_growBy = m_scrollMax = m_scrollPos = m_layoutWidth = m_layoutPos = 0;
    }
    ShowScrollButtons(false);
}

void TskSkinToolBar::Step(bool right)
{
    const int step = m_scrollOffset != 0 ? m_scrollOffset : ClientWidth();
    if (right)
        m_scrollPos = std::min(m_scrollPos + step, m_scrollMax - m_layoutWidth + 1);
    else
        m_scrollPos = std::max(m_scrollPos - step, 0);
    if (m_scrollPos == m_layoutPos) {
        StopScrollTimer();
        return;
    }
    // The children move by what the position changed since they were last placed, and are placed
    // there now, so that each step moves them once.
    ScrollChildren(m_layoutPos - m_scrollPos);
    m_layoutPos = m_scrollPos;
}

void TskSkinToolBar::StartScrollTimer()
{
    StopScrollTimer();
    m_timerRunning = ::SetTimer(Handle(), kScrollTimerId, static_cast<UINT>(m_scrollTimerInterval), nullptr) != 0;
}

void TskSkinToolBar::StopScrollTimer()
{
    if (m_timerRunning && HandleAllocated())
        ::KillTimer(Handle(), kScrollTimerId);
    m_timerRunning = false;
    m_scrollDir = 0;
}

void TskSkinToolBar::RepaintFrame()
{
    if (HandleAllocated())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

int TskSkinToolBar::HitCode(LPARAM screenPoint)
{
    const POINT point = ScreenToClient({GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)});
    if (point.x < 0 && m_scrollButtons[kLeft].visible)
        return kLeftScrollHit;
    if (point.x > ClientWidth() && m_scrollButtons[kRight].visible)
        return kRightScrollHit;
    return HTNOWHERE;
}

void TskSkinToolBar::NcCalcSize(TMessage& message)
{
    LoadSkinEntry();
    if (m_scrollButtons[kLeft].visible && message.WParam) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
        params->rgrc[0].left += kButtonWidth;
        params->rgrc[0].right -= kButtonWidth;
    }
    message.Result = 0;
}

bool TskSkinToolBar::HandleScrollMessage(TMessage& message)
{
    if (!m_canScroll) {
        if (message.Msg == WM_NCCALCSIZE) {
            message.Result = 0;  // the whole window is client area
            return true;
        }
        return false;
    }
    TScrollButton& left = m_scrollButtons[kLeft];
    TScrollButton& right = m_scrollButtons[kRight];
    switch (message.Msg) {
    case WM_NCCALCSIZE: NcCalcSize(message); return true;
    case WM_NCPAINT:
        if (!left.visible)
            return false;
        NcPaint();
        return true;
    case WM_PRINT:
        // A picture of the bar (PaintTo, WM_PRINT) shows the buttons as the screen does.
        TskSkinPanel::Dispatch(message);
        if ((message.LParam & PRF_NONCLIENT) && left.visible)
            PaintScrollButtons(reinterpret_cast<HDC>(message.WParam));
        return true;
    case WM_SIZE:
        TskSkinPanel::Dispatch(message);
        if (left.visible) {
            left.rect = {0, 0, kButtonWidth, Height()};
            right.rect = {Width() - kButtonWidth, 0, Width(), Height()};
            RepaintFrame();
        }
        return true;
    case WM_NCHITTEST:
        if (Designing())
            return false;
        if (const int code = HitCode(message.LParam); code != HTNOWHERE) {
            message.Result = code;
            return true;
        }
        return false;
    case WM_SETCURSOR:
        if (LOWORD(message.LParam) == kLeftScrollHit || LOWORD(message.LParam) == kRightScrollHit)
            message.LParam = MAKELPARAM(HTCLIENT, HIWORD(message.LParam));
        return false;
    case WM_NCMOUSEMOVE: {
        int direction = 0;
        if (message.WParam == kLeftScrollHit && !left.hot) {
            left.hot = true;
            right.hot = false;
            direction = 1;
        } else if (message.WParam == kRightScrollHit && !right.hot) {
            right.hot = true;
            left.hot = false;
            direction = 2;
        }
        if (direction) {
            RepaintFrame();
            if (m_hotScroll) {
                StartScrollTimer();
                m_scrollDir = direction;
            }
        }
        return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (message.WParam == kLeftScrollHit || message.WParam == kRightScrollHit) {
            const bool toRight = message.WParam == kRightScrollHit;
            (toRight ? right : left).pressed = true;
            RepaintFrame();
            StartScrollTimer();
            m_scrollDir = toRight ? 2 : 1;
            return true;
        }
        return false;
    case WM_NCLBUTTONUP:
        if (message.WParam == kLeftScrollHit || message.WParam == kRightScrollHit) {
            const bool toRight = message.WParam == kRightScrollHit;
            (toRight ? right : left).pressed = false;
            RepaintFrame();
            StopScrollTimer();
            Step(toRight);
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
    case CM_MOUSELEAVE: {
        if (message.Msg == CM_MOUSELEAVE) {
            TskSkinPanel::Dispatch(message);
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (::WindowFromPoint(cursor) == Handle())
                return true;
        }
        TScrollButton* hot = left.hot && left.visible ? &left : right.hot && right.visible ? &right : nullptr;
        if (hot) {
            StopScrollTimer();
            hot->hot = false;
            RepaintFrame();
        }
        if (message.Msg == WM_MOUSEMOVE)
            return false;
        return true;
    }
    case WM_TIMER:
        TskSkinPanel::Dispatch(message);
        if (m_scrollDir == 1)
            Step(false);
        else if (m_scrollDir == 2)
            Step(true);
        return true;
    }
    return false;
}

void TskSkinToolBar::DrawScrollButton(TBitmap* bitmap, const TScrollButton& button, int arrow) const
{
    const int height = bitmap->Height();
    TCanvas* canvas = bitmap->Canvas();
    const bool lit = (button.pressed && button.hot) || (button.hot && m_hotScroll);
    TColor arrowColour = clBtnText;
    if (const TskDataSkinButtonControl* e = m_scrollButtonEntry) {
        TRect r = e->skinrect;
        arrowColour = static_cast<TColor>(e->fontcolor);
        if (lit && !IsNullRect(e->downskinrect)) {
            r = e->downskinrect;
            arrowColour = static_cast<TColor>(e->downfontcolor);
        } else if (button.hot && !IsNullRect(e->activeskinrect)) {
            r = e->activeskinrect;
            arrowColour = static_cast<TColor>(e->activefontcolor);
        }
        const int dx = kButtonWidth - RectWidth(e->skinrect);
        const int dy = height - RectHeight(e->skinrect);
        const TRect cl{e->clientrect.Left, e->clientrect.Top, e->clientrect.Right + dx, e->clientrect.Bottom + dy};
        CreateSkinImage(e->lefttoppoint, e->righttoppoint, e->leftbottompoint, e->rightbottompoint, e->clientrect,
                        e->lefttoppoint, {e->righttoppoint.X + dx, e->righttoppoint.Y},
                        {e->leftbottompoint.X, e->leftbottompoint.Y + dy},
                        {e->rightbottompoint.X + dx, e->rightbottompoint.Y + dy}, cl, bitmap,
                        SkinPictureAt(SkinData(), e->pictureindex), r, kButtonWidth, height, true, e->leftstretch,
                        e->topstretch, e->rightstretch, e->bottomstretch, e->stretcheffect, e->stretchtype);
    } else {
        RECT r{0, 0, kButtonWidth, height};
        if (lit)
            FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonDownFill);
        else if (button.hot)
            FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonHotFill);
        else
            FrameAndFillButton(canvas, r, clBtnShadow, clBtnFace);
    }
    DrawArrowImage(canvas, {0, 0, kButtonWidth, height}, arrowColour, arrow);
}

void TskSkinToolBar::NcPaint()
{
    const TWindowDC dc(Handle(), TWindowDC::waWholeWindow);
    if (dc)
        PaintScrollButtons(dc.Get());
}

void TskSkinToolBar::PaintScrollButtons(HDC dc)
{
    for (int side : {kLeft, kRight}) {
        const TScrollButton& button = m_scrollButtons[side];
        if (!button.visible)
            continue;
        TBitmap picture;
        picture.SetSize(kButtonWidth, Height());
        DrawScrollButton(&picture, button, side == kLeft ? 1 : 2);
        const int x = side == kLeft ? 0 : Width() - kButtonWidth;
        ::BitBlt(dc, x, 0, kButtonWidth, Height(), picture.Canvas()->Handle(), 0, 0, SRCCOPY);
    }
}
