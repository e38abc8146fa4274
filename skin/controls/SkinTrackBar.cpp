#include "skin/controls/SkinTrackBar.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Messages.h"

namespace {

constexpr TColor kDraggedFill = static_cast<TColor>(0x00B59385);
constexpr TColor kFocusedFill = static_cast<TColor>(0x00D2BDB6);
// The plain look keeps this margin round the thumb's area.
constexpr int kPlainMargin = 2;

void PublishTrackBar(TPublisher<TskSkinTrackBar>& p)
{
    using T = TskSkinTrackBar;
    p.Property(L"MinValue", L"Integer", &T::MinValue, &T::SetMinValue)
        .Property(L"MaxValue", L"Integer", &T::MaxValue, &T::SetMaxValue)
        .Property(L"Value", L"Integer", &T::Value, &T::SetValue)
        .Property(L"Vertical", L"Boolean", &T::Vertical, &T::SetVertical)
        .Property(L"MouseSupport", L"Boolean", &T::MouseSupport, &T::SetMouseSupport)
        .Property(L"JumpWhenClick", L"Boolean", &T::JumpWhenClick, &T::SetJumpWhenClick)
        .Property(L"CanFocused", L"Boolean", &T::CanFocused, &T::SetCanFocused)
        .Property(L"OnChange", L"TNotifyEvent", &T::OnChange, &T::OnChange)
        .Property(L"OnLastChange", L"TNotifyEvent", &T::OnLastChange, &T::OnLastChange)
        .Property(L"OnStartDragButton", L"TNotifyEvent", &T::OnStartDragButton, &T::OnStartDragButton);
    PublishControlGroups(p, {pgAlign, pgTabs, pgEnabled, pgPopupMenu, pgHints, pgKeyEvents, pgMouseEvents, pgResize});
}

// Right and bottom edges included: a press on the thumb's last pixel still takes it.
bool OnThumb(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

}  // namespace

TskSkinTrackBar::TskSkinTrackBar(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinTrackBar, TskSkinCustomControl>(&PublishTrackBar);
    SetCanFocused(false);
    SetSkinDataName(L"htrackbar");
    SetBounds(Left(), Top(), 100, 20);
}

void TskSkinTrackBar::SetValue(int value)
{
    if (!m_range.SetValue(value))
        return;
    Repaint();
    if (OnChange)
        OnChange(this);
}

void TskSkinTrackBar::SetMinValue(int value)
{
    m_range.SetMin(value);
    Repaint();
}

void TskSkinTrackBar::SetMaxValue(int value)
{
    m_range.SetMax(value);
    Repaint();
}

void TskSkinTrackBar::SetVertical(bool value)
{
    m_vertical = value;
    Repaint();
    // At run time the owner names the entry itself.
    if (Designing() && !ComponentState().Contains(csLoading))
        SetSkinDataName(value ? L"trackbar" : L"htrackbar");
}

void TskSkinTrackBar::SetCanFocused(bool value)
{
    m_canFocused = value;
    SetTabStop(value);
}

// --- Layout ------------------------------------------------------------------------------------------

void TskSkinTrackBar::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinTrackBarControl*>(SkinEntry());
    if (!entry)
        return;
    TTrackBarSkin& s = m_skin;
    s.trackArea = entry->trackarea;
    s.activeSkinRect = entry->activeskinrect;
    s.buttonRect = entry->buttonrect;
    s.activeButtonRect = IsNullRect(entry->activebuttonrect) ? entry->buttonrect : entry->activebuttonrect;
    s.buttonTransparent = entry->buttontransparent;
    s.buttonTransparentColor = entry->buttontransparentcolor;
    m_vertical = entry->vertical;
}

void TskSkinTrackBar::FitToSkin(int& width, int& height)
{
    TskSkinCustomControl::FitToSkin(width, height);
    m_trackArea = m_skin.trackArea;
    if (!Skinned() || ResizeKind() <= skrFixed)
        return;
    if (m_vertical)
        m_trackArea.Bottom += height - RectHeight(SkinRect());
    else
        m_trackArea.Right += width - RectWidth(SkinRect());
}

SIZE TskSkinTrackBar::ThumbSize() const
{
    if (Skinned())
        return {RectWidth(m_skin.buttonRect), RectHeight(m_skin.buttonRect)};
    if (m_vertical) {
        const int across = Width() - 4;
        return {across, across / 2};
    }
    const int across = Height() - 4;
    return {across / 2, across};
}

void TskSkinTrackBar::CalcButtonRect(const TRect& area)
{
    const SIZE thumb = ThumbSize();
    m_placement = TrackBarThumb(area, thumb.cx, thumb.cy, m_range.Value, m_range.Min, m_range.Max, m_vertical);
}

TRect TskSkinTrackBar::ThumbArea()
{
    if (!Skinned())
        return {kPlainMargin, kPlainMargin, Width() - kPlainMargin, Height() - kPlainMargin};
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    return m_trackArea;
}

int TskSkinTrackBar::ValueFromOffset(int offset) const
{
    return TrackBarValueFromOffset(offset, m_placement.TrackStart, m_placement.TrackEnd, m_range.Min, m_range.Max);
}

// --- Mouse -------------------------------------------------------------------------------------------

void TskSkinTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseDown(button, shift, x, y);
    if (!m_mouseSupport)
        return;
    LoadSkinEntry();
    CalcButtonRect(ThumbArea());
    if (!OnThumb(m_placement.Thumb, x, y))
        return;
    m_dragStart = m_vertical ? y : x;
    m_dragStartOffset = m_placement.ThumbOffset;
    m_dragging = true;
    Repaint();
    if (OnStartDragButton)
        OnStartDragButton(this);
}

void TskSkinTrackBar::MouseMove(TShiftState shift, int x, int y)
{
    if (m_mouseSupport && m_dragging) {
        const int moved = m_vertical ? m_dragStart - y : x - m_dragStart;
        SetValue(ValueFromOffset(m_dragStartOffset + moved));
    }
    TskSkinCustomControl::MouseMove(shift, x, y);
}

void TskSkinTrackBar::EndThumbDrag()
{
    m_dragging = false;
    Repaint();
    if (OnLastChange)
        OnLastChange(this);
}

void TskSkinTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    if (!m_mouseSupport)
        return;
    if (m_dragging) {
        EndThumbDrag();
        return;
    }
    if (!m_jumpWhenClick)
        return;
    LoadSkinEntry();
    CalcButtonRect(ThumbArea());
    // The thumb's centre goes to the click: its distance from the MinValue end of the track.
    SetValue(ValueFromOffset(m_vertical ? m_placement.TrackEnd - y : x - m_placement.TrackStart));
}

// --- Keyboard, focus and window messages -----------------------------------------------------------

void TskSkinTrackBar::StepBy(int delta)
{
    SetValue(m_range.Value + delta);
    if (OnLastChange)
        OnLastChange(this);
}

void TskSkinTrackBar::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCustomControl::KeyDown(key, shift);
    if (!m_canFocused)
        return;
    if (key == VK_LEFT || key == VK_DOWN)
        StepBy(-1);
    else if (key == VK_UP || key == VK_RIGHT)
        StepBy(1);
}

void TskSkinTrackBar::WndProc(TMessage& message)
{
    if (!SwallowWhileFocusing(message, m_canFocused, m_focusing))
        TskSkinCustomControl::WndProc(message);
}

void TskSkinTrackBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: PaintIntoEraseDC(message); return;
    case WM_CAPTURECHANGED:
        // Alt+Tab or a box opened mid-drag: the release will never come, so the drag ends here.
        TskSkinCustomControl::Dispatch(message);
        if (m_dragging && reinterpret_cast<HWND>(message.LParam) != Handle())
            EndThumbDrag();
        return;
    case WM_MOUSEWHEEL:
        TskSkinCustomControl::Dispatch(message);
        if (FocusShown()) {
            // Turned away from the user: up a vertical bar, left along a horizontal one.
            const bool away = static_cast<short>(HIWORD(message.WParam)) > 0;
            StepBy(away == m_vertical ? 1 : -1);
        }
        return;
    default:
        if (!DispatchArrowKeyFocus(message, m_canFocused))
            TskSkinCustomControl::Dispatch(message);
    }
}

// --- Looks -------------------------------------------------------------------------------------------

void TskSkinTrackBar::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    const int w = Width();
    const int h = Height();
    canvas->Frame3D({0, 0, w, h}, clBtnShadow, clBtnShadow, 1);
    const RECT groove = m_vertical ? RECT{w / 2 - 1, 4, w / 2 + 1, h - 4} : RECT{4, h / 2 - 1, w - 4, h / 2 + 1};
    if (groove.right > groove.left && groove.bottom > groove.top)
        canvas->Frame3D(groove, clBtnShadow, clBtnHighlight, 1);
    CalcButtonRect({kPlainMargin, kPlainMargin, w - kPlainMargin, h - kPlainMargin});
    const TRect& t = m_placement.Thumb;
    if (IsNullRect(t))
        return;
    const RECT thumb{t.Left, t.Top, t.Right, t.Bottom};
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(thumb);
    const bool marked = m_dragging || FocusShown();
    const TColor frame = marked ? clNavy : clBtnShadow;
    const RECT inside = canvas->Frame3D(thumb, frame, frame, 1);
    canvas->Brush()->SetColor(m_dragging ? kDraggedFill : (marked ? kFocusedFill : clBtnFace));
    canvas->FillRect(inside);
}

void TskSkinTrackBar::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawSkinImage(bitmap);
    CalcButtonRect(ThumbArea());
    DrawFilledSpan(bitmap);
    DrawSkinThumb(bitmap);
}

void TskSkinTrackBar::DrawFilledSpan(TBitmap* bitmap)
{
    if (IsNullRect(m_skin.activeSkinRect) || !Picture())
        return;
    TBitmap filled;
    filled.SetSize(Width(), Height());
    DrawSkinRect(&filled, Picture(), m_skin.activeSkinRect);
    const TRect& t = m_placement.Thumb;
    const HDC target = bitmap->Canvas()->Handle();
    const HDC source = filled.Canvas()->Handle();
    // From the MinValue end (the bottom or the left) to the thumb's centre.
    if (m_vertical) {
        const int centre = t.Top + RectHeight(t) / 2;
        if (centre < Height())
            ::BitBlt(target, 0, centre, Width(), Height() - centre, source, 0, centre, SRCCOPY);
    } else {
        const int centre = t.Left + RectWidth(t) / 2;
        if (centre > 0)
            ::BitBlt(target, 0, 0, centre, Height(), source, 0, 0, SRCCOPY);
    }
}

void TskSkinTrackBar::DrawSkinThumb(TBitmap* bitmap)
{
    const TRect& t = m_placement.Thumb;
    const TRect& source = m_dragging || FocusShown() ? m_skin.activeButtonRect : m_skin.buttonRect;
    if (IsNullRect(t) || IsNullRect(source) || !Picture())
        return;  // a skin without a thumb picture shows the bar without a thumb
    const int w = RectWidth(t);
    const int h = RectHeight(t);
    TBitmap thumb;
    thumb.SetSize(w, h);
    CopyPictureRect(thumb.Canvas(), {0, 0, w, h}, Picture(), source);
    if (m_skin.buttonTransparent) {
        thumb.SetTransparentColor(static_cast<TColor>(m_skin.buttonTransparentColor));
        thumb.SetTransparent(true);
    } else if (AlphaBlend()) {
        BlendWithCanvas(&thumb, bitmap->Canvas(), t.Left, t.Top, AlphaBlendValue());
    }
    bitmap->Canvas()->Draw(t.Left, t.Top, &thumb);
}
