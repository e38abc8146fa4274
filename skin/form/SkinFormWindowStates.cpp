// The skinned form's own window states: minimize, maximize and restore move and size the form
// themselves, roll-up shrinks it to its caption, the tray takes the application, the first show
// places the form on its monitor, a drag docks it to the edges of its area, and the size fixes.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/form/SkinFormStatusBar.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/form/SkinFormTray.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/controls/SizeConstraints.h"
#include "toolkit/objects/Timer.h"

namespace {

TRect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TRect BoundsOf(const TControl* control)
{
    const RECT r = control->BoundsRect();
    return ToRect(r);
}

TskSideAlign SideOf(TAlign align)
{
    switch (align) {
    case alTop: return skaTop;
    case alBottom: return skaBottom;
    case alLeft: return skaLeft;
    case alRight: return skaRight;
    default: return skaOther;
    }
}

// The free part of the main form's client area, where its MDI children lie.
TRect MainFormMDIClientRect()
{
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main)
        return {};
    std::vector<TskAlignedControl> controls;
    for (int i = 0; i < main->ControlCount(); ++i) {
        TControl* control = main->Controls(i);
        if (control->Visible())
            controls.push_back({SideOf(control->Align()), BoundsOf(control)});
    }
    return MDIClientRect(main->ClientWidth(), main->ClientHeight(), controls);
}

}  // namespace

TRect TskSkinForm::GetMDIClientRect() const { return MainFormMDIClientRect(); }

TRect TskSkinForm::MonitorArea(bool workArea) const
{
    RECT area{};
    GetMonitorWorkArea(m_form->HandleAllocated() ? m_form->Handle() : nullptr, workArea, area);
    return ToRect(area);
}

// ---- window states ----------------------------------------------------------------------------------

void TskSkinForm::SetWindowState(TWindowState state)
{
    if (state == m_formState)
        return;
    const auto alive = LifeWatch();
    // A maximized MDI child shows no frame objects: the hovered one is left while the frame still
    // shows, and its leave handler may free the form.
    if (state == wsMaximized && IsMDIChild()) {
        m_mouseTimer->SetEnabled(false);
        TestActiveObject(-1, -1, false);
        if (alive.expired())
            return;
    }
    const TWindowState previous = m_formState;
    const bool mainForm = Application && Application->MainForm() == m_form;
    // The main form's minimize is the application's: the form itself stays as it was.
    if (!(state == wsMinimized && mainForm))
        m_formState = state;
    switch (state) {
    case wsNormal:
        if (previous == wsMaximized && m_rolledUp && !m_maximizedWhileRolledUp) {
            SetRollUpState(false);
            if (alive.expired())
                return;
        }
        m_maximizedWhileRolledUp = false;
        DoRestore();
        break;
    case wsMinimized: DoMinimize(); break;
    case wsMaximized:
        m_maximizedWhileRolledUp = m_rolledUp;
        DoMaximize();
        break;
    }
}

void TskSkinForm::DoMinimize()
{
    const bool mainForm = Application && Application->MainForm() == m_form;
    if (mainForm || !m_supportNCArea) {
        if (Application)
            Application->Minimize();
    } else {
        if (IsNullRect(m_restoreBounds))
            m_restoreBounds = BoundsOf(m_form);
        const TPoint place = GetMinimizedPosition();
        m_form->SetBounds(place.X, place.Y, GetMinWidth(), GetMinHeight());
        if (IsMDIChild() && Application->MainForm() && Application->MainForm()->HandleAllocated())
            ::SendMessageW(Application->MainForm()->Handle(), WM_SKINFORM_MDICHILD_RESTORED, 0, 0);
    }
    if (OnMinimize)
        OnMinimize(this);
}

void TskSkinForm::DoMaximize()
{
    if (IsNullRect(m_restoreBounds))
        m_restoreBounds = BoundsOf(m_form);
    if (IsMDIChild()) {
        const TRect client = MainFormMDIClientRect();
        const int oldWidth = m_form->Width(), oldHeight = m_form->Height();
        m_form->SetBounds(0, 0, RectWidth(client), RectHeight(client));
        if (m_form->Width() == oldWidth && m_form->Height() == oldHeight)
            RefreshFrameSize();
        if (Application->MainForm() && Application->MainForm()->HandleAllocated())
            ::SendMessageW(Application->MainForm()->Handle(), WM_SKINFORM_MDICHILD_MAXIMIZED, 0, 0);
    } else {
        const TRect area = MaximizedBounds();
        m_form->SetBounds(area.Left, area.Top, RectWidth(area), RectHeight(area));
    }
    GateStatusBarGrip(false);
    if (OnMaximize)
        OnMaximize(this);
}

TRect TskSkinForm::MaximizedBounds() const
{
    TRect area = MonitorArea(!m_maximizeOnFullScreen);
    const TRect monitor = MonitorArea(false);
    // A task bar that hides itself stays reachable under a form that leaves the screen's edge free.
    if (area == monitor && Screen && area == (TRect{0, 0, Screen->Width(), Screen->Height()}))
        area = {area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
    return area;
}

void TskSkinForm::FollowDisplayChange()
{
    if (!m_supportNCArea || !m_skinnable || m_form->BorderStyle() == bsNone || !m_form->HandleAllocated())
        return;
    // The skinned maximised state is our own bounds, which the system does not move with the screen.
    if (m_formState == wsMaximized && !IsMDIChild()) {
        const TRect area = MaximizedBounds();
        if (area != BoundsOf(m_form))
            m_form->SetBounds(area.Left, area.Top, RectWidth(area), RectHeight(area));
        return;
    }
    if (m_form->Width() > GetMaxWidth() || m_form->Height() > GetMaxHeight())
        RefreshFrameSize();
}

void TskSkinForm::DoRestore()
{
    m_rolledUpInMaximized = false;
    const TRect bounds = IsNullRect(m_restoreBounds) ? BoundsOf(m_form) : m_restoreBounds;
    if (m_supportNCArea) {
        const int oldWidth = m_form->Width(), oldHeight = m_form->Height();
        if (m_firstShowPending) {
            m_firstShowPending = false;
            const TPoint place = GetPositionInMonitor({bounds.Left, bounds.Top}, RectWidth(bounds), RectHeight(bounds));
            m_form->SetBounds(place.X, place.Y, RectWidth(bounds), RectHeight(bounds));
        } else {
            m_form->SetBounds(bounds.Left, bounds.Top, RectWidth(bounds), RectHeight(bounds));
        }
        m_mouseTimer->SetEnabled(true);
        if (m_form->Width() == oldWidth && m_form->Height() == oldHeight)
            RefreshFrameSize();
        if (m_form->HandleAllocated())
            m_form->Repaint();
        if (IsMDIChild() && Application->MainForm() && Application->MainForm()->HandleAllocated())
            ::SendMessageW(Application->MainForm()->Handle(), WM_SKINFORM_MDICHILD_RESTORED, 0, 0);
    } else {
        m_form->SetBounds(bounds.Left, bounds.Top, RectWidth(bounds), RectHeight(bounds));
        m_mouseTimer->SetEnabled(true);
    }
    m_restoreBounds = {};
    GateStatusBarGrip(true);
    if (OnRestore)
        OnRestore(this);
}

void TskSkinForm::RefreshFrameSize()
{
    if (!m_form->HandleAllocated())
        return;
    // One frame change: the system asks for the frame's sizes again (WM_NCCALCSIZE) and holds the
    // size it is given to the form's limits (WM_GETMINMAXINFO), as any resize would, so a form past
    // new limits shrinks to them. A client area of a new size reports through WM_SIZE; one that kept
    // its size brings none, and the frame's layout, objects and shape follow here instead.
    const int width = m_form->Constraints()->ConstrainWidth(m_form->Width());
    const int height = m_form->Constraints()->ConstrainHeight(m_form->Height());
    const unsigned sizeMessages = m_sizeMessages;
    const auto alive = LifeWatch();
    ::SetWindowPos(m_form->Handle(), nullptr, 0, 0, width, height,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (alive.expired() || m_sizeMessages != sizeMessages)
        return;
    TMessage size{WM_SIZE, SIZE_RESTORED, 0, 0};
    WMSize(size);
}

TPoint TskSkinForm::GetMinimizedPosition()
{
    std::vector<TPoint> taken;
    auto collect = [&](TForm* other) {
        if (other == m_form || !other->Visible())
            return;
        if (TskSkinForm* skinForm = GetSkinForm(other); skinForm && skinForm->FormState() == wsMinimized)
            taken.push_back({other->Left(), other->Top()});
    };
    TRect area;
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (IsMDIChild() && main) {
        const TRect client = MainFormMDIClientRect();
        area = {0, 0, RectWidth(client), RectHeight(client)};
        for (int i = 0; i < main->MDIChildCount(); ++i)
            collect(main->MDIChildren(i));
    } else {
        area = MonitorArea(true);
        for (int i = 0; Screen && i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) != main)
                collect(Screen->Forms(i));
    }
    return MinimizedPosition(area, GetMinWidth(), GetMinHeight(), taken);
}

// ---- roll-up ------------------------------------------------------------------------------------------

void TskSkinForm::SetRollUpState(bool rolledUp)
{
    if (!m_skinned && !m_supportNCArea)
        return;
    if (!m_borderIcons.Contains(TskBorderIcon::biRollUp))
        return;
    if ((m_rolledUp && m_formState == wsMaximized && !m_rolledUpInMaximized) || m_formState == wsMinimized)
        return;
    if (m_formState == wsMaximized)
        m_rolledUpInMaximized = rolledUp;
    if (OnSetRollUpState) {
        OnSetRollUpState(rolledUp);
        m_rolledUp = rolledUp;
        return;
    }
    // A second roll-up would take the caption's height for the height to come back to.
    if (rolledUp == m_rolledUp)
        return;
    m_rolledUp = rolledUp;
    const auto alive = LifeWatch();
    if (m_supportNCArea) {
        RollUpFrame(rolledUp);
    } else if (m_skinData->RollUpPicture()->Empty()) {
        m_rolledUp = false;
    } else if (rolledUp) {
        m_heightBeforeRollUp = m_form->Height();
        RollUpClient();
    } else {
        RollDownClient();
    }
    if (alive.expired())
        return;
    if (OnChangeRollUpState)
        OnChangeRollUpState(this);
}

void TskSkinForm::RollUpFrame(bool rolledUp)
{
    if (rolledUp) {
        m_heightBeforeRollUp = m_form->Height();
        m_form->SetHeight(GetMinHeight());
    } else if (m_clientHeight != 0) {
        m_form->SetClientHeight(m_clientHeight);
    } else {
        m_form->SetHeight(m_heightBeforeRollUp);
    }
}

void TskSkinForm::CaptionDblClickFrame()
{
    m_captureObject = -1;
    switch (CaptionDblClickAction(m_sizeable, static_cast<TskFormState>(m_formState), m_rolledUp, m_rolledUpInMaximized,
                                  m_borderIcons.Contains(TskBorderIcon::biMaximize))) {
    case TskCaptionDblClick::Restore: SetWindowState(wsNormal); break;
    case TskCaptionDblClick::Maximize: SetWindowState(wsMaximized); break;
    case TskCaptionDblClick::ToggleRollUp: SetRollUpState(!m_rolledUp); break;
    }
}

// ---- status bar -----------------------------------------------------------------------------------

void TskSkinForm::SetStatusBar(TskFormStatusBar* value)
{
    Relink(m_statusBar, value, &TskFormStatusBar::StatusBarComponent);
}

void TskSkinForm::GateStatusBarGrip(bool enabled)
{
    if (m_statusBar && m_statusBar->SizeGrip())
        m_statusBar->SetSizeGripEnabled(enabled);
}

// ---- tray ---------------------------------------------------------------------------------------------

void TskSkinForm::SetTrayIcon(TskFormTrayIcon* value)
{
    Relink(m_trayIcon, value, &TskFormTrayIcon::TrayComponent);
    if (!m_trayIcon)
        return;
    if (!m_alwaysShowInTray)
        m_trayIcon->SetIconVisible(false);
    if (!ComponentState().Contains(csDesigning) && !m_trayIcon->HasDblClick())
        m_trayIcon->SetDblClick(TNotifyEvent(this, &TskSkinForm::TrayIconDblClick));
    GiveTrayPopupMenu();
}

void TskSkinForm::SetMenuSupport(TskSkinFormMenuSupport* support)
{
    m_menuSupport = support;
    GiveMenuEngineSettings();
    GiveTrayPopupMenu();
}

void TskSkinForm::GiveTrayPopupMenu()
{
    if (m_trayIcon && m_menuSupport && !ComponentState().Contains(csDesigning) && !m_trayIcon->PopupMenu())
        m_trayIcon->SetPopupMenu(m_menuSupport->TrayPopupMenu());
}

void TskSkinForm::MinimizeToTray()
{
    if (!m_trayIcon)
        return;
    m_trayIcon->SetMinimizeToTray(true);
    if (Application)
        Application->Minimize();
    if (OnMinimizeToTray)
        OnMinimizeToTray(this);
}

void TskSkinForm::RestoreFromTray()
{
    if (!m_trayIcon)
        return;
    m_trayIcon->SetMinimizeToTray(false);
    m_trayIcon->ShowMainForm();
    if (Application)
        Application->Restore();
    if (!m_alwaysShowInTray)
        m_trayIcon->SetIconVisible(false);
    if (OnRestoreFromTray)
        OnRestoreFromTray(this);
}

void TskSkinForm::TrayIconDblClick(TObject*) { RestoreFromTray(); }

// ---- placement and docking ---------------------------------------------------------------------------

TPoint TskSkinForm::GetPositionInMonitor(TPoint point, int width, int height)
{
    const auto kind = static_cast<TskPositionKind>(m_positionInMonitor);
    if (kind == skpkDefault)
        return point;
    return ::PositionInMonitor(kind, point, width, height, MonitorArea(false), MonitorArea(true));
}

void TskSkinForm::PlaceInMonitor()
{
    const TPoint place = GetPositionInMonitor({m_form->Left(), m_form->Top()}, m_form->Width(), m_form->Height());
    m_form->SetBounds(place.X, place.Y, m_form->Width(), m_form->Height());
}

void TskSkinForm::DoMagnetic(int& x, int& y, int height, int width)
{
    TRect area;
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (IsMDIChild() && main && main->HandleAllocated()) {
        const TRect client = MainFormMDIClientRect();
        POINT origin{client.Left, client.Top};
        ::ClientToScreen(main->Handle(), &origin);
        area = {origin.x, origin.y, origin.x + RectWidth(client), origin.y + RectHeight(client)};
    } else {
        area = MonitorArea(true);
    }
    const POINT cursor = CursorPos();
    const TskBorderExtents extents = LayerBorderExtents();
    const bool border = LayerBorderShown();
    ::DoMagnetic(m_magneticState, area, {cursor.x, cursor.y}, m_magneticSize, border ? &extents : nullptr, x, y,
                 height, width);
}

void TskSkinForm::WMMoving(TMessage& m)
{
    auto* rect = reinterpret_cast<RECT*>(m.LParam);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    int x = rect->left, y = rect->top;
    if (m_formState == wsMaximized && !IsMDIChild()) {
        x = m_form->Left();
        y = m_form->Top();
    } else if (m_magnetic) {
        DoMagnetic(x, y, height, width);
    }
    *rect = {x, y, x + width, y + height};
}
