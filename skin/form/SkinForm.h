#pragma once
// The component that skins one form. It takes over the form's window procedure for its own life and
// from then on draws the form's frame (or, in client-painted mode, the whole form) from a skin
// container's skin, or a plain built-in frame while there is none; answers the system's non-client
// questions (sizes, hit tests, activation) from the skin's geometry; gives the window the skin mask's
// shape; and hosts the skin's objects (caption, caption buttons ...), passing them the mouse.
//
// It also runs the form's window states itself (minimize, maximize and restore move and size the
// form; roll-up to the caption; the tray), keeps the form within the skin's size limits, docks it to
// the edges of its work area, places it on its monitor at the first show, fades it in, and on a skin
// change re-applies the skin and walks the form's controls so that each skinned one takes it.
#include "rtl/Event.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "skin/form/ClientInActivePanel.h"
#include "skin/form/MaskShape.h"
#include "skin/form/SkinFormHitTest.h"
#include "skin/form/SkinFormLayout.h"
#include "skin/form/SkinFormStates.h"
#include "skin/form/SkinMenuMessages.h"
#include "skin/form/SkinObjectHost.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Messages.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBitmap;
class TCanvas;
class TFBitmap;
class TFont;
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TTimer;
class TskActiveSkinObject;
class TskSkinData;
class TskFormTrayIcon;
class TskFormStatusBar;
class TskFormObjectHint;
class TskFormLayerBorder;
class TskFrameBorderImages;
class TskLayerManager;
class TskWindowSubclass;
class TskSkinFormMenuSupport;
class TskMainMenuBarLink;
class TskMDITabsBarLink;

// Messages between skinned forms, and the queries a skinned form answers.
constexpr UINT WM_SKINFORM_MDICHILD_FIT = 1230;
constexpr UINT WM_SKINFORM_MDICHILD_MAXIMIZED = 1231;
constexpr UINT WM_SKINFORM_MDICHILD_RESTORED = 1232;
constexpr UINT WM_SKINFORM_BRING_FORWARD = 1426;
// The Tag of a form that is brought forward while it is still invisible: its layered border is shown
// and kept as for a visible form, and WM_SKINFORM_BRING_FORWARD acts on it (once).
constexpr std::intptr_t kBringForwardTag = -10000;
constexpr UINT WM_SKINFORM_ADOPT_MAXIMIZED = 1428;  // posted: a system maximize becomes the skinned one
constexpr UINT WM_SKINFORM_QUERY = 45490;
constexpr UINT WM_SKIN_PAINT_TO_DC = 45513;
constexpr UINT WM_SKIN_PAINT_TO_DC_CHECKED = 48203;
constexpr LRESULT kSkinFormQuerySkinned = 12853;
constexpr LRESULT kSkinFormQueryNotSkinned = 12852;
constexpr LRESULT kSkinPaintToDCDone = 12851;
constexpr LPARAM kSkinPaintToDCCheck = 16802;

template <typename C> class TPublisher;
class TskSkinForm;
// The skinned form's published menu settings (its other settings are set in code).
void PublishSkinFormMenuSettings(TPublisher<TskSkinForm>& p);

// Scoped: the form's own TBorderIcon has the first three names.
enum class TskBorderIcon { biSystemMenu, biMinimize, biMaximize, biRollUp, biMinimizeToTray };
using TskBorderIcons = TSet<TskBorderIcon>;
enum TskPositionInMonitor { skpDefault, skpScreenCenter, skpDesktopCenter };

using TskIDNameEvent = TEvent<void(const String& idName)>;
using TskObjectMouseEvent = TEvent<void(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button)>;
using TskObjectMoveEvent = TEvent<void(const String& idName, int x, int y, const TRect& objectRect)>;
using TskObjectPaintEvent = TEvent<void(const String& idName, TCanvas* canvas, const TRect& objectRect)>;
using TskSwitchChangeStateEvent = TEvent<void(const String& idName, TSwitchState state)>;
using TskValueEvent = TEvent<void(const String& idName, int value)>;
using TskCaptionPaintEvent = TEvent<void(TCanvas* canvas, const TRect& rect, bool active)>;
using TskChangeClientRectEvent = TEvent<void(const TRect& newClientRect)>;
using TskSetRollUpStateEvent = TEvent<void(bool value)>;
using TskActivateCustomObjectEvent = TEvent<void(const String& idName, bool& objectVisible)>;
// An MDI child is shown: Accept (True at first) left True gives it a tab in the main form's tabs bar.
using TskOnAcceptToMDITabsBar = TEvent<void(bool& accept)>;
using TskObjectCommandEvent = TEvent<void(TStdCommand command, bool& cancel)>;
using TskGetObjectRestoreModeEvent = TEvent<void(TStdCommand command, bool& restoreMode)>;

class TskSkinForm : public TComponent, public TskSkinObjectHost {
public:
    // The owner must be the form to skin; any other owner raises EInvalidCast.
    explicit TskSkinForm(TComponent* owner);
    ~TskSkinForm() override;

    // --- Published properties ---------------------------------------------------------------------
    TskSkinData* SkinData() const override { return m_skinData; }
    void SetSkinData(TskSkinData* data);
    TskSkinData* MenusSkinData() const override { return m_menusSkinData; }
    void SetMenusSkinData(TskSkinData* data);
    bool SupportNCArea() const override { return m_supportNCArea; }
    void SetSupportNCArea(bool value);
    bool Sizeable() const { return m_sizeable; }
    void SetSizeable(bool value) { m_sizeable = value; }
    bool DraggAble() const { return m_draggAble; }
    void SetDraggAble(bool value) { m_draggAble = value; }
    const TskBorderIcons& BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(const TskBorderIcons& icons);
    bool HideCaptionButtons() const { return m_hideCaptionButtons; }
    void SetHideCaptionButtons(bool value);
    bool DisableSystemMenu() const { return m_disableSystemMenu; }
    void SetDisableSystemMenu(bool value) { m_disableSystemMenu = value; }
    bool UseDefaultSysMenu() const { return m_useDefaultSysMenu; }
    void SetUseDefaultSysMenu(bool value) { m_useDefaultSysMenu = value; }
    TPopupMenu* SystemMenu() const { return m_systemMenu; }
    void SetSystemMenu(TPopupMenu* menu);
    TMainMenu* MainMenu() const { return m_mainMenu; }
    void SetMainMenu(TMainMenu* menu);
    bool ShowObjectHint() const { return m_showObjectHint; }
    void SetShowObjectHint(bool value) { m_showObjectHint = value; }
    bool UseDefaultObjectHint() const { return m_useDefaultObjectHint; }
    void SetUseDefaultObjectHint(bool value) { m_useDefaultObjectHint = value; }
    // The hint component that shows the hovered object's hint while ShowObjectHint is on.
    TskFormObjectHint* SkinHint() const { return m_skinHint; }
    void SetSkinHint(TskFormObjectHint* value);
    bool UseSkinCursors() const { return m_useSkinCursors; }
    void SetUseSkinCursors(bool value) { m_useSkinCursors = value; }
    bool UseFormCursorInNCArea() const { return m_useFormCursorInNCArea; }
    void SetUseFormCursorInNCArea(bool value) { m_useFormCursorInNCArea = value; }
    bool ShowIcon() const override { return m_showIcon; }
    void SetShowIcon(bool value);
    TBitmap* LogoBitMap() const { return m_logo.get(); }
    void SetLogoBitMap(TBitmap* bitmap);
    bool LogoBitMapTransparent() const { return m_logoTransparent; }
    void SetLogoBitMapTransparent(bool value) { m_logoTransparent = value; }
    TFont* DefCaptionFont() const override { return m_defCaptionFont.get(); }
    void SetDefCaptionFont(TFont* font);
    TFont* DefInActiveCaptionFont() const { return m_defInActiveCaptionFont.get(); }
    void SetDefInActiveCaptionFont(TFont* font);
    bool AlwaysShowInTray() const { return m_alwaysShowInTray; }
    void SetAlwaysShowInTray(bool value) { m_alwaysShowInTray = value; }
    bool AlwaysMinimizeToTray() const override { return m_alwaysMinimizeToTray; }
    void SetAlwaysMinimizeToTray(bool value) { m_alwaysMinimizeToTray = value; }
    bool Magnetic() const { return m_magnetic; }
    void SetMagnetic(bool value) { m_magnetic = value; }
    int MagneticSize() const { return m_magneticSize; }
    void SetMagneticSize(int value) { m_magneticSize = value; }
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int value) { m_minWidth = value; }
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int value) { m_minHeight = value; }
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int value) { m_maxWidth = value; }
    int MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(int value) { m_maxHeight = value; }
    bool MaximizeOnFullScreen() const { return m_maximizeOnFullScreen; }
    void SetMaximizeOnFullScreen(bool value) { m_maximizeOnFullScreen = value; }
    TskPositionInMonitor PositionInMonitor() const { return m_positionInMonitor; }
    void SetPositionInMonitor(TskPositionInMonitor value) { m_positionInMonitor = value; }
    int ClientWidth() const { return m_clientWidth; }
    void SetClientWidth(int value) { m_clientWidth = value; }
    int ClientHeight() const { return m_clientHeight; }
    void SetClientHeight(int value) { m_clientHeight = value; }
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value);
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value);
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) { m_alphaBlendAnimation = value; }
    // The form's menu engine's settings, read and written straight through to it (kept here for an
    // engine that comes later); a height below 1 and a maximum below 0 are ignored.
    TFont* DefMenuItemFont() const;
    void SetDefMenuItemFont(TFont* font);
    int DefMenuItemHeight() const;
    void SetDefMenuItemHeight(int value);
    bool UseSkinFontInMenu() const;
    void SetUseSkinFontInMenu(bool value);
    int MaxMenuItemsInWindow() const;
    void SetMaxMenuItemsInWindow(int value);
    // Stored and passed on to the menu engine at once.
    bool MenusAlphaBlend() const { return m_menusAlphaBlend; }
    void SetMenusAlphaBlend(bool value);
    bool MenusAlphaBlendAnimation() const { return m_menusAlphaBlendAnimation; }
    void SetMenusAlphaBlendAnimation(bool value);
    BYTE MenusAlphaBlendValue() const { return m_menusAlphaBlendValue; }
    void SetMenusAlphaBlendValue(BYTE value);
    TskFormTrayIcon* TrayIcon() const { return m_trayIcon; }
    void SetTrayIcon(TskFormTrayIcon* value);
    // The status bar whose size grip is switched off while the form is maximized.
    TskFormStatusBar* StatusBar() const { return m_statusBar; }
    void SetStatusBar(TskFormStatusBar* value);
    bool ClientInActiveEffect() const { return m_clientInActiveEffect; }
    void SetClientInActiveEffect(bool value) { m_clientInActiveEffect = value; }
    TskClientInActiveEffect ClientInActiveEffectType() const { return m_clientInActiveEffectType; }
    void SetClientInActiveEffectType(TskClientInActiveEffect value) { m_clientInActiveEffectType = value; }

    // --- Events -----------------------------------------------------------------------------------
    TNotifyEvent OnActivate, OnDeActivate, OnChangeSkinData, OnChangeRollUpState;
    TNotifyEvent OnMinimize, OnMaximize, OnRestore, OnMinimizeToTray, OnRestoreFromTray;
    TskCaptionPaintEvent OnCaptionPaint;
    TskChangeClientRectEvent OnChangeClientRect;
    TskSetRollUpStateEvent OnSetRollUpState;
    TShortCutEvent OnShortCut;
    TskActivateCustomObjectEvent OnActivateCustomObject;
    TskObjectCommandEvent OnObjectCommand;
    TskGetObjectRestoreModeEvent OnGetObjectRestoreMode;
    TskIDNameEvent OnMouseEnterEvent, OnMouseLeaveEvent;
    TskObjectMouseEvent OnMouseDownEvent, OnMouseUpEvent;
    TskObjectMoveEvent OnMouseMoveEvent;
    TskObjectPaintEvent OnPaintEvent;
    TskSwitchChangeStateEvent OnSwitchChangeStateEvent;
    TskValueEvent OnTrackBarChangeValueEvent, OnFrameRegulatorChangeValueEvent;
    // The menus: a skinned menu of the form opened or closed; the keyboard's main-menu mode began or ended.
    TNotifyEvent OnSkinMenuOpen, OnSkinMenuClose, OnMainMenuEnter, OnMainMenuExit;
    TskOnAcceptToMDITabsBar OnAcceptToMDITabsBar;

    // --- State ------------------------------------------------------------------------------------
    bool Skinnable() const { return m_skinnable; }
    bool Skinned() const override { return m_skinned; }
    bool FormActive() const override { return m_formActive; }
    TWindowState FormState() const override { return m_formState; }
    bool RolledUp() const override { return m_rolledUp; }
    bool InSizeMove() const { return m_inSizeMove; }
    int ActiveObject() const { return m_activeObject; }
    int CaptureObject() const { return m_captureObject; }
    // The window region last handed to the system (the system owns it), or nullptr.
    HRGN RegionHandle() const { return m_region; }
    const TskFormLayout& Layout() const { return m_layout; }

    // --- Window states, roll-up, tray, placement, docking and fading --------------------------------
    void DoMinimize();
    void DoMaximize();
    void DoRestore();
    // Bounds before the first minimize or maximize; empty when none.
    TRect RestoreBounds() const { return m_restoreBounds; }
    bool RolledUpInMaximized() const { return m_rolledUpInMaximized; }
    void RestoreFromTray();
    void TrayIconDblClick(TObject* sender);
    // Switches the linked status bar's grip when it wants one.
    void GateStatusBarGrip(bool enabled);
    TPoint GetMinimizedPosition();
    TPoint GetPositionInMonitor(TPoint point, int width, int height);
    void PlaceInMonitor();
    void DoMagnetic(int& x, int& y, int height, int width);
    // Makes the system work out and paint the frame again, and the skinned layout follow it.
    void RefreshFrameSize();
    // A new screen size or work area (WM_DISPLAYCHANGE, the work-area setting): a maximised form
    // takes the new area, a form larger than the new limits refits its frame.
    void FollowDisplayChange();
    TRect MaximizedBounds() const;
    void ApplySize(bool full);
    // A stretched background changed under the windowed children: each hears WM_SKINBKGND_CHANGED.
    void NotifyChildrenBackground();
    // The system maximized the form (its own WindowState at the show): hand it to the skinned states.
    void AdoptSystemMaximize();
    // Client-painted mode: the form shrinks to the skin's roll-up picture with its controls hidden,
    // and comes back with them; the client takes the size of the skin's picture.
    void RollUpClient();
    void RollDownClient();
    void FitClientToSkin();
    // The skin's named areas: the controls whose AreaName names one are placed into it (client-painted).
    TRect GetSkinAreaRect(const String& name) const;
    void AddAreaControl(const String& name, TControl* control);
    void CollectAreaControls();
    void ArrangeAreaControls();
    bool CanShowLayerBorder() const;
    // The form is Visible, or invisible and brought forward (kBringForwardTag): its border may show.
    bool LayerBorderMayShow() const;
    bool NeedsLayeredShow() const;
    // The fade-in after the first show; tests tick it (its interval only sets the pace).
    TTimer* FadeTimer() const { return m_fadeTimer; }
    void FadeTimerTick();
    int FadeAlpha() const { return m_fadeAlpha; }
    // Window timer 1 of the form ends the hidden first show; tests call this instead of waiting.
    void FirstShowTimer();
    // The form is being resized by a drag on its layered border.
    bool SizedThroughFrame() const { return m_sizedThroughFrame; }
    // The skin's layered border around the form, once a skin with one was applied; else nullptr.
    TskFormLayerBorder* LayerBorder() const { return m_layerBorder.get(); }
    void SetSizedThroughFrame(bool value) { m_sizedThroughFrame = value; }

    // --- The skin ---------------------------------------------------------------------------------
    // Takes the skin data's current skin onto the form: the flags, the objects, the frame sizes, the
    // size fixes, the layout and region, a repaint.
    void ApplySkin();
    void ChangeSkinData() { ApplySkin(); }
    void ChangeSkinnable(bool value);
    void UpdateFormBorderIcons();
    // The control walk of a skin change: for control and every control inside it, those linked to
    // data (every one when data is nullptr) drop their skin entry / take the skin again.
    static void ResetControlsSkin(TskSkinData* data, TControl* control);
    static void ApplyControlsSkin(TskSkinData* data, TControl* control);
    static void UpdateControlsSkin(TskSkinData* data, TControl* control);

    // --- MDI ----------------------------------------------------------------------------------------
    // The menu item of an MDI main form under which its skinned children are listed.
    TMenuItem* WindowMenu() const { return m_windowMenu; }
    void SetWindowMenu(TMenuItem* item);
    // The part of the main form's client area its aligned controls leave free for the MDI children.
    TRect GetMDIClientRect() const;
    void FitMDIChildren();
    void ArrangeMinimizedChildren();
    void AddWindowMenuItem();
    void RemoveWindowMenuItem();
    void UpdateWindowMenuItem();
    void CheckWindowMenuItems();
    void WindowMenuItemClick(TObject* sender);
    void RefreshMainMenuBar();
    // The main form's tabs bar, when it has one.
    static TskMDITabsBarLink* MainTabsBar();
    // A visible MDI main form closes the drop-downs of its visible, enabled skinned edits and combo boxes.
    void CancelModeMDIEditors();
    void PaintMDIBackground(HDC dc);
    // The MDI client window while its procedure is ours; nullptr before.
    HWND SubclassedMDIClient() const;

    // --- Frame layout, painting, hit testing and region ---------------------------------------------
    void CalcSkinLayout();
    TRect MapSkinRect(const TRect& rect) const;
    void CalcObjectRects();
    bool IsSkinnedNCArea() const;
    bool IsStretchedSkin() const override;
    bool GetAutoRenderingInActiveImage() const override;
    TRect ClientRectInWindow() const override { return m_layout.ClientRectInWindow; }
    TRect MainMenuRect() const override { return m_layout.MainMenuRect; }
    int GetDefCaptionHeight() const override;
    int GetDefButtonSize() const;
    TRect GetDefCaptionRect();
    void LayoutDefCaptionButtons();
    // Into dc, or into the window DC when dc is nullptr.
    void PaintSkinFrame(HDC dc = nullptr);
    void PaintDefaultFrame(HDC dc = nullptr);
    void PaintBackground(HDC dc);
    void PaintClientRectBackground(HDC dc);
    void PaintDefaultBackground(HDC dc);
    void PaintClientSkin(HDC dc);
    TskHitCode DefaultHitTest(TPoint p);
    TskHitCode SkinHitTest(TPoint p);
    TskHitCode ClientHitTest(TPoint p);
    bool PointInMask(TPoint p);
    void SetFormRegion(bool full);
    // The window region for the current size (the caller owns it); nullptr for none.
    HRGN BuildFormRegion(bool full);
    void SetRollUpRegion();
    TPoint ScreenToWindowPoint(TPoint screen) const;

    // How many pixels wider the form must be for its whole caption text to show in the frame's
    // caption at the form's current size; 0 when it fits (or the frame shows no caption text).
    int CaptionShortfall();

    // Size limits of the frame (the skin's, or the built-in frame's, with MinWidth ... MaxHeight).
    int GetMinWidth() const;
    int GetMinHeight() const;
    int GetMaxWidth() const;
    int GetMaxHeight() const;

    // --- Objects ----------------------------------------------------------------------------------
    int ObjectCount() const override { return static_cast<int>(m_objects.size()); }
    TskActiveSkinObject* Object(int index) const override;
    void CreateSkinObjects();
    // One frame main-menu item ("MAINMENUITEM") per visible top item of MainMenu, without a menu bar.
    void CreateMainMenuItems();
    void CreateDefaultCaptionButtons();
    void ClearSkinObjects();
    void UpdateCaptionButtons();
    void UpdateObjectHints();
    void HideObjectHint();
    void HideHintOf(TskActiveSkinObject* object);
    void ShowHintOf(TskActiveSkinObject* object);
    void UpdateCaptionText(const String& text);
    void TestActiveObject(int x, int y, bool allow) override;
    void ObjectsMouseDown(TMouseButton button, int x, int y);
    void ObjectsMouseUp(TMouseButton button, int x, int y);
    void ObjectsMouseMove(int x, int y);
    void ObjectsDblClick();
    void CaptionDblClick();
    void ResetObjectStates();
    bool IsObjectShown(TskActiveSkinObject* object) const;
    void UpdateCaptionActive(bool repaint);
    // The cover over the client while the form is inactive (ClientInActiveEffect).
    void ShowInActivePanel();
    void HideInActivePanel();
    TskClientInActivePanel* InActivePanel() const { return m_inActivePanel; }
    // The timers' ticks, callable by tests (the timers are created disabled and driven by them).
    void MouseTimerTick();
    // Client-painted mode with UseSkinCursors: the form's cursor is the hovered object's skin cursor,
    // else the skin's own, else the default one.
    void UpdateSkinCursor();
    void MorphTimerTick();
    void FrameTimerTick();
    TTimer* MouseTimer() const { return m_mouseTimer; }
    TTimer* MorphTimer() const { return m_morphTimer; }
    TTimer* FrameTimer() const { return m_frameTimer; }
    // Where the cursor is, in screen coordinates; tests replace it (no real mouse moves under Xvfb).
    std::function<POINT()> CursorPos;

    // --- What the objects reach ---------------------------------------------------------------------
    TskSkinForm* SkinForm() override { return this; }
    TForm* Form() const override { return m_form; }
    bool IsFormActive() const override;
    TForm* GetMaximizedMDIChild() const override;
    UINT DrawTextBiDiFlags() const override;
    bool MenuOpen() const override;
    void SetMenuOpen(bool open) override;
    bool MainMenuMode() const override;
    void SetMainMenuMode(bool on) override;
    // The menu layer's component that shows the form's menus; nullptr: no menus.
    TskSkinFormMenuSupport* MenuSupport() const { return m_menuSupport; }
    void SetMenuSupport(TskSkinFormMenuSupport* support);
    // The skinned main-menu bar standing on this form, which sets itself here; nullptr: none.
    TskMainMenuBarLink* MainMenuBar() const { return m_mainMenuBar; }
    void SetMainMenuBar(TskMainMenuBarLink* bar) { m_mainMenuBar = bar; }
    // The MDI tabs bar standing on this (main) form, which sets itself here; nullptr: none.
    TskMDITabsBarLink* MDITabsBar() const { return m_mdiTabsBar; }
    void SetMDITabsBar(TskMDITabsBarLink* bar) { m_mdiTabsBar = bar; }
    void RedrawObject(TskActiveSkinObject* object) override;
    void StartMorphTimer() override;
    void StartFrameTimer() override;
    void DrawSmallIcon(TCanvas* canvas, int x, int y) override;
    void GetSmallIconSize(int& width, int& height) const;
    void ShowGlowLayer(TskGlowLayer layer, TPoint screenPoint, int alpha, TBitmap* picture, TBitmap* mask) override;
    void HideGlowLayer(TskGlowLayer layer) override;
    bool GlowLayerShown(TskGlowLayer layer) const override;
    // The layer manager of a glow layer, made at its first show; nullptr before.
    TskLayerManager* GlowLayer(TskGlowLayer layer) const;
    void SetWindowState(TWindowState state) override;
    void SetRollUpState(bool rolledUp) override;
    void MinimizeToTray() override;
    void CloseForm() override;
    TMenuItem* GetSystemMenuItems() override;
    void SkinMenuOpen() override;
    void SkinMenuClose();
    void PopupObjectMenu(const TskObjectMenuPopup& popup) override;
    void BeginClientDrag(int x, int y) override;
    void EndClientDrag() override;
    void DoMouseDownEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) override;
    void DoMouseUpEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) override;
    void DoMouseMoveEvent(const String& idName, int x, int y, const TRect& objectRect) override;
    void DoMouseEnterEvent(const String& idName) override;
    void DoMouseLeaveEvent(const String& idName) override;
    void DoPaintEvent(const String& idName, TCanvas* canvas, const TRect& objectRect) override;
    void DoSwitchChangeState(const String& idName, TSwitchState state) override;
    void DoTrackBarChangeValue(const String& idName, int value) override;
    void DoFrameRegulatorChangeValue(const String& idName, int value) override;
    bool DoObjectCommand(TStdCommand command) override;
    void DoGetObjectRestoreMode(TStdCommand command, bool& restoreMode) override;
    bool DoCaptionPaint(TCanvas* canvas, const TRect& rect, bool active) override;
    bool CaptionPaintAssigned() const override { return static_cast<bool>(OnCaptionPaint); }
    void DoMainMenuEnter() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The skin may have been applied while the form was still being built: the caption buttons
    // follow the BorderIcons set after it.
    void Loaded() override;

private:
    // Links one of the form's partners above the engine (tray icon, status bar, hint), hearing when
    // the partner's component goes so the link never dangles.
    template <class Partner>
    void Relink(Partner*& slot, Partner* value, TComponent* (Partner::*component)())
    {
        if (slot)
            (slot->*component)()->RemoveFreeNotification(this);
        slot = value;
        if (slot)
            (slot->*component)()->FreeNotification(this);
    }
    friend class TskSkinFormTesting;
    // The window procedure the form gets: the first table, the saved procedure, the second table.
    void NewWndProc(TMessage& message);
    bool HandleBeforeSaved(TMessage& message);  // false: the message is not passed on
    void HandleAfterSaved(TMessage& message);
    void CallSaved(TMessage& message) { m_savedWindowProc(message); }
    void FormShortCut(TWMKey& message, bool& handled);
    // The main menu's (or the bar's MDI child menu's) accelerator or shortcut took the key.
    bool MenuShortCut(TWMKey& message, bool altOnly);

    void WMNCCalcSize(TMessage& message);
    void WMNCHitTest(TMessage& message);
    void WMNCActivate(TMessage& message);
    void WMActivate(TMessage& message);
    void WMSetText(TMessage& message);
    void WMSize(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMMoving(TMessage& message);
    void WMShowWindow(TMessage& message);
    // A double click on the caption in frame mode: restore, maximize or roll up / down.
    void CaptionDblClickFrame();
    bool LayerBorderShown() const;
    void ShowLayerBorder(int alpha);
    void HideLayerBorder();
    void SetLayerBorderAlpha(int alpha);
    TskFormLayerBorder* LayerBorderNeeded();
    void TakeLayerBorderSkin();
    void LayerBorderFollowSize();
    void LayerBorderFollowMove(const WINDOWPOS& position);
    void LayerBorderActivation(bool active);
    void LayerBordersSwitched();
    // WM_SKINFORM_BRING_FORWARD: a form brought forward invisible puts the main form, then a
    // stay-on-top form, in front.
    void BringForward();
    TskBorderExtents LayerBorderExtents() const;
    void RollUpFrame(bool value);
    void SubclassMDIClient();
    bool MDIClientMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
    bool MDIBackgroundFollowsSize() const;
    void FitMaximizedChild();
    TMenuItem* FindWindowMenuItem() const;
    void MDIChildShown(bool shown);
    void MDIChildActivated();
    void MDIChildGone();
    // A tray icon without a menu of its own gets the form's tray menu.
    void GiveTrayPopupMenu();
    void ApplyClientSkin();
    void SetTrackingTimers(bool on);
    // A control that goes leaves the area and roll-up lists.
    void ForgetControl(TComponent* component);
    TskSizeLimitInput SizeLimitInput() const;
    // After a skin change: the form grows to the new skin's minimum, or its frame is worked out anew.
    void FitFormToSkin();
    // The area a maximized or minimized form lies in: the work area of its monitor, or the monitor.
    TRect MonitorArea(bool workArea) const;
    void SetBoundsKeepingTimers(const TRect& bounds);
    void StartFade();
    void EndLayeredShow(int alpha);
    void PaintFrame(HDC dc);
    // Places the frame's objects (caption buttons, caption) for the form's size, as a paint of the
    // frame would, without drawing anything.
    void LayoutFrame();
    void LayoutSkinFrameObjects();
    void LayoutDefaultFrameObjects();
    // Runs paint on the given DC, or on the window's DC, with the DC's state put back afterwards.
    void PaintOnFrameDC(HDC given, void (TskSkinForm::*paint)(HDC));
    void PaintSkinFrameOn(HDC dc);
    void PaintDefaultFrameOn(HDC dc);
    void PaintFrameBelowMinimum(HDC dc);
    // Size of the form for layout: NewWidth x NewHeight, taken from the form while they are 0.
    void TakeFormSize();
    bool FrameHidden() const;  // BorderStyle bsNone, or a maximized MDI child
    bool IsMDIChild() const;
    bool IsMDIForm() const;
    TskHitState HitState() const;
    std::vector<TRect> CaptionObjectRects() const;
    TskMaskParts* MaskPartsForHitTest();
    void RepaintFrame();
    void RecomputeSkinned();
    void StopTimers();
    // The objects as the caption-button layouts see them, in list order.
    std::vector<TskLayoutObject> LayoutObjects() const;
    void PaintBackgroundFrom(HDC dc, TBitmap* picture, const TRect& part);
    // part of picture stretched or tiled over an area of size from (0, 0), then the logo.
    void PaintPictureBackground(HDC dc, TBitmap* picture, const TRect& part, TPoint size, bool stretch,
                                TskStretchType stretchType);
    void DrawLogoOn(TCanvas& canvas);
    // Client-painted mode: the grip picture of the panel the frame names, at the size-grip area.
    void DrawSizeGrip(TCanvas& canvas);
    void BuildMaskPartsForSize();
    void SetWindowRegion(HRGN region);

    TForm* m_form = nullptr;
    TWndMethod m_savedWindowProc;
    TShortCutEvent m_savedShortCut;
    TskSkinData* m_skinData = nullptr;
    TskSkinData* m_menusSkinData = nullptr;
    TPopupMenu* m_systemMenu = nullptr;
    TMainMenu* m_mainMenu = nullptr;

    bool m_supportNCArea = true;
    bool m_sizeable = true;
    bool m_draggAble = false;
    TskBorderIcons m_borderIcons{TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biMaximize,
                                 TskBorderIcon::biRollUp};
    bool m_hideCaptionButtons = false;
    bool m_disableSystemMenu = false;
    bool m_useDefaultSysMenu = true;
    bool m_showObjectHint = false;
    bool m_useDefaultObjectHint = true;
    bool m_useSkinCursors = false;
    bool m_useFormCursorInNCArea = false;
    bool m_showIcon = false;
    std::unique_ptr<TBitmap> m_logo;
    bool m_logoTransparent = false;
    std::unique_ptr<TFont> m_defCaptionFont, m_defInActiveCaptionFont;
    bool m_alwaysShowInTray = false, m_alwaysMinimizeToTray = false;
    bool m_magnetic = false;
    int m_magneticSize = 10;
    int m_minWidth = 0, m_minHeight = 0, m_maxWidth = 0, m_maxHeight = 0;
    bool m_maximizeOnFullScreen = false;
    TskPositionInMonitor m_positionInMonitor = skpDefault;
    int m_clientWidth = 0, m_clientHeight = 0;
    bool m_clientInActiveEffect = false;
    TskClientInActiveEffect m_clientInActiveEffectType = skieSemiTransparent;

    bool m_skinnable = true;
    bool m_skinned = false;
    TWindowState m_formState = wsNormal;
    bool m_rolledUp = false;
    bool m_formActive = false;
    bool m_firstShowPending = true;
    bool m_inSizeMove = false, m_fullDragSizing = false, m_sizingStarted = false;
    bool m_sizeMoveInPress = false;  // the system's move/size loop ran inside the current frame press
    // Lives exactly as long as this object: the window procedure holds a weak reference across the
    // saved procedure, which may free the form and with it this object (a release message, caFree).
    std::shared_ptr<const bool> m_lifeToken = std::make_shared<const bool>(true);
    std::weak_ptr<const bool> LifeWatch() const { return m_lifeToken; }
    // Replaced whenever the objects are cleared, and gone with this object: the objects' events run
    // handlers that may change the skin or free the form, so code after one goes on only while the
    // watch taken before it (ObjectsWatch) has not expired.
    std::shared_ptr<const bool> m_objectsToken = std::make_shared<const bool>(true);
    std::weak_ptr<const bool> ObjectsWatch() const { return m_objectsToken; }
    bool m_menuOpen = false, m_mainMenuMode = false;
    bool m_skinChanging = false;
    bool m_mdiChildMaximizedShown = false;
    bool m_clientDragging = false;
    POINT m_dragStart{};
    bool m_mouseInForm = false;
    int m_newWidth = 0, m_newHeight = 0;
    unsigned m_sizeMessages = 0;  // WM_SIZE messages seen: tells a frame change that resized from one that did not
    bool m_rolledUpInMaximized = false, m_maximizedWhileRolledUp = false;
    int m_heightBeforeRollUp = 0;
    TRect m_restoreBounds{};
    TskMagneticState m_magneticState;
    POINT m_lastPos{}, m_lastLayerPos{};
    TskFormTrayIcon* m_trayIcon = nullptr;
    TskFormStatusBar* m_statusBar = nullptr;
    TskFormObjectHint* m_skinHint = nullptr;
    bool m_alphaBlend = false, m_alphaBlendAnimation = false;
    BYTE m_alphaBlendValue = 200;
    bool m_menusAlphaBlend = false, m_menusAlphaBlendAnimation = false;
    BYTE m_menusAlphaBlendValue = 200;
    // The menu engine's settings while the form has no engine; handed to the one it gets.
    std::unique_ptr<TFont> m_defMenuItemFont;
    int m_defMenuItemHeight = 20;
    bool m_useSkinFontInMenu = true;
    int m_maxMenuItemsInWindow = 0;
    void GiveMenuEngineSettings();
    TTimer* m_fadeTimer = nullptr;
    int m_fadeAlpha = 255, m_fadeTarget = 255, m_fadeStep = 0;
    bool m_layeredShowPending = false;
    bool m_sizedThroughFrame = false;
    // Ours alone, not an owned component: the form's teardown takes it away before anything else,
    // while the window procedure still runs, and an activation its windows' going passes back to the
    // form finds no border then.
    std::unique_ptr<TskFormLayerBorder> m_layerBorder;
    std::array<TskLayerManager*, 2> m_glowLayers{};  // owned by the component
    struct TskAreaControl {
        TControl* Control;
        TRect Area;  // in the skin picture's coordinates
    };
    std::vector<TskAreaControl> m_areaControls;
    std::unique_ptr<TskWindowSubclass> m_mdiClient;
    TMenuItem* m_windowMenu = nullptr;
    bool m_mdiChildGone = false;
    std::vector<TControl*> m_rolledUpHidden;  // hidden by a client-painted roll-up, shown again by its roll-down
    TskSkinFormMenuSupport* m_menuSupport = nullptr;
    TskMainMenuBarLink* m_mainMenuBar = nullptr;
    TskMDITabsBarLink* m_mdiTabsBar = nullptr;

    std::vector<std::unique_ptr<TskActiveSkinObject>> m_objects;
    int m_activeObject = -1, m_oldActiveObject = -1, m_captureObject = -1;
    TTimer* m_morphTimer = nullptr;
    TTimer* m_mouseTimer = nullptr;
    TTimer* m_frameTimer = nullptr;
    TskClientInActivePanel* m_inActivePanel = nullptr;  // owned by the component

    TskFormLayout m_layout;
    std::unique_ptr<TskFrameBorderImages> m_frameImages;
    TRect m_defCaptionRect;  // the built-in frame's caption between its buttons
    std::unique_ptr<TFBitmap> m_maskPixels;  // the skin's mask, read once per skin
    std::optional<TskMaskShape> m_maskShape;  // its window shape at any size
    std::optional<TskMaskParts> m_maskParts;  // its strips at the current size, for hit tests
    int m_maskPartsWidth = 0, m_maskPartsHeight = 0;
    HRGN m_region = nullptr;  // belongs to the system once set; kept only to know that one is set
    mutable TOwnedIcon m_smallIcon;
};
