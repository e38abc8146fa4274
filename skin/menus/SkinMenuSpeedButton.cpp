#include "skin/menus/SkinMenuSpeedButton.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/menus/SkinImagesMenu.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"
#include "toolkit/objects/ComponentReference.h"

namespace {

void PublishSkinMenuSpeedButton(TPublisher<TskSkinMenuSpeedButton>& p)
{
    using B = TskSkinMenuSpeedButton;
    RegisterEnum<TskTrackPosition>(L"TskTrackPosition", {L"sktpRight", L"sktpBottom"});
    p.Property(L"SkinPopupMenu", L"TskSkinPopupMenu", &B::SkinPopupMenu, &B::SetSkinPopupMenu)
        .Property(L"SkinImagesMenu", L"TskSkinImagesMenu", &B::SkinImagesMenu, &B::SetSkinImagesMenu)
        .Property(L"UseImagesMenuImage", L"Boolean", &B::UseImagesMenuImage, &B::SetUseImagesMenuImage)
        .Property(L"UseImagesMenuCaption", L"Boolean", &B::UseImagesMenuCaption, &B::SetUseImagesMenuCaption)
        .Property(L"TrackButtonMode", L"Boolean", &B::TrackButtonMode, &B::SetTrackButtonMode)
        .Property(L"TrackPosition", L"TskTrackPosition", &B::TrackPosition, &B::SetTrackPosition)
        .Property(L"NewStyle", L"Boolean", &B::NewStyle, &B::SetNewStyle)
        .Property(L"OnShowTrackMenu", L"TNotifyEvent", &B::OnShowTrackMenu, &B::OnShowTrackMenu)
        .Property(L"OnHideTrackMenu", L"TNotifyEvent", &B::OnHideTrackMenu, &B::OnHideTrackMenu);
}

}  // namespace

TskSkinMenuSpeedButton::TskSkinMenuSpeedButton(TComponent* owner) : TskSkinSpeedButton(owner)
{
    PublishProperties<TskSkinMenuSpeedButton, TskSkinSpeedButton>(&PublishSkinMenuSpeedButton);
    SetSkinDataName(L"toolmenubutton");
}

TskSkinMenuSpeedButton::~TskSkinMenuSpeedButton()
{
    SetSkinImagesMenu(nullptr);
    SetComponentReference<TskSkinPopupMenu>(this, m_skinPopupMenu, nullptr);
}

void TskSkinMenuSpeedButton::SetSkinPopupMenu(TskSkinPopupMenu* value)
{
    SetComponentReference(this, m_skinPopupMenu, value);
}

void TskSkinMenuSpeedButton::SetSkinImagesMenu(TskSkinImagesMenu* value)
{
    if (m_skinImagesMenu && m_skinImagesMenu != value) {
        // The old menu must not call into a button that no longer follows it.
        m_skinImagesMenu->OnInternalChange = nullptr;
        m_skinImagesMenu->OnInternalClose = nullptr;
    }
    SetComponentReference(this, m_skinImagesMenu, value);
    if (m_skinImagesMenu)
        m_skinImagesMenu->OnInternalChange = TNotifyEvent(this, &TskSkinMenuSpeedButton::ImagesMenuChanged);
    Repaint();
}

void TskSkinMenuSpeedButton::SetTrackButtonMode(bool value)
{
    m_trackButtonMode = value;
    if (!Skinned())
        Repaint();
}

void TskSkinMenuSpeedButton::SetTrackPosition(TskTrackPosition value)
{
    m_trackPosition = value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetNewStyle(bool value)
{
    m_newStyle = value;
    if (value)
        SetSkinDataName(L"resizetoolbutton");
}

void TskSkinMenuSpeedButton::Notification(TComponent* component, TOperation operation)
{
    TskSkinSpeedButton::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinPopupMenu)
        m_skinPopupMenu = nullptr;
    if (component == m_skinImagesMenu)
        m_skinImagesMenu = nullptr;
}

void TskSkinMenuSpeedButton::LoadSkinEntry()
{
    TskSkinSpeedButton::LoadSkinEntry();
    auto* entry = dynamic_cast<TskDataSkinMenuButtonControl*>(SkinEntry());
    m_trackButtonRect = entry ? entry->trackbuttonrect : TRect{};
}

bool TskSkinMenuSpeedButton::PlainEntryName() const
{
    const String& name = SkinDataName();
    return name == L"resizebutton" || name == L"resizetoolbutton" || name == L"toolbutton" || name == L"bigtoolbutton";
}

TRect TskSkinMenuSpeedButton::TrackZone() const
{
    if (m_newStyle && m_trackPosition == sktpBottom)
        return {0, Height() - 15, Width(), Height()};
    return {Width() - 15, 0, Width(), Height()};
}

TRect TskSkinMenuSpeedButton::ShiftedTrackButtonRect() const
{
    TRect r = m_trackButtonRect;
    if (ResizeKind() == skrWidth)
        r = OffsetRect(r, Width() - RectWidth(SkinRect()), 0);
    else if (ResizeKind() == skrHeight)
        r = OffsetRect(r, 0, Height() - RectHeight(SkinRect()));
    return r;
}

bool TskSkinMenuSpeedButton::MenuHitTest(int x, int y)
{
    if (!m_skinPopupMenu && !m_skinImagesMenu)
        return false;
    if (!m_trackButtonMode)
        return true;
    LoadSkinEntry();
    const TRect zone = Skinned() && !PlainEntryName() ? ShiftedTrackButtonRect() : TrackZone();
    // Edges included.
    return x >= zone.Left && x <= zone.Right && y >= zone.Top && y <= zone.Bottom;
}

void TskSkinMenuSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        m_menuOpen = MenuHitTest(x, y);
        SetMouseIn(true);
        if (m_menuOpen) {
            if (!Down())
                SetDown(true);
            OpenMenus();
            return;
        }
    }
    TskSkinSpeedButton::MouseDown(button, shift, x, y);
}

void TskSkinMenuSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_menuOpen)
        return;
    TskSkinSpeedButton::MouseUp(button, shift, x, y);
}

void TskSkinMenuSpeedButton::OpenMenus()
{
    POINT origin = ClientToScreen({0, 0});
    const RECT r{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
    bool opened = false;
    if (m_skinPopupMenu) {
        if (OnShowTrackMenu)
            OnShowTrackMenu(this);
        m_skinPopupMenu->PopupAtRectForControl(this, r, false);
        opened = m_skinPopupMenu->OpenFor(this);
    }
    if (m_skinImagesMenu) {
        if (OnShowTrackMenu)
            OnShowTrackMenu(this);
        m_skinImagesMenu->OnInternalClose = TNotifyEvent(this, &TskSkinMenuSpeedButton::ImagesMenuClosed);
        m_skinImagesMenu->PopupAtRect(r);
        opened = opened || m_skinImagesMenu->PopupWindow();
    }
    if (!opened && m_menuOpen) {
        // Nothing opened (no skinned form shows the menu, or the grid has no images), so no close
        // will come: the button comes up at once instead of staying down for good.
        m_menuOpen = false;
        SetDown(false);
        if (OnHideTrackMenu)
            OnHideTrackMenu(this);
    }
}

void TskSkinMenuSpeedButton::MenuClosed(TMessage&)
{
    m_menuOpen = false;
    SetDown(false);
    SetMouseIn(false);
    if (OnHideTrackMenu)
        OnHideTrackMenu(this);
    Repaint();
}

void TskSkinMenuSpeedButton::ImagesMenuClosed(TObject*)
{
    m_menuOpen = false;
    SetDown(false);
    if (OnHideTrackMenu)
        OnHideTrackMenu(this);
    SetMouseIn(false);
    Repaint();
}

void TskSkinMenuSpeedButton::ImagesMenuChanged(TObject*) { Repaint(); }

void TskSkinMenuSpeedButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SKINMENU_CLOSED: MenuClosed(message); return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (Designing())
            return;
        if (m_menuOpen) {
            SetMouseIn(message.Msg == CM_MOUSEENTER);
            return;
        }
        break;
    }
    TskSkinSpeedButton::Dispatch(message);
}
