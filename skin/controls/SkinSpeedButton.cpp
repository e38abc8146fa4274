#include "skin/controls/SkinSpeedButton.h"

#include "skin/controls/SkinButtonTwins.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Label.h"

namespace {

void PublishSkinSpeedButton(TPublisher<TskSkinSpeedButton>& p)
{
    using B = TskSkinSpeedButton;
    RegisterEnum<TskButtonLayout>(L"TskButtonLayout", {L"blGlyphLeft", L"blGlyphRight", L"blGlyphTop", L"blGlyphBottom"});
    PublishControlGroups(p, {pgCaption, pgAction, pgAlign, pgEnabled, pgPopupMenu, pgHints, pgMouseEvents, pgResize});
    p.Property(L"Down", L"Boolean", &B::Down, &B::SetDown)
        .Property(L"GroupIndex", L"Integer", &B::GroupIndex, &B::SetGroupIndex)
        .Property(L"AllowAllUp", L"Boolean", &B::AllowAllUp, &B::SetAllowAllUp)
        .Property(L"RepeatMode", L"Boolean", &B::RepeatMode, &B::SetRepeatMode)
        .Property(L"RepeatInterval", L"Integer", &B::RepeatInterval, &B::SetRepeatInterval)
        .Property(L"Flat", L"Boolean", &B::Flat, &B::SetFlat)
        .Property(L"Glyph", L"TBitmap", &B::Glyph, &B::SetGlyph)
        .Property(L"NumGlyphs", L"TskNumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs)
        .Property(L"ImageList", L"TCustomImageList", &B::ImageList, &B::SetImageList)
        .Property(L"ImageIndex", L"Integer", &B::ImageIndex, &B::SetImageIndex)
        .Property(L"ShowCaption", L"Boolean", &B::ShowCaption, &B::SetShowCaption)
        .Property(L"WidthWithCaption", L"Integer", &B::WidthWithCaption, &B::SetWidthWithCaption)
        .Property(L"WidthWithoutCaption", L"Integer", &B::WidthWithoutCaption, &B::SetWidthWithoutCaption)
        .Property(L"Layout", L"TskButtonLayout", &B::Layout, &B::SetLayout)
        .Property(L"Margin", L"Integer", &B::Margin, &B::SetMargin)
        .Property(L"Spacing", L"Integer", &B::Spacing, &B::SetSpacing)
        .Property(L"UseSkinSize", L"Boolean", &B::UseSkinSize, &B::SetUseSkinSize)
        .Property(L"UseSkinFontColor", L"Boolean", &B::UseSkinFontColor, &B::SetUseSkinFontColor)
        .Property(L"OnClick", L"TNotifyEvent", &B::OnClick, &B::OnClick)
        .Property(L"OnPaint", L"TskButtonPaintEvent", &B::OnPaint, &B::OnPaint);
}

}  // namespace

TskSkinSpeedButton::TskSkinSpeedButton(TComponent* owner)
    : TskGraphicSkinCustomControl(owner)
{
    PublishProperties<TskSkinSpeedButton, TskGraphicSkinCustomControl>(&PublishSkinSpeedButton);
    // No csClickEvents: clicks come from ButtonClick alone.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetSkinDataName(L"toolbutton");
    SetBounds(Left(), Top(), 25, 25);
}

TskSkinSpeedButton::~TskSkinSpeedButton()
{
    m_repeater.Stop();
    StopAnimate();
    StopMorph();
    SetComponentReference<TCustomImageList>(this, m_imageList, nullptr);
}

void TskSkinSpeedButton::SetDown(bool value) { TskButtonTwins::SetDown(*this, value); }

void TskSkinSpeedButton::SetFlat(bool value)
{
    m_flat = value;
    TControlStyle style = ControlStyle();
    if (value)
        style.Exclude(csOpaque);
    else
        style.Include(csOpaque);
    SetControlStyle(style);
    Repaint();
}

void TskSkinSpeedButton::SetImageList(TCustomImageList* value) { SetComponentReference(this, m_imageList, value); }

void TskSkinSpeedButton::SetImageIndex(int value)
{
    m_imageIndex = value;
    if (m_imageList || dynamic_cast<IskSpeedButtonBar*>(Parent()))
        Repaint();
}

void TskSkinSpeedButton::SetShowCaption(bool value)
{
    if (value == m_showCaption)
        return;
    m_showCaption = value;
    if (m_widthWithCaption > 0 && m_widthWithoutCaption > 0)
        SetWidth(value ? m_widthWithCaption : m_widthWithoutCaption);
    else
        Repaint();
}

void TskSkinSpeedButton::Notification(TComponent* component, TOperation operation)
{
    TskGraphicSkinCustomControl::Notification(component, operation);
    TskButtonTwins::ForgetImageList(*this, component, operation);
}

void TskSkinSpeedButton::LoadSkinEntry()
{
    TskGraphicSkinCustomControl::LoadSkinEntry();
    TskButtonTwins::LoadSkinEntry(*this, &TskButtonSkinValues::activeSkinRect, [this](const TskDataSkinButtonControl& entry) {
        TSpeedButtonSkin& s = m_skin;
        s.menuMarkerRect = entry.menumarkerrect;
        s.menuMarkerActiveRect = entry.menumarkeractiverect;
        s.menuMarkerDownRect = entry.menumarkerdownrect;
        s.menuMarkerFlatRect = entry.menumarkerflatrect;
        s.menuMarkerTransparentColor = entry.menumarkertransparentcolor;
        if (m_flat)
            s.morphing = false;
        if (IsNullRect(s.menuMarkerActiveRect))
            s.menuMarkerActiveRect = s.menuMarkerRect;
        if (IsNullRect(s.menuMarkerDownRect))
            s.menuMarkerDownRect = s.menuMarkerActiveRect;
        if (IsNullRect(s.menuMarkerFlatRect))
            s.menuMarkerFlatRect = s.menuMarkerRect;
    });
}

void TskSkinSpeedButton::FitToSkin(int& width, int& height)
{
    if (!TskButtonTwins::FitToOwnSize(*this, width, height))
        TskGraphicSkinCustomControl::FitToSkin(width, height);
}

void TskSkinSpeedButton::ApplySkin()
{
    StopAnimate();
    StopMorph();
    TskGraphicSkinCustomControl::ApplySkin();
    if (MorphingAllowed() && Skinned() && m_mouseIn)
        m_morphFactor = 1;
}

void TskSkinSpeedButton::ButtonClick()
{
    RunButtonClick(*this, OnClick, Designing());
}

void TskSkinSpeedButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TskGraphicSkinCustomControl::ActionChange(sender, checkDefaults);
    TskButtonTwins::ActionChanged(*this, sender);
}

void TskSkinSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskGraphicSkinCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        TskButtonTwins::PressLeft(*this);
}

void TskSkinSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        ReleaseLeft();
    // The click may have hidden the button or taken it off its parent.
    if (Parent() && Visible())
        TskGraphicSkinCustomControl::MouseUp(button, shift, x, y);
}

void TskSkinSpeedButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER: CMMouseEnter(message); return;
    case CM_MOUSELEAVE: CMMouseLeave(message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(message); return;
    case CM_DIALOGCHAR: CMDialogChar(message); return;
    case WM_CAPTURECHANGED:
        // Heard through the parent's window, which held the capture for the button.
        TskGraphicSkinCustomControl::Dispatch(message);
        if (LostMouseMidPress(*this, message))
            LosePress();
        return;
    case CM_TEXTCHANGED:
        TskGraphicSkinCustomControl::Dispatch(message);
        TskButtonTwins::CaptionChanged(*this);
        return;
    }
    TskGraphicSkinCustomControl::Dispatch(message);
}

void TskSkinSpeedButton::CMMouseEnter(TMessage& message)
{
    TskGraphicSkinCustomControl::Dispatch(message);
    if (Designing())
        return;
    m_mouseIn = true;
    TskButtonTwins::MouseCameIn(*this, (m_groupIndex == 0 || !m_down) && Enabled());
}

void TskSkinSpeedButton::CMMouseLeave(TMessage& message)
{
    TskGraphicSkinCustomControl::Dispatch(message);
    if (Designing())
        return;
    m_mouseIn = false;
    TskButtonTwins::MouseWentOut(*this, (m_groupIndex == 0 || !m_down) && Enabled());
}

void TskSkinSpeedButton::CMEnabledChanged(TMessage& message)
{
    TskGraphicSkinCustomControl::Dispatch(message);
    TskButtonTwins::EnabledChanged(*this);
    Repaint();
}

void TskSkinSpeedButton::CMDialogChar(TMessage& message)
{
    if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
        Parent()->Showing()) {
        ButtonClick();
        message.Result = 1;
        return;
    }
    TskGraphicSkinCustomControl::Dispatch(message);
}
