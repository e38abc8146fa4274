#include "toolkit/forms/Form.h"

#include "toolkit/forms/Application.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/FormServices.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/forms/Screen.h"

#include <algorithm>

namespace {

constexpr UINT kFirstMDIChildId = 0xFF00;

RECT CenteredIn(const RECT& area, int width, int height)
{
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    return {left, top, left + width, top + height};
}

RECT WindowRectOf(TForm* form)
{
    RECT rect{};
    if (form->HandleAllocated())
        ::GetWindowRect(form->Handle(), &rect);
    else
        rect = form->BoundsRect();
    return rect;
}

}  // namespace

TForm* GetParentForm(TControl* control)
{
    if (!control)
        return nullptr;
    while (control->Parent())
        control = control->Parent();
    return dynamic_cast<TForm*>(control);
}

void SendCancelModeToForm(TControl* sender)
{
    if (TForm* form = GetParentForm(sender))
        form->SendCancelMode(sender);
}

void SetFormModalResult(TControl* control, TModalResult result)
{
    if (TForm* form = GetParentForm(control))
        form->SetModalResult(result);
}

void RecheckFormDefaultButton(TControl* control)
{
    if (TForm* form = GetParentForm(control))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

namespace {

void PublishForm(TPublisher<TForm>& p)
{
    RegisterEnum<TFormStyle>(L"TFormStyle", {L"fsNormal", L"fsMDIChild", L"fsMDIForm", L"fsStayOnTop"});
    RegisterEnum<TBorderIcon>(L"TBorderIcon", {L"biSystemMenu", L"biMinimize", L"biMaximize", L"biHelp"});
    RegisterEnum<TWindowState>(L"TWindowState", {L"wsNormal", L"wsMinimized", L"wsMaximized"});
    RegisterEnum<TPosition>(L"TPosition", {L"poDesigned", L"poDefault", L"poDefaultPosOnly", L"poDefaultSizeOnly",
                                           L"poScreenCenter", L"poDesktopCenter", L"poMainFormCenter",
                                           L"poOwnerFormCenter"});
    PublishControlGroups(p, {pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgResize, pgKeyEvents, pgBiDiMode});
    p.Property(L"ActiveControl", L"TWinControl", &TForm::ActiveControl, &TForm::SetActiveControl)
        .Property(L"BorderIcons", L"TBorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
        .Property(L"BorderStyle", L"TFormBorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
        .Property(L"ClientWidth", L"Integer", &TForm::ClientWidth, &TForm::SetClientWidth)
        .Property(L"ClientHeight", L"Integer", &TForm::ClientHeight, &TForm::SetClientHeight)
        .Property(L"FormStyle", L"TFormStyle", &TForm::FormStyle, &TForm::SetFormStyle)
        .Property(L"HelpContext", L"THelpContext", &TForm::HelpContext, &TForm::SetHelpContext)
        .Property(L"Icon", L"TIcon", &TForm::Icon, nullptr)
        .Property(L"KeyPreview", L"Boolean", &TForm::KeyPreview, &TForm::SetKeyPreview)
        .Property(L"Menu", L"TMainMenu", &TForm::Menu, &TForm::SetMenu)
        .Property(L"Position", L"TPosition", &TForm::Position, &TForm::SetPosition)
        .Property(L"WindowState", L"TWindowState", &TForm::WindowState, &TForm::SetWindowState)
        .Property(L"OnCreate", L"TNotifyEvent", &TForm::OnCreate, &TForm::OnCreate)
        .Property(L"OnDestroy", L"TNotifyEvent", &TForm::OnDestroy, &TForm::OnDestroy)
        .Property(L"OnShow", L"TNotifyEvent", &TForm::OnShow, &TForm::OnShow)
        .Property(L"OnHide", L"TNotifyEvent", &TForm::OnHide, &TForm::OnHide)
        .Property(L"OnActivate", L"TNotifyEvent", &TForm::OnActivate, &TForm::OnActivate)
        .Property(L"OnDeactivate", L"TNotifyEvent", &TForm::OnDeactivate, &TForm::OnDeactivate)
        .Property(L"OnCloseQuery", L"TCloseQueryEvent", &TForm::OnCloseQuery, &TForm::OnCloseQuery)
        .Property(L"OnClose", L"TCloseEvent", &TForm::OnClose, &TForm::OnClose)
        .Property(L"OnShortCut", L"TShortCutEvent", &TForm::OnShortCut, &TForm::OnShortCut);
}

}  // namespace


TForm::TForm(TComponent* owner) : TWinControl(owner), m_icon(std::make_unique<TIcon>())
{
    PublishProperties<TForm, TWinControl>(&PublishForm);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetParentFont(false);
    if (Screen)
        Screen->AddForm(this);
}

TForm::~TForm()
{
    BeginDestroy();
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            if (Application)
                Application->HandleException(this);
        }
    }
    if (Application)
        Application->FormDestroying(this);
    if (Screen)
        Screen->RemoveForm(this);
    // The window goes while this class's handlers can still see its messages.
    DestroyHandle();
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_activeControl)
        m_activeControl = nullptr;
    if (component == m_menu)
        m_menu = nullptr;
    if (Screen)
        Screen->ControlDestroying(dynamic_cast<TControl*>(component));
}

// ---- window ------------------------------------------------------------------------------------

void TForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Shown by CM_VISIBLECHANGED once placed, never by CreateWindowEx.
    params.Style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    params.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.WindowClass.style = CS_DBLCLKS;
    params.WindowClass.hbrBackground = nullptr;
    params.WindowClass.hIcon = m_icon->Handle();

    const bool child = Parent() || ParentWindow() || m_formStyle == fsMDIChild;
    switch (m_borderStyle) {
    case bsNone:
        params.Style |= child ? 0 : WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        params.Style |= (child ? 0 : WS_POPUP) | WS_CAPTION;
        params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (m_borderStyle == bsToolWindow || m_borderStyle == bsSizeToolWin)
        params.ExStyle |= WS_EX_TOOLWINDOW;
    if (m_borderStyle != bsNone && m_borderIcons.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        const bool framed = m_borderStyle != bsDialog && m_borderStyle != bsToolWindow &&
                            m_borderStyle != bsSizeToolWin;
        if (framed && m_borderIcons.Contains(biMinimize))
            params.Style |= WS_MINIMIZEBOX;
        if (framed && m_borderIcons.Contains(biMaximize))
            params.Style |= WS_MAXIMIZEBOX;
        // The system shows the help button only on a caption without the other two.
        if (m_borderIcons.Contains(biHelp) && (!framed || !(params.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))))
            params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (m_formStyle == fsStayOnTop && !child)
        params.ExStyle |= WS_EX_TOPMOST;

    if (m_formStyle == fsMDIChild) {
        TForm* frame = Application ? Application->MainForm() : nullptr;
        if (!frame || frame->FormStyle() != fsMDIForm || !frame->ClientHandle())
            throw EInvalidOperation(L"Cannot create form. No MDI forms are currently active");
        params.Style |= WS_CHILD;
        params.ExStyle |= WS_EX_MDICHILD;
        params.WndParent = frame->ClientHandle();
    } else if (child) {
        params.Style |= WS_CHILD;
    } else {
        // Owned by the application window: the forms minimise with it and share its task-bar
        // button; a stay-on-top form has no owner, so that it stays above the others.
        params.WndParent = m_formStyle == fsStayOnTop || !Application ? nullptr : Application->Handle();
        if (m_position == poDefault || m_position == poDefaultPosOnly) {
            params.X = CW_USEDEFAULT;
            params.Y = CW_USEDEFAULT;
        }
        if (m_position == poDefault || m_position == poDefaultSizeOnly)
            params.Width = CW_USEDEFAULT;
    }
}

void TForm::CreateWnd()
{
    TWinControl::CreateWnd();
    if (m_formStyle == fsMDIForm) {
        CLIENTCREATESTRUCT clientCreate{};
        clientCreate.idFirstChild = kFirstMDIChildId;
        const RECT client = ClientRect();
        m_clientHandle = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL |
                                               WS_HSCROLL,
                                           0, 0, client.right, client.bottom, Handle(), nullptr,
                                           ::GetModuleHandleW(nullptr), &clientCreate);
    }
    if (m_menu)
        ApplyMenu();
}

void TForm::DestroyWnd()
{
    // Handles that would dangle: the MDI client goes with the frame, and the menu bar must not.
    m_clientHandle = nullptr;
    if (m_menu)
        m_menu->SetWindowHandle(nullptr);
    TWinControl::DestroyWnd();
}

void TForm::DefaultHandler(TMessage& message)
{
    if (HandleAllocated() && m_formStyle == fsMDIForm && m_clientHandle) {
        message.Result = ::DefFrameProcW(Handle(), m_clientHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    if (HandleAllocated() && m_formStyle == fsMDIChild) {
        message.Result = ::DefMDIChildProcW(Handle(), message.Msg, message.WParam, message.LParam);
        return;
    }
    TWinControl::DefaultHandler(message);
}

void TForm::SetFormStyle(TFormStyle style)
{
    if (m_formStyle == style)
        return;
    m_formStyle = style;
    if (style == fsMDIChild && !Visible() && !ComponentState().Contains(csLoading))
        SetVisible(true);  // an MDI child shows as it is made
    RecreateWnd();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    if (m_borderIcons == icons)
        return;
    m_borderIcons = icons;
    RecreateWnd();
}

TWindowState TForm::WindowState() const
{
    return m_windowState;
}

void TForm::SetWindowState(TWindowState state)
{
    m_windowState = state;
    if (HandleAllocated() && Visible())
        ApplyWindowState();
}

void TForm::ApplyWindowState()
{
    if (this == (Application ? Application->MainForm() : nullptr) && m_windowState == wsMinimized) {
        Application->Minimize();
        return;
    }
    static constexpr int kShow[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ::ShowWindow(Handle(), kShow[m_windowState]);
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (m_menu == menu)
        return;
    if (m_menu)
        m_menu->SetWindowHandle(nullptr);
    m_menu = menu;
    if (menu)
        menu->FreeNotification(this);
    ApplyMenu();
}

// ---- showing -----------------------------------------------------------------------------------

void TForm::Show()
{
    SetVisible(true);
    BringToFront();
}

void TForm::Hide()
{
    SetVisible(false);
}

void TForm::PlaceOnFirstShow()
{
    if (m_shownOnce || Parent() || ParentWindow() || m_formStyle == fsMDIChild)
        return;
    m_shownOnce = true;
    const int width = Width();
    const int height = Height();
    RECT area{};
    TForm* centre = nullptr;
    switch (m_position) {
    case poScreenCenter:
        area = {0, 0, Screen->Width(), Screen->Height()};
        break;
    case poDesktopCenter:
        area = {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                ::GetSystemMetrics(SM_XVIRTUALSCREEN) + Screen->DesktopWidth(),
                ::GetSystemMetrics(SM_YVIRTUALSCREEN) + Screen->DesktopHeight()};
        break;
    case poOwnerFormCenter:
        centre = dynamic_cast<TForm*>(Owner());
        [[fallthrough]];
    case poMainFormCenter:
        if (!centre && Application)
            centre = Application->MainForm();
        if (centre && centre != this && centre->Visible())
            area = WindowRectOf(centre);
        else
            area = {0, 0, Screen->Width(), Screen->Height()};
        break;
    default:
        return;
    }
    RECT placed = CenteredIn(area, width, height);
    // Never off the work area's top-left: the caption must stay reachable.
    const RECT work = Screen->MonitorFromPoint({placed.left, placed.top}).WorkareaRect();
    placed.left = std::max(placed.left, static_cast<LONG>(work.left));
    placed.top = std::max(placed.top, static_cast<LONG>(work.top));
    SetBounds(placed.left, placed.top, width, height);
}

void TForm::ShowingChanged()
{
    if (Visible()) {
        HandleNeeded();
        PlaceOnFirstShow();
        DoShow();
        if (m_windowState != wsNormal)
            ApplyWindowState();
        else
            ::ShowWindow(Handle(), Parent() || ParentWindow() ? SW_SHOWNA : SW_SHOW);
        // The application's window may be on screen already (a tray icon restores it while the form
        // shows): showing it again would change nothing but still cost the system a window update.
        if (Application && Application->MainForm() == this && !::IsWindowVisible(Application->Handle()))
            ::ShowWindow(Application->Handle(), SW_SHOWNA);
    } else if (HandleAllocated()) {
        if (Screen && Screen->ActiveForm() == this && Focused())
            ::SetFocus(nullptr);
        ::ShowWindow(Handle(), SW_HIDE);
        DoHide();
    }
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

// ---- activation and focus ----------------------------------------------------------------------

void TForm::SetActiveControl(TWinControl* control)
{
    if (control == this)
        control = nullptr;
    if (control && GetParentForm(control) != this)
        throw EInvalidOperation(L"Invalid control: it is not on this form");
    RememberActiveControl(control);
    // Focus follows at once on a shown, active form; otherwise at the next activation.
    if (control && m_active && HandleAllocated() && Visible() && control->CanFocus())
        control->SetFocus();
}

void TForm::RememberActiveControl(TWinControl* control)
{
    if (m_activeControl == control)
        return;
    m_activeControl = control;
    if (control)
        control->FreeNotification(this);
    if (Screen && m_active)
        Screen->SetActiveControl(control);
}

void TForm::FocusActiveControl()
{
    TWinControl* target = m_activeControl;
    if (!target || !target->CanFocus()) {
        // No remembered control: the first tab stop, as a dialog does.
        target = FindNextControl(nullptr, true, true, false);
    }
    if (target && target->CanFocus())
        target->SetFocus();
    else
        ::SetFocus(Handle());
}

void TForm::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active) {
        if (Screen) {
            Screen->FormActivated(this);
            Screen->SetActiveControl(m_activeControl);
        }
        Activate();
    } else {
        if (Screen)
            Screen->FormDeactivated(this);
        Deactivate();
    }
}

void TForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TForm::WMActivate(TMessage& message)
{
    const bool active = LOWORD(message.WParam) != WA_INACTIVE;
    if (m_formStyle != fsMDIForm || !active)
        SetActive(active);
    if (active && !HIWORD(message.WParam)) {
        // Not the default handling, which would give the focus to the form's own window.
        FocusActiveControl();
        message.Result = 0;
        if (m_formStyle == fsMDIForm)
            SetActive(true);
        return;
    }
    DefaultHandler(message);
}

// ---- messages ----------------------------------------------------------------------------------

void TForm::WndProc(TMessage& message)
{
    if (message.Msg == ActivateModalMessage()) {
        if (m_modal && ::IsWindowVisible(Handle()))
            ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // raised and active
        return;
    }
    switch (message.Msg) {
    case CM_VISIBLECHANGED:
        ShowingChanged();
        return;
    case CM_FOCUSCHANGED: {
        auto* control = reinterpret_cast<TWinControl*>(message.LParam);
        RememberActiveControl(control == this ? nullptr : control);
        break;
    }
    case CM_DIALOGKEY:
        CMDialogKey(message);
        return;
    case CM_RELEASE:
        delete this;  // nothing of this form may be touched after this line
        return;
    case WM_ACTIVATE:
        if (LOWORD(message.WParam) != WA_INACTIVE)
            HandTheActivationToTheModalForm();
        WMActivate(message);
        return;
    case WM_WINDOWPOSCHANGING:
        StayUnderTheModalForm(*reinterpret_cast<WINDOWPOS*>(message.LParam));
        break;
    case WM_WINDOWPOSCHANGED:
        if (!(reinterpret_cast<WINDOWPOS*>(message.LParam)->flags & SWP_NOZORDER))
            HandTheActivationToTheModalForm();
        break;
    case WM_CLOSE:
        Close();
        message.Result = 0;
        return;
    case WM_QUERYENDSESSION:
        message.Result = CloseQuery() ? 1 : 0;
        return;
    case WM_SYSCOMMAND:
        if ((message.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this &&
            !Parent() && !ParentWindow()) {
            Application->Minimize();
            message.Result = 0;
            return;
        }
        break;
    case WM_SIZE:
        if (message.WParam == SIZE_MINIMIZED)
            m_windowState = wsMinimized;
        else if (message.WParam == SIZE_MAXIMIZED)
            m_windowState = wsMaximized;
        else if (message.WParam == SIZE_RESTORED)
            m_windowState = wsNormal;
        if (m_clientHandle) {
            const RECT client = ClientRect();
            ::MoveWindow(m_clientHandle, client.left, client.top, client.right - client.left,
                         client.bottom - client.top, TRUE);
        }
        break;
    case WM_ERASEBKGND:
        if (m_formStyle == fsMDIForm) {
            message.Result = 1;  // the MDI client covers the whole client area
            return;
        }
        break;
    }
    TWinControl::WndProc(message);
}

// ---- MDI ---------------------------------------------------------------------------------------

int TForm::MDIChildCount() const
{
    int count = 0;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->FormStyle() == fsMDIChild && Screen->Forms(i)->HandleAllocated())
            ++count;
    return m_formStyle == fsMDIForm ? count : 0;
}

TForm* TForm::MDIChildren(int index) const
{
    if (m_formStyle != fsMDIForm)
        return nullptr;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsMDIChild && form->HandleAllocated() && index-- == 0)
            return form;
    }
    return nullptr;
}

void TForm::SendCancelMode(TControl* sender)
{
    if (m_activeControl)
        m_activeControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
    if (TForm* child = ActiveMDIChild())
        child->SendCancelMode(sender);
}

TForm* TForm::ActiveMDIChild() const
{
    if (m_formStyle != fsMDIForm || !m_clientHandle)
        return nullptr;
    const auto active = reinterpret_cast<HWND>(::SendMessageW(m_clientHandle, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TForm*>(FindControl(active));
}
