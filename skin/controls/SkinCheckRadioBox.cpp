#include "skin/controls/SkinCheckRadioBox.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/WinControl.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kMorphInterval = 20;
constexpr double kMorphStep = 0.2;

void PublishCheckRadioBox(TPublisher<TskSkinCheckRadioBox>& p)
{
    RegisterEnum<TCheckBoxState>(L"TCheckBoxState", {L"cbUnchecked", L"cbChecked", L"cbGrayed"});
    using B = TskSkinCheckRadioBox;
    p.Property(L"WordWrap", L"Boolean", &B::WordWrap, &B::SetWordWrap)
        .Property(L"AllowGrayed", L"Boolean", &B::AllowGrayed, &B::SetAllowGrayed)
        .Property(L"State", L"TCheckBoxState", &B::State, &B::SetState)
        .Property(L"Images", L"TCustomImageList", &B::Images, &B::SetImages)
        .Property(L"ImageIndex", L"Integer", &B::ImageIndex, &B::SetImageIndex)
        .Property(L"UseSkinFontColor", L"Boolean", &B::UseSkinFontColor, &B::SetUseSkinFontColor)
        .Property(L"CanFocused", L"Boolean", &B::CanFocused, &B::SetCanFocused)
        .Property(L"Radio", L"Boolean", &B::Radio, &B::SetRadio)
        .Property(L"Checked", L"Boolean", &B::Checked, &B::SetChecked)
        .Property(L"GroupIndex", L"Integer", &B::GroupIndex, &B::SetGroupIndex)
        .Property(L"Flat", L"Boolean", &B::Flat, &B::SetFlat)
        .Property(L"OnClick", L"TNotifyEvent", &B::OnClick, &B::OnClick);
    PublishControlGroups(p, {pgAction, pgPopupMenu, pgHints, pgTabs, pgCaption, pgAlign, pgEnabled, pgMouseEvents,
                             pgResize, pgKeyEvents, pgFocusEvents});
}

const TRect& OrElse(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

}  // namespace

TskSkinCheckRadioBox::TskSkinCheckRadioBox(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinCheckRadioBox, TskSkinCustomControl>(&PublishCheckRadioBox);
    SetSkinDataName(L"checkbox");
    // The box fires OnClick itself when its value changes, not on every release as the library would.
    TControlStyle style = ControlStyle();
    style.Exclude(csClickEvents);
    SetControlStyle(style);
    SetCanFocused(true);
    SetBounds(Left(), Top(), 150, 25);
}

TskSkinCheckRadioBox::~TskSkinCheckRadioBox()
{
    StopMorph();
    SetComponentReference<TCustomImageList>(this, m_images, nullptr);
}

void TskSkinCheckRadioBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomControl::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        SetImages(nullptr);
}

void TskSkinCheckRadioBox::SetWordWrap(bool value)
{
    if (m_wordWrap == value)
        return;
    m_wordWrap = value;
    if (m_flat)
        Repaint();
}

void TskSkinCheckRadioBox::SetAllowGrayed(bool value)
{
    m_allowGrayed = value;
    Repaint();
}

void TskSkinCheckRadioBox::SetImages(TCustomImageList* value)
{
    SetComponentReference<TCustomImageList>(this, m_images, value);
    Repaint();
}

void TskSkinCheckRadioBox::SetImageIndex(int value)
{
    m_imageIndex = value;
    Repaint();
}

void TskSkinCheckRadioBox::SetFlat(bool value)
{
    m_flat = value;
    Repaint();
}

void TskSkinCheckRadioBox::SetCanFocused(bool value)
{
    m_canFocused = value;
    SetTabStop(value);
}

void TskSkinCheckRadioBox::SetRadio(bool value)
{
    m_radio = value;
    if ((!Skinned() && DrawDefault()) || Designing())
        Repaint();
    if (Designing() && !ComponentState().Contains(csLoading)) {
        SetSkinDataName(value ? L"radiobox" : L"checkbox");
        m_groupIndex = value ? 1 : 0;
    }
}

void TskSkinCheckRadioBox::FireOnClick()
{
    if (OnClick)
        OnClick(this);
}

void TskSkinCheckRadioBox::SetState(TCheckBoxState value)
{
    m_state = value;
    m_checked = value == cbChecked;
    Repaint();
    FireOnClick();
}

void TskSkinCheckRadioBox::SetChecked(bool value)
{
    m_checked = value;
    // Unchecking a grayed box leaves it grayed.
    if (value || m_state == cbChecked)
        m_state = value ? cbChecked : cbUnchecked;
    Repaint();
    if (m_checked && m_groupIndex != 0)
        UncheckGroup();
    if (!m_radio || m_checked)
        FireOnClick();
}

void TskSkinCheckRadioBox::UncheckGroup()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TskSkinCheckRadioBox*>(parent->Controls(i));
        if (other && other != this && other->m_groupIndex == m_groupIndex && other->m_checked)
            other->SetChecked(false);
    }
}

void TskSkinCheckRadioBox::Toggle()
{
    if (!m_radio)
        SetChecked(!m_checked);
    else if (!m_checked)
        SetChecked(true);
}

bool TskSkinCheckRadioBox::IsMorphEnabled() const
{
    return m_skin.morphing && SkinData() && SkinEntryIndexOf(SkinData(), SkinDataName()) != -1 &&
           SkinData()->EnableSkinEffects();
}

bool TskSkinCheckRadioBox::FocusedActive() const
{
    return m_hover || (m_canFocused && HandleAllocated() && Focused());
}

void TskSkinCheckRadioBox::UpdateActiveState()
{
    if (IsMorphEnabled() && Skinned())
        StartMorph();
    else
        Invalidate();
}

void TskSkinCheckRadioBox::StartMorph()
{
    if (!m_morphTimer.Running())
        m_morphTimer.Start(kMorphInterval, TNotifyEvent(this, &TskSkinCheckRadioBox::MorphTimerTick));
}

void TskSkinCheckRadioBox::StopMorph() { m_morphTimer.Stop(); }

void TskSkinCheckRadioBox::MorphTimerTick(TObject*)
{
    const bool active = FocusedActive();
    if (!Skinned() || !IsMorphEnabled()) {
        m_morphFactor = active ? 1 : 0;
        StopMorph();
        return;
    }
    // Whole fifths, so that five ticks reach either end exactly.
    if (active && m_morphFactor < 1) {
        m_morphFactor = std::min(1.0, std::round((m_morphFactor + kMorphStep) * 5) / 5);
        Repaint();
    } else if (active || m_morphFactor <= 0) {
        m_morphFactor = active ? 1 : 0;
        StopMorph();
        Repaint();
    } else {
        m_morphFactor = std::max(0.0, std::round((m_morphFactor - kMorphStep) * 5) / 5);
        Repaint();
    }
}

void TskSkinCheckRadioBox::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    if (!Skinned()) {
        m_skin.morphing = false;
        m_morphFactor = 0;
        return;
    }
    auto* entry = dynamic_cast<TskDataSkinCheckRadioControl*>(SkinEntry());
    if (!entry)
        return;
    TCheckRadioSkin& s = m_skin;
    static_cast<TskSkinFontKeys&>(s) = *entry;
    s.activeFontColor = entry->activefontcolor;
    s.unenabledFontColor = entry->unenabledfontcolor;
    s.frameFontColor = entry->framefontcolor;
    s.morphing = entry->morphing && !m_flat;
    s.morphKind = static_cast<int>(entry->morphkind);
    s.activeSkinRect = OrElse(entry->activeskinrect, SkinRect());
    s.checkImageArea = entry->checkimagearea;
    s.textArea = entry->textarea;
    s.checkImageRect = entry->checkimagerect;
    s.uncheckImageRect = entry->uncheckimagerect;
    s.activeCheckImageRect = OrElse(entry->activecheckimagerect, entry->checkimagerect);
    s.unenabledCheckImageRect = OrElse(entry->unenabledcheckimagerect, entry->checkimagerect);
    s.activeUncheckImageRect = OrElse(entry->activeuncheckimagerect, entry->uncheckimagerect);
    s.unenabledUncheckImageRect = OrElse(entry->unenableduncheckimagerect, entry->uncheckimagerect);
    s.grayedCheckImageRect = entry->grayedcheckimagerect;
    s.activeGrayedCheckImageRect = entry->activegrayedcheckimagerect;
    if (m_flat)
        SetMaskPicture(nullptr);  // a flat box has no region
}

void TskSkinCheckRadioBox::FitToSkin(int& width, int& height)
{
    if (m_flat)
        return;  // any size stands
    TskSkinCustomControl::FitToSkin(width, height);
    if (!Skinned())
        return;
    const int dx = width - RectWidth(SkinRect());
    m_textRect = m_skin.textArea;
    m_textRect.Right += dx;
    TRect area = m_skin.checkImageArea;
    if (area.Right > m_skin.textArea.Right)
        area = OffsetRect(area, dx, 0);
    const int bw = RectWidth(m_skin.checkImageRect);
    const int bh = RectHeight(m_skin.checkImageRect);
    m_boxRect.Left = area.Left + RectWidth(area) / 2 - bw / 2;
    m_boxRect.Top = area.Top + RectHeight(area) / 2 - bh / 2;
    m_boxRect.Right = m_boxRect.Left + bw;
    m_boxRect.Bottom = m_boxRect.Top + bh;
}

void TskSkinCheckRadioBox::ApplySkin()
{
    if (m_flat) {
        LoadSkinEntry();
        Repaint();
        return;
    }
    StopMorph();
    TskSkinCustomControl::ApplySkin();
    if (IsMorphEnabled() && Skinned() && FocusedActive())
        m_morphFactor = 1;
}

void TskSkinCheckRadioBox::ParentBkgndChanged()
{
    if (m_flat)
        Repaint();
}

void TskSkinCheckRadioBox::ActionChange(TObject* sender, bool checkDefaults)
{
    TskSkinCustomControl::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender))
        if (!checkDefaults || !m_checked)
            SetChecked(action->Checked());
}

void TskSkinCheckRadioBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!m_hover) {
        m_hover = true;
        UpdateActiveState();
    }
    TskSkinCustomControl::MouseDown(button, shift, x, y);
}

void TskSkinCheckRadioBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !m_hover)
        return;
    if (m_allowGrayed && !m_radio && m_state == cbUnchecked) {
        m_state = cbGrayed;
        Repaint();
        FireOnClick();
    } else {
        Toggle();
    }
}

void TskSkinCheckRadioBox::WndProc(TMessage& message)
{
    if (m_canFocused) {
        switch (message.Msg) {
        case WM_KEYUP:
            if (message.WParam == VK_SPACE && Focused())
                Toggle();
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!Designing() && !Focused()) {
                m_clickGuard = true;
                ::SetFocus(Handle());
                m_clickGuard = false;
                if (!Focused())
                    return;  // another control kept the focus: the press is dropped
            }
            break;
        case CN_COMMAND:
            if (m_clickGuard)
                return;
            break;
        }
    }
    TskSkinCustomControl::WndProc(message);
}

void TskSkinCheckRadioBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // A child's DrawParentImage asks for the picture this way; a flat box has none of its own.
        if (!InPaintMessage() && !m_flat)
            PaintWindow(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    case WM_MOVE:
        TskSkinCustomControl::Dispatch(message);
        Invalidate();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(message);
        if (m_canFocused)
            UpdateActiveState();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (IsMorphEnabled()) {
            StopMorph();
            m_morphFactor = 0;
        }
        m_hover = false;
        Repaint();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus() && m_canFocused) {
            SetFocus();
            Toggle();
            message.Result = 1;
            return;
        }
        break;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (Skinned() || Designing() || DrawDefault())
            Repaint();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(message);
        if (!Designing()) {
            m_hover = message.Msg == CM_MOUSEENTER;
            UpdateActiveState();
        }
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}
