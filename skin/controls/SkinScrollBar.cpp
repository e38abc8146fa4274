#include "skin/controls/SkinScrollBar.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/objects/Messages.h"

namespace {

constexpr unsigned kFirstRepeatDelay = 500;
constexpr unsigned kRepeatPeriod = 50;

void PublishScrollBar(TPublisher<TskSkinScrollBar>& p)
{
    using S = TskSkinScrollBar;
    RegisterEnum<TScrollBarKind>(L"TScrollBarKind", {L"sbHorizontal", L"sbVertical"});
    p.Property(L"Kind", L"TScrollBarKind", &S::Kind, &S::SetKind)
        .Property(L"Min", L"Integer", &S::Min, &S::SetMin)
        .Property(L"Max", L"Integer", &S::Max, &S::SetMax)
        .Property(L"Position", L"Integer", &S::Position, &S::SetPosition)
        .Property(L"PageSize", L"Integer", &S::PageSize, &S::SetPageSize)
        .Property(L"SmallChange", L"Integer", &S::SmallChange, &S::SetSmallChange)
        .Property(L"LargeChange", L"Integer", &S::LargeChange, &S::SetLargeChange)
        .Property(L"Both", L"Boolean", &S::Both, &S::SetBoth)
        .Property(L"BothMarkerWidth", L"Integer", &S::BothMarkerWidth, &S::SetBothMarkerWidth)
        .Property(L"BothSkinDataName", L"string", &S::BothSkinDataName, &S::SetBothSkinDataName)
        .Property(L"CanFocused", L"Boolean", &S::CanFocused, &S::SetCanFocused)
        .Property(L"OnChange", L"TNotifyEvent", &S::OnChange, &S::OnChange)
        .Property(L"OnLastChange", L"TNotifyEvent", &S::OnLastChange, &S::OnLastChange)
        .Property(L"OnUpButtonClick", L"TNotifyEvent", &S::OnUpButtonClick, &S::OnUpButtonClick)
        .Property(L"OnDownButtonClick", L"TNotifyEvent", &S::OnDownButtonClick, &S::OnDownButtonClick)
        .Property(L"OnPageUp", L"TNotifyEvent", &S::OnPageUp, &S::OnPageUp)
        .Property(L"OnPageDown", L"TNotifyEvent", &S::OnPageDown, &S::OnPageDown);
    PublishControlGroups(p, {pgAlign, pgTabs, pgKeyEvents, pgMouseEvents, pgResize});
}

bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

TskSkinScrollBar::TskSkinScrollBar(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinScrollBar, TskSkinCustomControl>(&PublishScrollBar);
    SetCanFocused(false);
    SetSkinDataName(L"hscrollbar");
    SetDefaultHeight(19);
    SetBounds(Left(), Top(), 200, 19);
}

TskSkinScrollBar::~TskSkinScrollBar()
{
    if (HandleAllocated() && m_repeatPeriod != 0)
        ::KillTimer(Handle(), kRepeatTimer);
}

void TskSkinScrollBar::SetPosition(int value)
{
    value = m_range.Clamp(value);
    if (value == m_range.Position)
        return;
    m_range.Position = value;
    Repaint();
    if (OnChange)
        OnChange(this);
}

void TskSkinScrollBar::SetRange(int min, int max, int position, int pageSize)
{
    m_range.SetRange(min, max, position, pageSize);
    Repaint();
}

void TskSkinScrollBar::SetMin(int value)
{
    m_range.SetMin(value);
    Repaint();
}

void TskSkinScrollBar::SetMax(int value)
{
    m_range.SetMax(value);
    Repaint();
}

void TskSkinScrollBar::SetPageSize(int value)
{
    m_range.SetPageSize(value);
    Repaint();
}

void TskSkinScrollBar::SetSmallChange(int value)
{
    m_smallChange = value;
    Repaint();
}

void TskSkinScrollBar::SetLargeChange(int value)
{
    m_largeChange = value;
    Repaint();
}

void TskSkinScrollBar::SetKind(TScrollBarKind value)
{
    if (value == m_kind)
        return;
    m_kind = value;
    Repaint();
    // At run time the owner names the entry and sizes the bar itself.
    if (!Designing() || ComponentState().Contains(csLoading))
        return;
    const bool vertical = value == sbVertical;
    SetSkinDataName(vertical ? L"vscrollbar" : L"hscrollbar");
    if (vertical ? Width() > Height() : Width() < Height())
        SetBounds(Left(), Top(), Height(), Width());
    const int across = vertical ? DefaultHeight() : DefaultWidth();
    SetDefaultWidth(vertical ? across : 0);
    SetDefaultHeight(vertical ? 0 : across);
}

void TskSkinScrollBar::SetBoth(bool value)
{
    if (value == m_both)
        return;
    m_both = value;
    if (!Designing()) {
        if (value) {
            m_savedSkinDataName = SkinDataName();
            SetSkinDataName(m_bothSkinDataName);
        } else if (!m_savedSkinDataName.empty()) {
            SetSkinDataName(m_savedSkinDataName);
        }
    }
    if (Skinned())
        ApplySkin();
    else
        Repaint();
}

void TskSkinScrollBar::SetBothMarkerWidth(int value)
{
    if (value < 0)
        return;
    m_bothMarkerWidth = value;
    if (!Skinned())
        Repaint();
}

void TskSkinScrollBar::SetCanFocused(bool value)
{
    m_canFocused = value;
    SetTabStop(value);
}

// --- Mouse -------------------------------------------------------------------------------------------

int TskSkinScrollBar::PartAt(int x, int y) const
{
    for (int part : {kThumb, kUpButton, kDownButton})
        if (Contains(m_parts[part].Rect, x, y))
            return part;
    return -1;
}

bool TskSkinScrollBar::BeforeThumb(int x, int y) const
{
    const TRect& thumb = m_parts[kThumb].Rect;
    return Horizontal() ? x < thumb.Left : y < thumb.Top;
}

bool TskSkinScrollBar::AfterThumb(int x, int y) const
{
    const TRect& thumb = m_parts[kThumb].Rect;
    return Horizontal() ? x > thumb.Right : y > thumb.Bottom;
}

void TskSkinScrollBar::UpStep()
{
    if (OnUpButtonClick)
        OnUpButtonClick(this);
    else
        SetPosition(Position() + m_smallChange);
}

void TskSkinScrollBar::DownStep()
{
    if (OnDownButtonClick)
        OnDownButtonClick(this);
    else
        SetPosition(Position() - m_smallChange);
}

void TskSkinScrollBar::PageUp()
{
    SetPosition(Position() - m_largeChange);
    if (OnPageUp)
        OnPageUp(this);
}

void TskSkinScrollBar::PageDown()
{
    SetPosition(Position() + m_largeChange);
    if (OnPageDown)
        OnPageDown(this);
}

void TskSkinScrollBar::StartTimer(unsigned period)
{
    if (!HandleAllocated())
        return;
    ::SetTimer(Handle(), kRepeatTimer, period, nullptr);
    m_repeatPeriod = period;
}

void TskSkinScrollBar::StopTimer()
{
    if (HandleAllocated())
        ::KillTimer(Handle(), kRepeatTimer);
    m_repeatPeriod = 0;
    m_timerMode = 0;
}

void TskSkinScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    m_buttonHeld = true;
    CalcRects();
    m_timerMode = 0;
    m_waitMode = true;
    const int part = PartAt(x, y);
    if (part >= 0) {
        m_downPart = part;
        m_parts[part].Down = true;
        Repaint();
        if (part == kThumb) {
            m_dragStart = Along(x, y);
            m_dragStartOffset = m_thumbOffset;
            m_dragging = true;
            Repaint();
        } else {
            if (part == kUpButton)
                UpStep();
            else
                DownStep();
            m_timerMode = part == kUpButton ? 2 : 1;
            StartTimer(kFirstRepeatDelay);
        }
        return;
    }
    if (!Contains(m_trackArea, x, y))
        return;  // the frame or the corner square
    const bool up = BeforeThumb(x, y);
    // The step first, the timer next, the event last: the owner may stop the repetition in it.
    SetPosition(Position() + (up ? -m_largeChange : m_largeChange));
    m_timerMode = up ? 3 : 4;
    StartTimer(kFirstRepeatDelay);
    if (up ? static_cast<bool>(OnPageUp) : static_cast<bool>(OnPageDown))
        (up ? OnPageUp : OnPageDown)(this);
}

void TskSkinScrollBar::MouseMove(TShiftState shift, int x, int y)
{
    m_lastMouse = {x, y};
    TestActivePart(x, y);
    if (m_dragging)
        SetPosition(PositionFromOffset(m_dragStartOffset + Along(x, y) - m_dragStart));
    TskSkinCustomControl::MouseMove(shift, x, y);
}

void TskSkinScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    EndPress(button == mbLeft);
}

void TskSkinScrollBar::EndPress(bool leftButton)
{
    m_buttonHeld = false;
    if (m_timerMode == 3 || m_timerMode == 4)
        StopTimer();
    const int released = m_downPart;
    if (released != -1)
        ReleasePart(released);
    if (leftButton && released == kThumb && OnLastChange)
        OnLastChange(this);
    m_downPart = -1;
}

void TskSkinScrollBar::TestActivePart(int x, int y)
{
    const int previous = m_activePart;
    int part = PartAt(x, y);
    if (m_downPart != -1 && part != m_downPart)
        part = -1;  // while a part is held the others do not light up
    m_activePart = part;
    if (part == previous)
        return;
    if (previous != -1)
        PartLeave(previous);
    if (part != -1)
        PartEnter(part);
}

void TskSkinScrollBar::PartEnter(int part)
{
    m_parts[part].MouseIn = true;
    Repaint();
    if (part != kThumb && m_parts[part].Down)
        StartTimer(kRepeatPeriod);  // back on the held button: the repetition resumes
}

void TskSkinScrollBar::PartLeave(int part)
{
    m_parts[part].MouseIn = false;
    Repaint();
    if (part != kThumb && m_parts[part].Down && HandleAllocated()) {
        ::KillTimer(Handle(), kRepeatTimer);  // paused; the mode stays for the return
        m_repeatPeriod = 0;
    }
}

void TskSkinScrollBar::ReleasePart(int part)
{
    m_parts[part].Down = false;
    if (part != m_activePart)
        m_parts[part].MouseIn = false;
    Repaint();
    if (part == kThumb)
        m_dragging = false;
    else
        StopTimer();
}

void TskSkinScrollBar::MouseLeave(TMessage& message)
{
    TskSkinCustomControl::Dispatch(message);
    if (Designing())
        return;
    if (m_activePart != -1 && m_downPart == -1 && !m_dragging) {
        m_parts[m_activePart].MouseIn = false;
        Repaint();
        m_activePart = -1;
    }
    if (m_buttonHeld && m_timerMode > 3)
        StopTimer();
}

void TskSkinScrollBar::RepeatTick()
{
    if (m_waitMode) {
        m_waitMode = false;
        StartTimer(kRepeatPeriod);
        return;
    }
    const int x = m_lastMouse.X;
    const int y = m_lastMouse.Y;
    switch (m_timerMode) {
    case 1: DownStep(); break;
    case 2: UpStep(); break;
    case 3:
        TestActivePart(x, y);
        if (BeforeThumb(x, y))
            PageUp();
        else
            StopTimer();  // the thumb has reached the pointer
        break;
    case 4:
        TestActivePart(x, y);
        if (AfterThumb(x, y))
            PageDown();
        else
            StopTimer();
        break;
    default: break;
    }
}

int TskSkinScrollBar::PositionFromOffset(int offset) const
{
    const TRect& thumb = m_parts[kThumb].Rect;
    const int thumbLength = Horizontal() ? RectWidth(thumb) : RectHeight(thumb);
    const int trackStart = Horizontal() ? m_trackArea.Left : m_trackArea.Top;
    const int trackEnd = Horizontal() ? m_trackArea.Right : m_trackArea.Bottom;
    if (m_range.PageSize == 0)
        return ScrollBarPositionFromOffset(offset, m_trackStart, m_trackEnd, 0, m_range);
    return ScrollBarPositionFromOffset(offset, trackStart, trackEnd, thumbLength, m_range);
}

// --- Keyboard, focus and window messages -----------------------------------------------------------

void TskSkinScrollBar::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCustomControl::KeyDown(key, shift);
    if (!m_canFocused)
        return;
    if (key == VK_LEFT || key == VK_UP)
        SetPosition(Position() - m_smallChange);
    else if (key == VK_RIGHT || key == VK_DOWN)
        SetPosition(Position() + m_smallChange);
}

void TskSkinScrollBar::WndProc(TMessage& message)
{
    if (!SwallowWhileFocusing(message, m_canFocused, m_focusing))
        TskSkinCustomControl::WndProc(message);
}

void TskSkinScrollBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: PaintIntoEraseDC(message); return;
    case WM_CAPTURECHANGED:
        // Alt+Tab or a box opened mid-press: no release will come, so the drag or repeat ends here.
        TskSkinCustomControl::Dispatch(message);
        if ((m_buttonHeld || m_downPart != -1) && reinterpret_cast<HWND>(message.LParam) != Handle()) {
            StopTimer();
            EndPress(true);
        }
        return;
    case WM_TIMER:
        TskSkinCustomControl::Dispatch(message);
        RepeatTick();
        return;
    case WM_MOUSEWHEEL:
        TskSkinCustomControl::Dispatch(message);
        if (FocusShown()) {
            const short delta = static_cast<short>(HIWORD(message.WParam));
            SetPosition(Position() + (delta > 0 ? -m_smallChange : m_smallChange));
        }
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(message);
        Repaint();
        return;
    case CM_MOUSELEAVE: MouseLeave(message); return;
    default:
        if (!DispatchArrowKeyFocus(message, m_canFocused))
            TskSkinCustomControl::Dispatch(message);
    }
}
