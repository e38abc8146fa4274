#include "skin/edits/SkinUpDown.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/EditPlainLook.h"
#include "skin/edits/SkinButtonFace.h"
#include "skin/edits/SkinTabUpDown.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ControlProperties.h"

namespace {

constexpr unsigned kFirstDelay = 500;
constexpr unsigned kRepeatPeriod = 100;
constexpr unsigned kReenteredPeriod = 50;
constexpr int kArrowLeft = 1, kArrowRight = 2, kArrowUp = 3, kArrowDown = 4;

TRect OrFallback(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

bool PointIn(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

void PublishUpDown(TPublisher<TskSkinUpDown>& p)
{
    using U = TskSkinUpDown;
    RegisterEnum<TskUpDownOrientation>(L"TskUpDownOrientation", {L"udHorizontal", L"udVertical"});
    p.Property(L"UseSkinSize", L"Boolean", &U::UseSkinSize, &U::SetUseSkinSize)
        .Property(L"Orientation", L"TskUpDownOrientation", &U::Orientation, &U::SetOrientation)
        .Property(L"Increment", L"Integer", &U::Increment, &U::SetIncrement)
        .Property(L"Position", L"Integer", &U::Position, &U::SetPosition)
        .Property(L"Min", L"Integer", &U::Min, &U::SetMin)
        .Property(L"Max", L"Integer", &U::Max, &U::SetMax)
        .Property(L"OnChange", L"TNotifyEvent", &U::OnChange, &U::OnChange)
        .Property(L"OnUpButtonClick", L"TNotifyEvent", &U::OnUpButtonClick, &U::OnUpButtonClick)
        .Property(L"OnDownButtonClick", L"TNotifyEvent", &U::OnDownButtonClick, &U::OnDownButtonClick);
}

// Any program that links the up-down scrolls its page controls' tabs with it from start-up. The
// installer sits in this file, not in SkinTabUpDown.cpp, because the linker keeps an object file of
// a static library only when something refers to it: a lone initializer there would be dropped,
// while this file is linked by every use of the up-down. Programs that use page controls without
// the up-down call InstallSkinTabScroller themselves.
const bool kTabScrollerInstalled = (InstallSkinTabScroller(), true);

}  // namespace

TskSkinUpDown::TskSkinUpDown(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinUpDown, TskSkinCustomControl>(&PublishUpDown);
    m_skinDataName = L"hupdown";
    SetBounds(Left(), Top(), 25, 50);
}

TskSkinUpDown::~TskSkinUpDown() { StopTimer(); }

void TskSkinUpDown::SetPosition(int value)
{
    if (value < m_min || value > m_max || value == m_position)
        return;
    m_position = value;
    Invalidate();
    if (OnChange && !Designing())
        OnChange(this);
}

void TskSkinUpDown::SetMin(int value)
{
    m_min = value;
    if (m_position < m_min)
        m_position = m_min;
}

void TskSkinUpDown::SetMax(int value)
{
    m_max = value;
    if (m_position > m_max)
        m_position = m_max;
}

void TskSkinUpDown::SetOrientation(TskUpDownOrientation value)
{
    m_orientation = value;
    if (Designing() && !ComponentState().Contains(csLoading))
        m_skinDataName = value == udVertical ? L"vupdown" : L"hupdown";
    CalcButtonRects();
    Invalidate();
}

void TskSkinUpDown::SetUseSkinSize(bool value)
{
    m_useSkinSize = value;
    ApplySkin();
}

void TskSkinUpDown::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    if (auto* entry = dynamic_cast<TskDataSkinUpDownControl*>(SkinEntry())) {
        m_skinRects.Up = entry->upbuttonrect;
        m_skinRects.ActiveUp = entry->activeupbuttonrect;
        m_skinRects.DownUp = OrFallback(entry->downupbuttonrect, entry->activeupbuttonrect);
        m_skinRects.Down = entry->downbuttonrect;
        m_skinRects.ActiveDown = entry->activedownbuttonrect;
        m_skinRects.DownDown = OrFallback(entry->downdownbuttonrect, entry->activedownbuttonrect);
    }
    CalcButtonRects();
}

void TskSkinUpDown::CalcButtonRects()
{
    if (Skinned() && m_useSkinSize) {
        m_buttons[kUpButton].Rect = ToRECT(m_skinRects.Up);
        m_buttons[kDownButton].Rect = ToRECT(m_skinRects.Down);
        return;
    }
    const int w = Width() / 2;
    const int h = Height() / 2;
    if (m_orientation == udVertical) {
        m_buttons[kUpButton].Rect = {0, 0, Width(), h};
        m_buttons[kDownButton].Rect = {0, h, Width(), Height()};
    } else {
        m_buttons[kDownButton].Rect = {0, 0, w, Height()};
        m_buttons[kUpButton].Rect = {w, 0, Width(), Height()};
    }
}

void TskSkinUpDown::FitToSkin(int& width, int& height)
{
    if (m_useSkinSize)
        TskSkinCustomControl::FitToSkin(width, height);
}

void TskSkinUpDown::UpdateRegion()
{
    if (m_useSkinSize)
        TskSkinCustomControl::UpdateRegion();
}

void TskSkinUpDown::DrawPlainImage(TBitmap* bitmap)
{
    CalcButtonRects();
    TCanvas* canvas = bitmap->Canvas();
    for (int i = 0; i < 2; ++i) {
        const TButton& b = m_buttons[i];
        DrawPressablePart(canvas, b.Rect, b.Hot, b.Down);
        DrawArrowImage(canvas, b.Rect, clBlack, ArrowOf(i));
    }
}

void TskSkinUpDown::DrawSkinImage(TBitmap* bitmap)
{
    if (!m_useSkinSize) {
        DrawResizedButtons(bitmap);
        return;
    }
    TskSkinCustomControl::DrawSkinImage(bitmap);
    if (!SkinPicture())
        return;
    const TRect* states[2][2] = {{&m_skinRects.ActiveUp, &m_skinRects.DownUp},
                                 {&m_skinRects.ActiveDown, &m_skinRects.DownDown}};
    for (int i = 0; i < 2; ++i) {
        const TButton& b = m_buttons[i];
        if (!b.Hot)
            continue;  // the normal buttons are part of the base picture
        const TRect& part = *states[i][b.Down ? 1 : 0];
        if (!IsNullRect(part))
            bitmap->Canvas()->CopyRect(b.Rect, SkinPicture()->Canvas(), ToRECT(part));
    }
}

// Buttons at any size: each drawn from the "resizebutton" entry with its arrow in the state's font
// colour, or plain when the skin has no such entry.
void TskSkinUpDown::DrawResizedButtons(TBitmap* bitmap)
{
    TskDataSkinButtonControl* entry = FindButtonEntry(SkinData(), {L"resizebutton"});
    if (!entry) {
        DrawPlainImage(bitmap);
        return;
    }
    CalcButtonRects();
    for (int i = 0; i < 2; ++i) {
        const TButton& b = m_buttons[i];
        const bool pressed = b.Down && b.Hot;
        DrawButtonEntryFace(bitmap->Canvas(), SkinData(), entry, b.Rect, b.Hot, b.Down);
        const int colour = pressed ? entry->downfontcolor : b.Hot ? entry->activefontcolor : entry->fontcolor;
        RECT arrow = b.Rect;
        if (pressed) {
            arrow.left += 2;
            arrow.top += 2;
        }
        DrawArrowImage(bitmap->Canvas(), arrow, static_cast<TColor>(colour), ArrowOf(i));
    }
}

int TskSkinUpDown::ArrowOf(int button) const
{
    if (m_orientation == udVertical)
        return button == kUpButton ? kArrowUp : kArrowDown;
    return button == kUpButton ? kArrowRight : kArrowLeft;
}

void TskSkinUpDown::StartTimer(unsigned period)
{
    if (!HandleAllocated())
        return;
    ::SetTimer(Handle(), kRepeatTimer, period, nullptr);
    m_repeatPeriod = period;
}

void TskSkinUpDown::StopTimer()
{
    if (HandleAllocated() && m_repeatPeriod != 0)
        ::KillTimer(Handle(), kRepeatTimer);
    m_repeatPeriod = 0;
}

void TskSkinUpDown::EnterButton(int button)
{
    m_buttons[1 - button].Hot = false;
    m_buttons[button].Hot = true;
    Invalidate();
    if (m_increment != 0 && m_buttons[button].Down)
        StartTimer(kReenteredPeriod);
}

void TskSkinUpDown::LeaveButton(int button)
{
    m_buttons[button].Hot = false;
    Invalidate();
    // The repeat pauses while the pointer is outside the held button.
    if (m_increment != 0 && m_buttons[button].Down)
        StopTimer();
}

void TskSkinUpDown::TestActive(int x, int y)
{
    m_oldActiveButton = m_activeButton;
    int found = -1;
    for (int i = 0; i < 2 && found == -1; ++i)
        if (PointIn(m_buttons[i].Rect, x, y))
            found = i;
    if (m_captureButton != -1 && found != m_captureButton)
        found = -1;
    m_activeButton = found;
    if (m_activeButton == m_oldActiveButton)
        return;
    if (m_oldActiveButton != -1)
        LeaveButton(m_oldActiveButton);
    if (m_activeButton != -1)
        EnterButton(m_activeButton);
}

void TskSkinUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TestActive(x, y);
    m_buttons[m_activeButton == kUpButton ? kDownButton : kUpButton].Hot = false;
    if (m_activeButton != -1) {
        m_captureButton = m_activeButton;
        m_buttons[m_captureButton].Hot = true;
        m_buttons[m_captureButton].Down = true;
        Invalidate();
        if (m_increment != 0) {
            m_repeatDirection = m_captureButton == kUpButton ? 2 : 1;
            m_waitMode = true;
            StartTimer(kFirstDelay);
        }
    }
    TskSkinCustomControl::MouseDown(button, shift, x, y);
}

void TskSkinUpDown::MouseMove(TShiftState shift, int x, int y)
{
    TestActive(x, y);
    TskSkinCustomControl::MouseMove(shift, x, y);
}

void TskSkinUpDown::Step(int direction)
{
    // Worked out in 64 bits: near the ends of int a step would wrap around into the range.
    const long long target = m_position + static_cast<long long>(direction) * m_increment;
    if (target >= m_min && target <= m_max)
        SetPosition(static_cast<int>(target));
}

void TskSkinUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The release is the click even away from the button: the press chose it.
    if (m_captureButton != -1) {
        const int released = m_captureButton;
        if (m_increment != 0) {
            StopTimer();
            m_repeatDirection = 0;
        }
        m_buttons[released].Down = false;
        if (released != m_activeButton)
            m_buttons[released].Hot = false;
        Invalidate();
        m_captureButton = -1;
        if (released == kUpButton) {
            if (m_increment != 0)
                Step(1);
            if (OnUpButtonClick)
                OnUpButtonClick(this);
        } else {
            if (m_increment != 0)
                Step(-1);
            if (OnDownButtonClick)
                OnDownButtonClick(this);
        }
    }
    TskSkinCustomControl::MouseUp(button, shift, x, y);
}

void TskSkinUpDown::GiveUpPress()
{
    StopTimer();
    m_repeatDirection = 0;
    m_buttons[m_captureButton].Down = false;
    if (m_captureButton != m_activeButton)
        m_buttons[m_captureButton].Hot = false;
    m_captureButton = -1;
    Invalidate();
}

void TskSkinUpDown::RepeatTick()
{
    if (m_waitMode) {
        m_waitMode = false;
        StartTimer(kRepeatPeriod);
        return;
    }
    if (m_repeatDirection == 1)
        Step(-1);
    else if (m_repeatDirection == 2)
        Step(1);
}

void TskSkinUpDown::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_SIZE:
        TskSkinCustomControl::WndProc(message);
        CalcButtonRects();
        return;
    case WM_TIMER:
        TskSkinCustomControl::WndProc(message);
        if (message.WParam == kRepeatTimer)
            RepeatTick();
        return;
    case WM_CAPTURECHANGED:
        TskSkinCustomControl::WndProc(message);
        if (m_captureButton != -1 && LostMouseMidPress(*this, message))
            GiveUpPress();
        return;
    case CM_MOUSEENTER:
        m_activeButton = -1;
        m_oldActiveButton = -1;
        TskSkinCustomControl::WndProc(message);
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        for (TButton& b : m_buttons) {
            if (b.Hot) {
                b.Hot = false;
                Invalidate();
            }
        }
        return;
    }
    TskSkinCustomControl::WndProc(message);
}
