#include "skin/colour/SkinTrackEdit.h"

#include "skin/colour/TrackEditText.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkinImages.h"
#include "rtl/Conversions.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/objects/Messages.h"

#include <algorithm>

namespace {

void PublishPopupTrackBar(TPublisher<TskSkinPopupTrackBar>&) {}

void PublishTrackEdit(TPublisher<TskSkinTrackEdit>& p)
{
    using E = TskSkinTrackEdit;
    RegisterEnum<TskTrackBarPopupKind>(L"TskTrackBarPopupKind", {L"tbpRight", L"tbpLeft"});
    p.Property(L"Increment", L"Integer", &E::Increment, &E::SetIncrement)
        .Property(L"SupportUpDownKeys", L"Boolean", &E::SupportUpDownKeys, &E::SetSupportUpDownKeys)
        .Property(L"PopupKind", L"TskTrackBarPopupKind", &E::PopupKind, &E::SetPopupKind)
        .Property(L"TrackBarWidth", L"Integer", &E::TrackBarWidth, &E::SetTrackBarWidth)
        .Property(L"TrackBarSkinDataName", L"string", &E::TrackBarSkinDataName, &E::SetTrackBarSkinDataName)
        .Property(L"MinValue", L"Integer", &E::MinValue, &E::SetMinValue)
        .Property(L"MaxValue", L"Integer", &E::MaxValue, &E::SetMaxValue)
        .Property(L"Value", L"Integer", &E::Value, &E::SetValue)
        .Property(L"TrackBarAlphaBlend", L"Boolean", &E::TrackBarAlphaBlend, &E::SetTrackBarAlphaBlend)
        .Property(L"TrackBarAlphaBlendValue", L"Byte", &E::TrackBarAlphaBlendValue, &E::SetTrackBarAlphaBlendValue)
        .Property(L"TrackBarAlphaBlendAnimation", L"Boolean", &E::TrackBarAlphaBlendAnimation,
                  &E::SetTrackBarAlphaBlendAnimation)
        .Property(L"JumpWhenClick", L"Boolean", &E::JumpWhenClick, &E::SetJumpWhenClick);
}

}  // namespace

// ---- the popup track bar ---------------------------------------------------------------------------

TskSkinPopupTrackBar::TskSkinPopupTrackBar(TComponent* owner) : TskSkinTrackBar(owner), TskPopupFade(kFadeTimer)
{
    PublishProperties<TskSkinPopupTrackBar, TskSkinTrackBar>(&PublishPopupTrackBar);
    SetControlStyle(ControlStyle() | csNoDesignVisible | csReplicatable);
    SetSkinDataName(L"htrackbar");
}

TskSkinPopupTrackBar::~TskSkinPopupTrackBar() { StopFade(); }

void TskSkinPopupTrackBar::CreateParams(TCreateParams& params)
{
    TskSkinTrackBar::CreateParams(params);
    SetPopupParams(params, WS_POPUP);
}

void TskSkinPopupTrackBar::Dispatch(TMessage& message)
{
    if (!AnswerPopupMessage(message))
        TskSkinTrackBar::Dispatch(message);
}

// ---- the track edit --------------------------------------------------------------------------------

TskSkinTrackEdit::TskSkinTrackEdit(TComponent* owner) : TskSkinCustomEdit(owner)
{
    PublishProperties<TskSkinTrackEdit, TskSkinCustomEdit>(&PublishTrackEdit);
    SetButtonMode(true);
    WriteValueText();
    SetBounds(Left(), Top(), 120, 20);
    SetSkinDataName(L"buttonedit");
    OnButtonClick = [this](TObject* sender) { ButtonClick(sender); };
    // The edit alone owns its popup: it goes with the edit, never with a form that also holds the edit.
    m_popup = std::make_unique<TskSkinPopupTrackBar>(this);
    m_popup->SetVisible(false);
    m_popup->SetTrackEdit(this);
    m_popup->SetParent(this);
    m_popup->OnChange = [this](TObject* sender) { BarChange(sender); };
}

TskSkinTrackEdit::~TskSkinTrackEdit() { m_popup.reset(); }

void TskSkinTrackEdit::WriteValueText()
{
    m_settingText = true;
    SetText(IntToStr(m_value));
    m_settingText = false;
}

void TskSkinTrackEdit::SetValue(int value)
{
    m_value = ClampTrackValue(value, m_minValue, m_maxValue);
    WriteValueText();
    if (PopupVisible())
        m_popup->SetValue(m_value);
}

bool TskSkinTrackEdit::PopupVisible() const { return m_popup && m_popup->Visible(); }

void TskSkinTrackEdit::Change()
{
    if (m_correctingText)
        return;
    if (!m_settingText) {
        // A number too long for 32 bits stands at the nearest end and is clamped like any other.
        if (const std::optional<int> typed = ParseTrackNumber(Text())) {
            const int clamped = ClampTrackValue(*typed, m_minValue, m_maxValue);
            m_value = clamped;
            if (TrackTextNeedsCorrection(*typed, clamped, m_minValue)) {
                m_correctingText = true;
                SetText(IntToStr(clamped));
                m_correctingText = false;
            }
            if (PopupVisible() && m_popup->Value() != m_value)
                m_popup->SetValue(m_value);
        }
    }
    TskSkinCustomEdit::Change();
}

void TskSkinTrackEdit::KeyDown(WORD& key, TShiftState shift)
{
    const WORD pressed = key;
    TskSkinCustomEdit::KeyDown(key, shift);
    if (!m_supportUpDownKeys)
        return;
    if (pressed == VK_UP)
        StepBy(m_increment);
    else if (pressed == VK_DOWN)
        StepBy(-m_increment);
}

void TskSkinTrackEdit::KeyPress(wchar_t& key)
{
    if (key == 27)
        HidePopup();
    else if (JudgeTrackChar(key, Text(), ReadOnly()) == TrackCharVerdict::RefuseWithBeep) {
        key = 0;
        ::MessageBeep(0);
    }
    TskSkinCustomEdit::KeyPress(key);
}

void TskSkinTrackEdit::StepBy(int delta)
{
    if (PopupVisible())
        m_popup->SetValue(m_popup->Value() + delta);
    else
        SetValue(m_value + delta);
}

void TskSkinTrackEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_CHAR:
        // The edit base hands Escape to the form as a dialog key before it reaches KeyPress.
        if (message.WParam == 27)
            HidePopup();
        break;
    case WM_MOUSEWHEEL:
        StepBy(WheelStep(static_cast<long long>(message.WParam), m_increment));
        message.Result = 0;
        return;
    case CM_CANCELMODE:
        if (reinterpret_cast<TskSkinPopupTrackBar*>(message.LParam) != m_popup.get())
            HidePopup();
        break;
    }
    TskSkinCustomEdit::WndProc(message);
    if (message.Msg == WM_SETFOCUS) {
        if (m_minValue != m_maxValue)
            SetMaxLength(TrackMaxLength(m_minValue, m_maxValue));
    } else if (message.Msg == WM_KILLFOCUS) {
        HidePopup();
        WriteValueText();
    }
}

// Three dots, as the skins draw on the button: it opens something more.
void TskSkinTrackEdit::DrawPlainButtonGlyph(TCanvas* canvas, const RECT& button, bool pressed)
{
    constexpr int kDot = 2, kGap = 2, kDots = 3;
    constexpr int kGlyphWidth = kDots * kDot + (kDots - 1) * kGap;
    const int shift = pressed ? 1 : 0;
    const int left = (button.left + button.right - kGlyphWidth) / 2 + shift;
    const int top = (button.top + button.bottom - kDot) / 2 + shift;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(static_cast<TColor>(::GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    for (int dot = 0; dot < kDots; ++dot) {
        const int x = left + dot * (kDot + kGap);
        canvas->FillRect(RECT{x, top, x + kDot, top + kDot});
    }
}

void TskSkinTrackEdit::ButtonClick(TObject*)
{
    SetFocus();
    if (PopupVisible())
        HidePopup();
    else
        ShowPopup();
}

void TskSkinTrackEdit::BarChange(TObject*)
{
    if (m_popup->Value() != m_value)
        SetValue(m_popup->Value());
}

void TskSkinTrackEdit::ShowPopup()
{
    TskSkinPopupTrackBar* popup = m_popup.get();
    const int width = m_trackBarWidth ? m_trackBarWidth : Width();
    popup->SetDefaultHeight(Height());
    popup->SetBounds(popup->Left(), popup->Top(), width, popup->Height());
    popup->SetSkinDataName(m_trackBarSkinDataName);
    popup->SetSkinData(SkinData());
    popup->SetMinValue(m_minValue);
    popup->SetMaxValue(m_maxValue);
    popup->SetValue(m_value);

    POINT anchor{Left(), Top()};
    if (m_popupKind == tbpLeft && popup->Width() != Width())
        anchor.x = Left() + Width() - popup->Width();
    const POINT editTop = Parent() ? Parent()->ClientToScreen(anchor) : anchor;
    POINT at{editTop.x, editTop.y + Height()};

    RECT work{};
    GetMonitorWorkArea(Handle(), true, work);
    if (at.x + popup->Width() > work.right)
        at.x = work.right - popup->Width();
    else if (at.x < work.left)
        at.x = work.left;
    if (at.y + popup->Height() > work.bottom)
        at.y = editTop.y - popup->Height();

    const bool layered = IsWindows2000OrLater() && m_trackBarAlphaBlend;
    if (layered) {
        const HWND window = popup->Handle();
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredAlpha(window, m_trackBarAlphaBlendAnimation ? 0 : m_trackBarAlphaBlendValue);
    }
    ::SetWindowPos(popup->Handle(), nullptr, at.x, at.y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    popup->SetVisible(true);
    if (layered && m_trackBarAlphaBlendAnimation)
        popup->StartFade(m_trackBarAlphaBlendValue);
}

void TskSkinTrackEdit::HidePopup()
{
    if (!PopupVisible())
        return;
    m_popup->StopFade();
    const HWND window = m_popup->Handle();
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    m_popup->SetVisible(false);
    if (IsWindows2000OrLater() && m_trackBarAlphaBlend)
        ::SetWindowLongPtrW(window, GWL_EXSTYLE,
                            ::GetWindowLongPtrW(window, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}
