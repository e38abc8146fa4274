// The skinned form's set-up and teardown, its properties and what it offers its objects.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/FrameBorderImages.h"
#include "skin/form/FormLayerBorder.h"
#include "skin/form/LayerManager.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/form/SkinMainMenuBarLink.h"
#include "skin/form/SkinFormObjectHint.h"
#include "skin/form/SkinFormStatusBar.h"
#include "skin/form/SkinFormTray.h"
#include "skin/pixels/SkinImages.h"
#include "skin/form/WindowSubclass.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

namespace {

std::unique_ptr<TFont> CaptionFont(TColor color)
{
    auto font = std::make_unique<TFont>();
    font->SetName(L"Arial");
    font->SetStyle(TFontStyles{fsBold});
    font->SetHeight(14);
    font->SetColor(color);
    return font;
}

TTimer* MakeTimer(TskSkinForm* owner, unsigned interval, void (TskSkinForm::*tick)())
{
    auto* timer = new TTimer(owner);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->OnTimer = [owner, tick](TObject*) { (owner->*tick)(); };
    return timer;
}

}  // namespace

TskSkinForm::TskSkinForm(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TskSkinForm, TComponent>(&PublishSkinFormMenuSettings);
    m_form = dynamic_cast<TForm*>(owner);
    if (!m_form)
        throw EComponentError(L"Invalid class typecast: a TskSkinForm belongs to the form it skins");

    m_logo = std::make_unique<TBitmap>();
    m_defCaptionFont = CaptionFont(clBtnText);
    m_defInActiveCaptionFont = CaptionFont(clBtnShadow);
    m_defMenuItemFont = std::make_unique<TFont>();
    m_defMenuItemFont->SetName(L"Arial");
    m_defMenuItemFont->SetHeight(14);
    m_morphTimer = MakeTimer(this, 25, &TskSkinForm::MorphTimerTick);
    m_mouseTimer = MakeTimer(this, 50, &TskSkinForm::MouseTimerTick);
    m_frameTimer = MakeTimer(this, 25, &TskSkinForm::FrameTimerTick);
    m_fadeTimer = MakeTimer(this, 10, &TskSkinForm::FadeTimerTick);
    CursorPos = [] {
        POINT p{};
        ::GetCursorPos(&p);
        return p;
    };

    m_form->SetBorderIcons({});
    // The form's own handler stays reachable: ours runs first and hands on what it leaves.
    m_savedShortCut = m_form->OnShortCut;
    m_form->OnShortCut = TShortCutEvent(this, &TskSkinForm::FormShortCut);

    if (!ComponentState().Contains(csDesigning)) {
        m_savedWindowProc = m_form->WindowProc;
        m_form->WindowProc = TWndMethod(this, &TskSkinForm::NewWndProc);
        // A window made before us gets its frame from us at once.
        if (m_form->HandleAllocated())
            m_form->RecreateWnd();
    }
}

TskSkinForm::~TskSkinForm()
{
    m_layerBorder.reset();
    BeginDestroy();  // the timers go before the members their ticks read
    m_mdiClient.reset();
    if (m_form->HandleAllocated())
        MDIChildGone();
    m_mouseTimer = m_morphTimer = m_frameTimer = m_fadeTimer = nullptr;
    m_inActivePanel = nullptr;
    ClearSkinObjects();
    if (m_savedWindowProc && m_form->WindowProc == TWndMethod(this, &TskSkinForm::NewWndProc))
        m_form->WindowProc = m_savedWindowProc;
    if (m_form->OnShortCut == TShortCutEvent(this, &TskSkinForm::FormShortCut))
        m_form->OnShortCut = m_savedShortCut;
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    if (m_menusSkinData)
        m_menusSkinData->RemoveFreeNotification(this);
}

void TskSkinForm::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    ForgetControl(component);
    if (component == m_skinData) {
        // The objects point into the container's descriptions: they go with it.
        ClearSkinObjects();
        m_skinData = nullptr;
        m_skinChanging = false;
        if (!ComponentState().Contains(csDestroying))
            ApplySkin();
    } else if (component == m_menusSkinData) {
        m_menusSkinData = nullptr;
    } else if (component == m_mainMenu) {
        m_mainMenu = nullptr;
        // The frame's main-menu items point into the menu that goes.
        if (m_skinned && !ComponentState().Contains(csDestroying))
            CreateSkinObjects();
    } else if (component == m_systemMenu) {
        m_systemMenu = nullptr;
    } else if (component == m_inActivePanel) {
        m_inActivePanel = nullptr;
    } else if (component == m_windowMenu) {
        m_windowMenu = nullptr;
    } else if (auto* layer = std::find(m_glowLayers.begin(), m_glowLayers.end(), component); layer != m_glowLayers.end()) {
        *layer = nullptr;
    } else if (m_trayIcon && component == m_trayIcon->TrayComponent()) {
        m_trayIcon = nullptr;
    }
    if (m_statusBar && component == m_statusBar->StatusBarComponent())
        m_statusBar = nullptr;
    if (m_skinHint && component == m_skinHint->ObjectHintComponent())
        m_skinHint = nullptr;
}

void TskSkinForm::Loaded()
{
    TComponent::Loaded();
    if (ComponentState().Contains(csDesigning))
        return;
    UpdateCaptionButtons();
    RepaintFrame();
}

// ---- properties --------------------------------------------------------------------------------

void TskSkinForm::SetSkinData(TskSkinData* data)
{
    if (data == m_skinData)
        return;
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    ClearSkinObjects();
    m_skinData = data;
    m_skinChanging = false;
    if (m_skinData) {
        m_skinData->FreeNotification(this);
        if (!IsMDIChild())
            m_skinnable = m_skinData->SkinnableForm();
    }
    UpdateFormBorderIcons();
    ApplySkin();
}

void TskSkinForm::UpdateFormBorderIcons()
{
    if (!m_supportNCArea || ComponentState().Contains(csDesigning))
        return;
    // A skinnable form draws its own caption buttons; one left to the system needs the system's.
    TBorderIcons icons;
    if (!m_skinnable) {
        if (!m_hideCaptionButtons)
            icons.Include(biSystemMenu);
        if (m_borderIcons.Contains(TskBorderIcon::biMinimize))
            icons.Include(biMinimize);
        if (m_borderIcons.Contains(TskBorderIcon::biMaximize))
            icons.Include(biMaximize);
    }
    m_form->SetBorderIcons(icons);
}

void TskSkinForm::SetMenusSkinData(TskSkinData* data)
{
    if (m_menusSkinData)
        m_menusSkinData->RemoveFreeNotification(this);
    m_menusSkinData = data;
    if (m_menusSkinData)
        m_menusSkinData->FreeNotification(this);
}

void TskSkinForm::SetSupportNCArea(bool value)
{
    m_supportNCArea = value;
    if (ComponentState().Contains(csDesigning) && !value)
        m_form->SetBorderStyle(bsNone);
}

void TskSkinForm::SetSystemMenu(TPopupMenu* menu)
{
    m_systemMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TskSkinForm::SetMainMenu(TMainMenu* menu)
{
    m_mainMenu = menu;
    if (menu)
        menu->FreeNotification(this);
    if (m_skinned) {
        CreateSkinObjects();
        UpdateCaptionButtons();
        RepaintFrame();
    }
}

void TskSkinForm::SetShowIcon(bool value)
{
    m_showIcon = value;
    RepaintFrame();
}

void TskSkinForm::SetLogoBitMap(TBitmap* bitmap)
{
    if (bitmap)
        m_logo->Assign(bitmap);
    else
        m_logo->SetSize(0, 0);
}

void TskSkinForm::SetDefCaptionFont(TFont* font)
{
    m_defCaptionFont->Assign(font);
    if (!m_skinned)
        RepaintFrame();
}

void TskSkinForm::SetDefInActiveCaptionFont(TFont* font)
{
    m_defInActiveCaptionFont->Assign(font);
    if (!m_skinned)
        RepaintFrame();
}

// ---- the skin --------------------------------------------------------------------------------

void TskSkinForm::RecomputeSkinned() { m_skinned = m_skinData && !m_skinData->Empty(); }

void TskSkinForm::ApplySkin()
{
    HideGlowLayer(TskGlowLayer::Objects);
    HideGlowLayer(TskGlowLayer::MenuObjects);
    HideLayerBorder();
    ClearSkinObjects();
    RecomputeSkinned();
    m_activeObject = m_oldActiveObject = m_captureObject = -1;
    m_maskParts.reset();
    m_maskPixels.reset();
    m_maskShape.reset();
    m_frameImages.reset();
    if (m_skinned)
        CreateSkinObjects();
    else if (m_supportNCArea)
        CreateDefaultCaptionButtons();
    UpdateCaptionButtons();
    if (!m_form->HandleAllocated() || ComponentState().Contains(csDestroying))
        return;
    // The system asks for the new frame sizes (WM_NCCALCSIZE), then the layout follows.
    m_newWidth = m_newHeight = 0;
    ::SetWindowPos(m_form->Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_supportNCArea && m_skinnable)
        FitFormToSkin();
    TakeFormSize();
    if (m_skinned) {
        CalcSkinLayout();
        CalcObjectRects();
    }
    SetFormRegion(true);
    if (!m_supportNCArea && m_skinned)
        ApplyClientSkin();
    ::RedrawWindow(m_form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (OnChangeSkinData)
        OnChangeSkinData(this);
    if (m_supportNCArea && !m_rolledUp) {
        if (m_clientWidth > 0)
            m_form->SetClientWidth(m_clientWidth);
        if (m_clientHeight > 0)
            m_form->SetClientHeight(m_clientHeight);
    }
    if (const HWND client = SubclassedMDIClient()) {
        ::RedrawWindow(client, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        FitMDIChildren();
    }
    TakeLayerBorderSkin();
    if (CanShowLayerBorder() && m_form->Visible()) {
        ShowLayerBorder(255);
        m_form->Show();
    }
}

void TskSkinForm::FitFormToSkin()
{
    const int minWidth = GetMinWidth(), minHeight = GetMinHeight();
    const int width = m_form->Width(), height = m_form->Height();
    if (width < minWidth && height < minHeight)
        m_form->SetBounds(m_form->Left(), m_form->Top(), minWidth, minHeight);
    else if (height < minHeight)
        m_form->SetHeight(minHeight);
    else if (width < minWidth)
        m_form->SetWidth(minWidth);
    else
        RefreshFrameSize();
    // A rolled-up or minimized form keeps only its caption in the new skin too.
    if ((m_rolledUp || m_formState == wsMinimized) && m_form->Height() != minHeight)
        m_form->SetHeight(minHeight);
    if (m_formState == wsMinimized && m_form->Width() != minWidth)
        m_form->SetWidth(minWidth);
}

void TskSkinForm::ChangeSkinnable(bool value)
{
    m_formActive = IsFormActive();
    if (ComponentState().Contains(csDesigning) || (IsMDIForm() && m_form->MDIChildCount() > 0))
        return;
    bool wasMaximized = false;
    if (m_skinnable && m_formState == wsMaximized && !IsMDIForm()) {
        m_form->Hide();
        SetWindowState(wsNormal);
        wasMaximized = true;
    } else if (!m_skinnable && m_form->WindowState() == wsMaximized) {
        m_form->SetWindowState(wsNormal);
        m_form->Hide();
        wasMaximized = true;
    }
    m_skinnable = value;
    UpdateFormBorderIcons();
    ApplySkin();
    ApplyControlsSkin(nullptr, m_form);
    if (IsMDIForm()) {
        SubclassMDIClient();
        RefreshFrameSize();
    } else if (m_form->HandleAllocated()) {
        m_form->Refresh();
    }
    if (!wasMaximized)
        return;
    if (m_skinnable)
        SetWindowState(wsMaximized);
    else
        m_form->SetWindowState(wsMaximized);
    if (!IsMDIForm())
        m_form->Show();
}

// ---- size limits -------------------------------------------------------------------------------

TskSizeLimitInput TskSkinForm::SizeLimitInput() const
{
    TskSizeLimitInput in;
    in.FrameMode = m_supportNCArea;
    in.Skinned = m_skinned;
    if (m_skinned) {
        in.PictureWidth = m_skinData->Picture()->Width();
        in.PictureHeight = m_skinData->Picture()->Height();
        in.SkinClientHeight = RectHeight(m_skinData->FormInfo().clientrect);
        in.SkinFormMinWidth = m_skinData->FormInfo().formminwidth;
    }
    in.CaptionHeight = GetDefCaptionHeight();
    in.MinWidth = m_minWidth;
    in.MinHeight = m_minHeight;
    in.Minimized = m_formState == wsMinimized;
    in.RolledUp = m_rolledUp;
    return in;
}

int TskSkinForm::GetMinWidth() const { return SkinFormMinWidth(SizeLimitInput()); }

int TskSkinForm::GetMinHeight() const { return SkinFormMinHeight(SizeLimitInput()); }

int TskSkinForm::GetMaxWidth() const
{
    RECT area{};
    GetMonitorWorkArea(m_form->HandleAllocated() ? m_form->Handle() : nullptr, !m_maximizeOnFullScreen, area);
    return SkinFormMaxExtent(area.right - area.left, m_maxWidth);
}

int TskSkinForm::GetMaxHeight() const
{
    RECT area{};
    GetMonitorWorkArea(m_form->HandleAllocated() ? m_form->Handle() : nullptr, !m_maximizeOnFullScreen, area);
    return SkinFormMaxExtent(area.bottom - area.top, m_maxHeight);
}

// ---- states ------------------------------------------------------------------------------------

bool TskSkinForm::IsMDIChild() const { return m_form->FormStyle() == fsMDIChild; }
bool TskSkinForm::IsMDIForm() const { return m_form->FormStyle() == fsMDIForm; }

bool TskSkinForm::IsFormActive() const
{
    if (IsMDIChild() || IsMDIForm())
        return m_formActive;
    return m_form->Active() && Screen && Screen->ActiveCustomForm() == m_form;
}

UINT TskSkinForm::DrawTextBiDiFlags() const
{
    return m_form ? m_form->DrawTextBiDiModeFlagsReadingOnly() : 0;
}

TForm* TskSkinForm::GetMaximizedMDIChild() const
{
    if (!IsMDIForm())
        return nullptr;
    for (int i = 0; i < m_form->MDIChildCount(); ++i) {
        TForm* child = m_form->MDIChildren(i);
        for (int c = 0; c < child->ComponentCount(); ++c)
            if (auto* skinForm = dynamic_cast<TskSkinForm*>(child->Components(c)); skinForm && skinForm->FormState() == wsMaximized)
                return child;
    }
    return nullptr;
}

bool TskSkinForm::FrameHidden() const
{
    return m_form->BorderStyle() == bsNone || (IsMDIChild() && m_formState == wsMaximized);
}

void TskSkinForm::RepaintFrame()
{
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) || !m_form->HandleAllocated())
        return;
    // Nothing of a hidden window is drawn: its objects only follow its size and icons, and the
    // system paints the whole frame when the window shows.
    if (!::IsWindowVisible(m_form->Handle())) {
        LayoutFrame();
        return;
    }
    ::SendMessageW(m_form->Handle(), WM_NCPAINT, 1, 0);
}

void TskSkinForm::StopTimers()
{
    for (TTimer* timer : {m_morphTimer, m_mouseTimer, m_frameTimer, m_fadeTimer})
        if (timer)
            timer->SetEnabled(false);
}

// ---- what waits for the glow layers and menus -------------------------------------------------------

void TskSkinForm::CloseForm() { m_form->Close(); }

TMenuItem* TskSkinForm::GetSystemMenuItems()
{
    // The menu layer merges the form's own system menu with the default one, or builds that one.
    if (m_menuSupport)
        return m_menuSupport->GetSystemMenuItems();
    return m_systemMenu ? m_systemMenu->Items() : nullptr;
}

bool TskSkinForm::MenuOpen() const { return m_menuSupport ? m_menuSupport->MenuOpen() : m_menuOpen; }

bool TskSkinForm::MainMenuMode() const { return m_menuSupport ? m_menuSupport->MainMenuMode() : m_mainMenuMode; }

void TskSkinForm::SetMenuOpen(bool open)
{
    if (m_menuSupport)
        m_menuSupport->SetMenuOpen(open);
    else
        m_menuOpen = open;
}

void TskSkinForm::SetMainMenuMode(bool on)
{
    if (m_menuSupport)
        m_menuSupport->SetMainMenuMode(on);
    else
        m_mainMenuMode = on;
}

void TskSkinForm::DoMainMenuEnter()
{
    if (OnMainMenuEnter)
        OnMainMenuEnter(this);
}

void TskSkinForm::SkinMenuOpen()
{
    if (m_menuSupport)
        m_menuSupport->MenuOpened();
    else
        m_menuOpen = true;
}

void TskSkinForm::SkinMenuClose()
{
    if (m_menuSupport) {
        m_menuSupport->MenuClosed();
    } else {
        HideGlowLayer(TskGlowLayer::MenuObjects);
        m_menuOpen = false;
    }
}

void TskSkinForm::PopupObjectMenu(const TskObjectMenuPopup& popup)
{
    if (m_menuSupport)
        m_menuSupport->PopupObjectMenu(popup);
}


void TskSkinForm::FormShortCut(TWMKey& message, bool& handled)
{
    if (OnShortCut) {
        OnShortCut(message, handled);
        if (handled)
            return;
    }
    // Alt+Space: the system menu under the system-menu button.
    constexpr LPARAM kAltDown = 0x20000000;  // the key message's context bit
    const bool altOnly = (message.KeyData & kAltDown) && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
    if (message.CharCode == VK_SPACE && altOnly && m_menuSupport) {
        m_menuSupport->PopupSystemMenuAtButton();
        handled = true;
        return;
    }
    if (MenuShortCut(message, altOnly)) {
        handled = true;
        return;
    }
    if (m_savedShortCut)
        m_savedShortCut(message, handled);
}

bool TskSkinForm::MenuShortCut(TWMKey& message, bool altOnly)
{
    TMainMenu* menu = m_mainMenuBar && m_mainMenuBar->MainMenu() ? m_mainMenuBar->MainMenu() : m_mainMenu;
    if (menu) {
        if (altOnly && message.CharCode != VK_F4 && m_menuSupport && m_menuSupport->MainMenuAccelerator(message.CharCode))
            return true;
        if (menu->IsShortCut(message))
            return true;
    }
    // An MDI child's own menu, merged into the bar, runs its shortcuts from here too.
    TMainMenu* childMenu = m_mainMenuBar ? m_mainMenuBar->GetChildMainMenu() : nullptr;
    return childMenu && childMenu != menu && childMenu->IsShortCut(message);
}

// ---- the small icon ------------------------------------------------------------------------------

void TskSkinForm::GetSmallIconSize(int& width, int& height) const
{
    width = ::GetSystemMetrics(SM_CXSMICON);
    height = ::GetSystemMetrics(SM_CYSMICON);
    if (width == 0)
        width = ::GetSystemMetrics(SM_CXSIZE);
    if (height == 0)
        height = ::GetSystemMetrics(SM_CYSIZE);
}

void TskSkinForm::DrawSmallIcon(TCanvas* canvas, int x, int y)
{
    int width = 0, height = 0;
    GetSmallIconSize(width, height);
    if (!m_smallIcon.Get()) {
        HICON source = m_form->Icon() && !m_form->Icon()->Empty() ? m_form->Icon()->Handle() : nullptr;
        if (!source && Application && Application->Icon() && !Application->Icon()->Empty())
            source = Application->Icon()->Handle();
        if (!source)
            source = ::LoadIconW(nullptr, IDI_APPLICATION);
        m_smallIcon.Reset(static_cast<HICON>(::CopyImage(source, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE)));
    }
    if (m_smallIcon.Get())
        ::DrawIconEx(canvas->Handle(), x, y, m_smallIcon.Get(), width, height, 0, nullptr, DI_NORMAL);
}

// ---- object events -------------------------------------------------------------------------------

void TskSkinForm::DoMouseDownEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button)
{
    if (OnMouseDownEvent)
        OnMouseDownEvent(idName, x, y, objectRect, button);
}

void TskSkinForm::DoMouseUpEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button)
{
    if (OnMouseUpEvent)
        OnMouseUpEvent(idName, x, y, objectRect, button);
}

void TskSkinForm::DoMouseMoveEvent(const String& idName, int x, int y, const TRect& objectRect)
{
    if (OnMouseMoveEvent)
        OnMouseMoveEvent(idName, x, y, objectRect);
}

void TskSkinForm::DoMouseEnterEvent(const String& idName)
{
    if (OnMouseEnterEvent)
        OnMouseEnterEvent(idName);
}

void TskSkinForm::DoMouseLeaveEvent(const String& idName)
{
    if (OnMouseLeaveEvent)
        OnMouseLeaveEvent(idName);
}

void TskSkinForm::DoPaintEvent(const String& idName, TCanvas* canvas, const TRect& objectRect)
{
    if (OnPaintEvent)
        OnPaintEvent(idName, canvas, objectRect);
}

void TskSkinForm::DoSwitchChangeState(const String& idName, TSwitchState state)
{
    if (OnSwitchChangeStateEvent)
        OnSwitchChangeStateEvent(idName, state);
}

void TskSkinForm::DoTrackBarChangeValue(const String& idName, int value)
{
    if (OnTrackBarChangeValueEvent)
        OnTrackBarChangeValueEvent(idName, value);
}

void TskSkinForm::DoFrameRegulatorChangeValue(const String& idName, int value)
{
    if (OnFrameRegulatorChangeValueEvent)
        OnFrameRegulatorChangeValueEvent(idName, value);
}

bool TskSkinForm::DoObjectCommand(TStdCommand command)
{
    bool cancel = false;
    if (OnObjectCommand)
        OnObjectCommand(command, cancel);
    return cancel;
}

void TskSkinForm::DoGetObjectRestoreMode(TStdCommand command, bool& restoreMode)
{
    if (OnGetObjectRestoreMode)
        OnGetObjectRestoreMode(command, restoreMode);
}

bool TskSkinForm::DoCaptionPaint(TCanvas* canvas, const TRect& rect, bool active)
{
    if (!OnCaptionPaint)
        return false;
    OnCaptionPaint(canvas, rect, active);
    return true;
}
