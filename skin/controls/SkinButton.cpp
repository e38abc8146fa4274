#include "skin/controls/SkinButton.h"

#include "skin/controls/SkinButtonTwins.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/form/LayerManager.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Label.h"

namespace {

void PublishSkinButton(TPublisher<TskSkinButton>& p)
{
    RegisterEnum<TskButtonLayout>(L"TskButtonLayout", {L"blGlyphLeft", L"blGlyphRight", L"blGlyphTop", L"blGlyphBottom"});
    PublishControlGroups(p, {pgCaption, pgAction, pgAlign, pgEnabled, pgPopupMenu, pgHints, pgMouseEvents, pgResize,
                             pgKeyEvents, pgFocusEvents});
    p.Property(L"CanFocused", L"Boolean", &TskSkinButton::CanFocused, &TskSkinButton::SetCanFocused)
        .Property(L"Default", L"Boolean", &TskSkinButton::Default, &TskSkinButton::SetDefault)
        .Property(L"Cancel", L"Boolean", &TskSkinButton::Cancel, &TskSkinButton::SetCancel)
        .Property(L"ModalResult", L"TModalResult", &TskSkinButton::ModalResult, &TskSkinButton::SetModalResult)
        .Property(L"Down", L"Boolean", &TskSkinButton::Down, &TskSkinButton::SetDown)
        .Property(L"GroupIndex", L"Integer", &TskSkinButton::GroupIndex, &TskSkinButton::SetGroupIndex)
        .Property(L"AllowAllUp", L"Boolean", &TskSkinButton::AllowAllUp, &TskSkinButton::SetAllowAllUp)
        .Property(L"RepeatMode", L"Boolean", &TskSkinButton::RepeatMode, &TskSkinButton::SetRepeatMode)
        .Property(L"RepeatInterval", L"Integer", &TskSkinButton::RepeatInterval, &TskSkinButton::SetRepeatInterval)
        .Property(L"Glyph", L"TBitmap", &TskSkinButton::Glyph, &TskSkinButton::SetGlyph)
        .Property(L"NumGlyphs", L"TskNumGlyphs", &TskSkinButton::NumGlyphs, &TskSkinButton::SetNumGlyphs)
        .Property(L"ImageList", L"TCustomImageList", &TskSkinButton::ImageList, &TskSkinButton::SetImageList)
        .Property(L"ImageIndex", L"Integer", &TskSkinButton::ImageIndex, &TskSkinButton::SetImageIndex)
        .Property(L"Layout", L"TskButtonLayout", &TskSkinButton::Layout, &TskSkinButton::SetLayout)
        .Property(L"Margin", L"Integer", &TskSkinButton::Margin, &TskSkinButton::SetMargin)
        .Property(L"Spacing", L"Integer", &TskSkinButton::Spacing, &TskSkinButton::SetSpacing)
        .Property(L"UseSkinSize", L"Boolean", &TskSkinButton::UseSkinSize, &TskSkinButton::SetUseSkinSize)
        .Property(L"UseSkinFontColor", L"Boolean", &TskSkinButton::UseSkinFontColor, &TskSkinButton::SetUseSkinFontColor)
        .Property(L"AlwaysShowLayeredFrame", L"Boolean", &TskSkinButton::AlwaysShowLayeredFrame,
                  &TskSkinButton::SetAlwaysShowLayeredFrame)
        .Property(L"OnClick", L"TNotifyEvent", &TskSkinButton::OnClick, &TskSkinButton::OnClick)
        .Property(L"OnPaint", L"TskButtonPaintEvent", &TskSkinButton::OnPaint, &TskSkinButton::OnPaint);
}

}  // namespace

TskSkinButton::TskSkinButton(TComponent* owner)
    : TskSkinCustomControl(owner),
      m_layerManager(std::make_unique<TskLayerManager>(nullptr))
{
    PublishProperties<TskSkinButton, TskSkinCustomControl>(&PublishSkinButton);
    SetSkinDataName(L"button");
    SetBounds(Left(), Top(), 75, 25);
}

TskSkinButton::~TskSkinButton()
{
    m_layerManager.reset();
    StopMorph();
    m_repeater.Stop();
    StopAnimate();
    SetComponentReference<TCustomImageList>(this, m_imageList, nullptr);
}

void TskSkinButton::SetCanFocused(bool value)
{
    m_canFocused = value;
    SetTabStop(value);
}

void TskSkinButton::SetGroupIndex(int value)
{
    m_groupIndex = value;
    if (value != 0)
        SetCanFocused(false);
}

void TskSkinButton::SetDefault(bool value)
{
    m_default = value;
    if (!HandleAllocated() || !m_canFocused || Designing())
        return;
    // Every button of the form decides again whether it is the one Enter clicks.
    if (TForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TskSkinButton::SetDown(bool value) { TskButtonTwins::SetDown(*this, value); }

void TskSkinButton::SetImageList(TCustomImageList* value) { SetComponentReference(this, m_imageList, value); }

void TskSkinButton::SetImageIndex(int value)
{
    if (value == m_imageIndex)
        return;
    m_imageIndex = value;
    Repaint();
}

void TskSkinButton::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomControl::Notification(component, operation);
    TskButtonTwins::ForgetImageList(*this, component, operation);
}

void TskSkinButton::CreateWnd()
{
    TskSkinCustomControl::CreateWnd();
    m_activeDefault = m_default;
}

void TskSkinButton::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    TskButtonTwins::LoadSkinEntry(*this, &TskButtonSkinValues::animateSkinRect, [this](const TskDataSkinButtonControl& entry) {
        if (!m_useSkinSize && entry.maskpictureindex != -1)
            SetMaskPicture(nullptr);  // a stretched button gets no region
        m_skin.focusedSkinRect = entry.focusedskinrect;
        m_skin.showFocus = entry.showfocus;
        m_skin.glow = entry;
    });
}

void TskSkinButton::FitToSkin(int& width, int& height)
{
    if (!TskButtonTwins::FitToOwnSize(*this, width, height))
        TskSkinCustomControl::FitToSkin(width, height);
}

void TskSkinButton::ApplySkin()
{
    StopMorph();
    StopAnimate();
    m_morphFactor = 0;
    TskSkinCustomControl::ApplySkin();
    if (MorphingAllowed() && Skinned() && (FocusedForState() || m_mouseIn))
        m_morphFactor = 1;
    if (m_mouseIn && HandleAllocated())
        ::PostMessageW(Handle(), WM_SKINGLOW_SHOW, 0, 0);
}

void TskSkinButton::ResetSkinIndex()
{
    TskSkinCustomControl::ResetSkinIndex();
    if (m_layerManager->Shown())
        m_layerManager->Hide();
}

bool TskSkinButton::FocusedForState() const { return m_canFocused && Focused(); }

void TskSkinButton::Click()
{
    if (!ActionLink())
        TskSkinCustomControl::Click();
}

void TskSkinButton::ButtonClick()
{
    if (m_canFocused)
        if (TForm* form = GetParentForm(this))
            form->SetModalResult(m_modalResult);
    RunButtonClick(*this, OnClick, Designing());
}

void TskSkinButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TskSkinCustomControl::ActionChange(sender, checkDefaults);
    TskButtonTwins::ActionChanged(*this, sender);
}

void TskSkinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    m_mousePressed = true;
    TskButtonTwins::PressLeft(*this);
}

void TskSkinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        m_mousePressed = false;
        ReleaseLeft();
    }
    // The click may have closed the form and freed the window.
    if (HandleAllocated() && Visible())
        TskSkinCustomControl::MouseUp(button, shift, x, y);
}

void TskSkinButton::WndProc(TMessage& message)
{
    if (m_canFocused) {
        switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!FocusBeforePress(m_focusing))
                return;
            break;
        case CN_COMMAND:
            if (m_focusing)
                return;
            break;
        case WM_KEYDOWN:
            if (message.WParam == VK_SPACE) {
                SetDown(true);
                if (m_repeatMode)
                    ButtonClick();  // every auto-repeated key-down clicks again
            } else if (message.WParam == VK_RETURN) {
                ButtonClick();
            }
            break;
        case WM_KEYUP:
            if (message.WParam == VK_SPACE) {
                SetDown(false);
                ButtonClick();
            }
            break;
        }
    }
    TskSkinCustomControl::WndProc(message);
}

void TskSkinButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: PaintIntoEraseDC(message); return;
    case WM_SETFOCUS: WMSetFocus(message); return;
    case WM_KILLFOCUS: WMKillFocus(message); return;
    case CM_MOUSEENTER: CMMouseEnter(message); return;
    case CM_MOUSELEAVE: CMMouseLeave(message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(message); return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(message);
        TskButtonTwins::CaptionChanged(*this);
        return;
    case CM_FOCUSCHANGED: CMFocusChanged(message); return;
    case CM_DIALOGKEY: CMDialogKey(message); return;
    case CM_DIALOGCHAR: CMDialogChar(message); return;
    case WM_SKINGLOW_SHOW: ShowGlow(); return;
    case WM_SKINGLOW_HIDE: HideGlow(); return;
    case CM_VISIBLECHANGED:
        if (!message.WParam)
            HideGlow();
        break;
    case WM_CAPTURECHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_mousePressed && LostMouseMidPress(*this, message)) {
            m_mousePressed = false;
            LosePress();
        }
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}

void TskSkinButton::CMMouseEnter(TMessage& message)
{
    TskSkinCustomControl::Dispatch(message);
    if (Designing())
        return;
    m_mouseIn = true;
    TskButtonTwins::MouseCameIn(*this, m_groupIndex != 0 ? !m_down : (!FocusedForState() || m_down));
    if (HandleAllocated())
        ::PostMessageW(Handle(), WM_SKINGLOW_SHOW, 0, 0);
}

void TskSkinButton::CMMouseLeave(TMessage& message)
{
    TskSkinCustomControl::Dispatch(message);
    if (Designing())
        return;
    const bool highlightedDefault = m_canFocused && m_default && m_activeDefault && !Focused();
    if (!highlightedDefault)
        m_mouseIn = false;
    TskButtonTwins::MouseWentOut(*this, m_groupIndex != 0 ? !m_down : (!FocusedForState() || m_down));
    if (HandleAllocated())
        ::PostMessageW(Handle(), WM_SKINGLOW_HIDE, 0, 0);
}

void TskSkinButton::WMSetFocus(TMessage& message)
{
    TskSkinCustomControl::Dispatch(message);
    if (!m_canFocused)
        return;
    if (AnimationAllowed())
        StartAnimate(true);
    MorphOrRepaint();
}

void TskSkinButton::WMKillFocus(TMessage& message)
{
    if (m_repeatMode && m_repeater.Running())
        m_repeater.Stop();
    if (m_groupIndex == 0 && m_down)
        m_down = false;
    TskSkinCustomControl::Dispatch(message);
    if (!m_canFocused)
        return;
    if (AnimationAllowed())
        StartAnimate(false);
    if (MorphingAllowed() && Skinned())
        StartMorph();
    else
        Invalidate();
}

void TskSkinButton::CMFocusChanged(TMessage& message)
{
    auto* sender = reinterpret_cast<TWinControl*>(message.LParam);
    auto* senderButton = dynamic_cast<TskSkinButton*>(sender);
    m_activeDefault = senderButton ? senderButton == this : m_default;
    if (m_canFocused && m_default) {
        if (senderButton && senderButton != this) {
            m_mouseIn = false;
            MorphOrRepaint();
        } else if (!senderButton) {
            // The default button shows as active while the focus is on a control that is no button.
            m_mouseIn = true;
            if (MorphingAllowed())
                m_morphFactor = 1;
            Repaint();
        }
    }
    TskSkinCustomControl::Dispatch(message);
}

void TskSkinButton::CMEnabledChanged(TMessage& message)
{
    TskSkinCustomControl::Dispatch(message);
    TskButtonTwins::EnabledChanged(*this);
    HideGlow();
    Repaint();
}

void TskSkinButton::CMDialogKey(TMessage& message)
{
    const bool noShift = KeyDataToShiftState(message.LParam).Empty() && ::GetKeyState(VK_SHIFT) >= 0 &&
                         ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
    if (message.WParam == VK_RETURN && m_activeDefault && Enabled()) {
        ButtonClick();
        message.Result = 1;
        return;
    }
    if (message.WParam == VK_ESCAPE && m_cancel && m_canFocused && noShift && CanFocus()) {
        ButtonClick();
        message.Result = 1;
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}

void TskSkinButton::CMDialogChar(TMessage& message)
{
    if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus() && m_canFocused) {
        SetFocus();
        ButtonClick();
        message.Result = 1;
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}
