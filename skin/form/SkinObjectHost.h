#pragma once
// What an active skin object needs of the skinned form it lives on. The objects (caption buttons,
// the caption, value objects, frame main-menu items) reach their form only through this interface:
// the skinned form implements it, and the objects' tests implement it with a double that draws into
// memory DCs and counts what was asked of it. Members are added here, never renamed or removed.
//
// Coordinates: an object rectangle lies on the surface the form draws its objects on (window
// coordinates while the form paints its own frame, SupportNCArea on; client coordinates otherwise).
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/files/SkinWords.h"
#include "toolkit/controls/Control.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

class TBitmap;
class TCanvas;
class TFont;
class TMenuItem;
class TskActiveSkinObject;
class TskSkinData;
class TskSkinForm;

enum TSwitchState : std::uint8_t { swsOn, swsOff };

// The two glow layers of a form: objects without a menu item show theirs in the first, buttons and
// animation objects that carry a menu item in the second (so a dropped menu's glow stays apart).
enum class TskGlowLayer : std::uint8_t { Objects, MenuObjects };

// A drop-down menu asked for by a button, an animation object or a frame main-menu item.
struct TskObjectMenuPopup {
    TMenuItem* item = nullptr;   // whose sub-items drop down
    TRect anchor{};              // the object's rectangle in screen coordinates
    bool upward = false;         // the object's popup-upward flag
    // A frame main-menu item: the skin data and the upward flag come from its main menu (or from the
    // form's skin data's mainmenupopupup) instead of from the object.
    bool mainMenuItem = false;
};

class TskSkinObjectHost {
public:
    virtual ~TskSkinObjectHost() = default;

    // The component itself, for look-ups that must return the skinned form (GetSkinForm); a test
    // double answers nullptr.
    virtual TskSkinForm* SkinForm() = 0;

    // --- Skin and form --------------------------------------------------------------------------------
    virtual TskSkinData* SkinData() const = 0;
    virtual TskSkinData* MenusSkinData() const = 0;  // may be nullptr: SkinData serves then
    virtual TForm* Form() const = 0;                  // the form being skinned
    // The objects of the current skin, in the order of the skin's SKINOBJECTS (then main-menu items).
    virtual int ObjectCount() const = 0;
    virtual TskActiveSkinObject* Object(int index) const = 0;

    // --- States ---------------------------------------------------------------------------------------
    virtual bool Skinned() const = 0;            // a skin with a form picture is applied
    virtual bool SupportNCArea() const = 0;      // the form paints its own frame (frame mode)
    virtual bool IsFormActive() const = 0;       // the form counts as active for its looks
    virtual bool FormActive() const = 0;         // the flag kept from WM_NCACTIVATE
    virtual TWindowState FormState() const = 0;  // the skinned form's own window state
    virtual bool RolledUp() const = 0;
    virtual bool ShowIcon() const = 0;
    virtual bool AlwaysMinimizeToTray() const = 0;
    virtual bool IsStretchedSkin() const = 0;
    virtual bool GetAutoRenderingInActiveImage() const = 0;
    // The client area inside the window (window coordinates).
    virtual TRect ClientRectInWindow() const = 0;
    virtual int GetDefCaptionHeight() const = 0;  // 15 for tool windows, else 19
    // The area of the frame's main-menu items (object coordinates).
    virtual TRect MainMenuRect() const = 0;
    // An MDI main form that shows a maximized child: that child, else nullptr.
    virtual TForm* GetMaximizedMDIChild() const = 0;
    virtual TFont* DefCaptionFont() const = 0;
    // DrawText flags for the form's reading order (DT_RTLREADING and kin), or 0.
    virtual UINT DrawTextBiDiFlags() const = 0;
    virtual bool MenuOpen() const = 0;            // a skinned menu of the form is open
    virtual void SetMenuOpen(bool open) = 0;
    virtual bool MainMenuMode() const = 0;        // keyboard/mouse main-menu mode
    virtual void SetMainMenuMode(bool on) = 0;

    // --- Painting and timers --------------------------------------------------------------------------
    // Paints one object at once (its Draw with Update true) where the form paints it; nothing when it
    // does not belong to the current roll-up look, the form is a maximized MDI child, or BorderStyle
    // is bsNone in frame mode.
    virtual void RedrawObject(TskActiveSkinObject* object) = 0;
    // The 25 ms morph timer: each tick runs DoMorph on every object that CanMorph and IsMorphing, and
    // the timer stops itself when there is none.
    virtual void StartMorphTimer() = 0;
    // The 25 ms frame timer of animation objects and caption frame animations.
    virtual void StartFrameTimer() = 0;
    virtual void DrawSmallIcon(TCanvas* canvas, int x, int y) = 0;

    // --- Glow layers ----------------------------------------------------------------------------------
    // Shows picture (its mask as alpha) at a screen point in one of the two layers; an earlier
    // picture of that layer goes first. Nothing without layered windows.
    virtual void ShowGlowLayer(TskGlowLayer layer, TPoint screenPoint, int alpha, TBitmap* picture, TBitmap* mask) = 0;
    virtual void HideGlowLayer(TskGlowLayer layer) = 0;
    virtual bool GlowLayerShown(TskGlowLayer layer) const = 0;

    // --- Commands and menus ---------------------------------------------------------------------------
    // Leaves the hover state of every object (TestActiveObject(-1, -1, false)) before a command.
    virtual void TestActiveObject(int x, int y, bool down) = 0;
    virtual void SetWindowState(TWindowState state) = 0;
    virtual void SetRollUpState(bool rolledUp) = 0;
    virtual void MinimizeToTray() = 0;
    virtual void CloseForm() = 0;
    virtual TMenuItem* GetSystemMenuItems() = 0;
    virtual void SkinMenuOpen() = 0;
    // Opens item's sub-items beside the anchor: a skinned popup menu's own PopupAtRect, otherwise
    // SkinMenuOpen and the form's menu engine with the skin data the menu's owner gives.
    virtual void PopupObjectMenu(const TskObjectMenuPopup& popup) = 0;
    virtual void BeginClientDrag(int x, int y) = 0;
    virtual void EndClientDrag() = 0;

    // --- Events (each fires the form's published event only when it is assigned) ----------------------
    virtual void DoMouseDownEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) = 0;
    virtual void DoMouseUpEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) = 0;
    virtual void DoMouseMoveEvent(const String& idName, int x, int y, const TRect& objectRect) = 0;
    virtual void DoMouseEnterEvent(const String& idName) = 0;
    virtual void DoMouseLeaveEvent(const String& idName) = 0;
    virtual void DoPaintEvent(const String& idName, TCanvas* canvas, const TRect& objectRect) = 0;
    virtual void DoSwitchChangeState(const String& idName, TSwitchState state) = 0;
    virtual void DoTrackBarChangeValue(const String& idName, int value) = 0;
    virtual void DoFrameRegulatorChangeValue(const String& idName, int value) = 0;
    // OnObjectCommand: true when the handler cancels the command.
    virtual bool DoObjectCommand(TStdCommand command) = 0;
    // OnGetObjectRestoreMode: may change restoreMode.
    virtual void DoGetObjectRestoreMode(TStdCommand command, bool& restoreMode) = 0;
    // OnCaptionPaint: false when unassigned (the caption object then draws its text itself).
    virtual bool DoCaptionPaint(TCanvas* canvas, const TRect& rect, bool active) = 0;
    // OnCaptionPaint is assigned: the caption object then draws no text and calls it after its image
    // is on the canvas, so the application's drawing stays.
    virtual bool CaptionPaintAssigned() const = 0;
    virtual void DoMainMenuEnter() = 0;
};
