#pragma once
// The base of everything visible: bounds in its parent's client coordinates, alignment and
// anchors, text, font, colour, visibility and enabling, mouse input, and the message path every
// control shares (WindowProc -> WndProc -> Dispatch -> DefaultHandler). A TControl has no window
// of its own; its windowed parent paints it and hands it its mouse messages.
#include "rtl/Event.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "rtl/Types.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/objects/Messages.h"
#include "toolkit/objects/ShortCut.h"

#include <windows.h>

#include <memory>

class TBasicAction;
class TControlActionLink;
class TFont;
class TSizeConstraints;
class TPopupMenu;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls take bsNone or bsSingle
// The reading order and alignment of a control's texts in a right-to-left language.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TControlStyleFlag {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
    csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint,
    csParentBackground,
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
    csPaintCopy,  // painting into a copy (another control's picture), not onto the screen
    csCustomPaint, csDestroyingHandle, csDocking,
};
using TControlState = TSet<TControlStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TMouseEvent = TEvent<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = TEvent<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = TEvent<void(TObject* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = TEvent<void(TObject* sender, wchar_t& key)>;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -22;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// Whether the system runs a right-to-left (Middle East) locale: a control's right-to-left mode takes
// effect only there. Read from the system at first use; tests may set it.
bool SysLocaleMiddleEast();
void SetSysLocaleMiddleEast(bool middleEast);

// The key state of a mouse or key message as a shift set.
TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Every message to the control goes through here; hooks save it, replace it, and restore it.
    TWndMethod WindowProc;
    // Sends a message straight to WindowProc, windowed or not; returns its Result.
    LRESULT Perform(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
    // The class chain's handlers by message number; what none handles goes to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    TWinControl* Parent() const { return m_parent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const { return m_parent != nullptr; }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int value) { SetBounds(value, m_top, m_width, m_height); }
    void SetTop(int value) { SetBounds(m_left, value, m_width, m_height); }
    void SetWidth(int value) { SetBounds(m_left, m_top, value, m_height); }
    void SetHeight(int value) { SetBounds(m_left, m_top, m_width, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return {m_left, m_top, m_left + m_width, m_top + m_height}; }
    void SetBoundsRect(const RECT& rect);
    virtual RECT ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // The position of the client area's origin in its parent's client area.
    virtual POINT ClientOrigin() const;
    POINT ClientToScreen(POINT point) const;
    POINT ScreenToClient(POINT point) const;

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    const TAnchors& Anchors() const { return m_anchors; }
    void SetAnchors(const TAnchors& anchors);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    String Text() const;
    void SetText(const String& text);
    String Caption() const { return Text(); }
    void SetCaption(const String& caption) { SetText(caption); }
    int GetTextLen() const;
    int GetTextBuf(wchar_t* buffer, int bufferSize) const;  // bufferSize counts the terminating 0
    void SetTextBuf(const wchar_t* buffer);

    TFont* Font() const { return m_font.get(); }
    void SetFont(TFont* font);
    // Limits of the size; a change applies them at once.
    TSizeConstraints* Constraints() const { return m_constraints.get(); }
    void SetConstraints(TSizeConstraints* constraints);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);

    // A control follows its parent's mode until it is given one of its own.
    TBiDiMode BiDiMode() const { return m_biDiMode; }
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return m_parentBiDiMode; }
    void SetParentBiDiMode(bool parentBiDiMode);
    // Texts read right to left (every right-to-left mode), aligned from the right (bdRightToLeft only).
    bool UseRightToLeftReading() const;
    bool UseRightToLeftAlignment() const;
    // DrawText flags for the control's mode: DT_RTLREADING when it reads right to left, and with
    // right-to-left alignment a left or right alignment in flags mirrored (centred text stays).
    UINT DrawTextBiDiModeFlagsReadingOnly() const;
    UINT DrawTextBiDiModeFlags(UINT flags) const;

    const String& Hint() const { return m_hint; }
    void SetHint(const String& hint) { m_hint = hint; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool parentShowHint);
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu);  // a right click shows it (WM_CONTEXTMENU)
    // The action the control shows and runs on a click; nullptr unlinks it.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    TControlActionLink* ActionLink() const { return m_actionLink.get(); }
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);

    const TControlStyle& ControlStyle() const { return m_controlStyle; }
    void SetControlStyle(const TControlStyle& style) { m_controlStyle = style; }
    const TControlState& ControlState() const { return m_controlState; }
    void SetControlState(const TControlState& state) { m_controlState = state; }

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    virtual void BringToFront();
    virtual void SendToBack();
    // Painted on screen now: visible itself and in every parent up to a shown window.
    virtual bool Showing() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    // Raised by the CM_MOUSEENTER/CM_MOUSELEAVE handling (not while designing); a descendant's
    // handler that calls the inherited one raises them with it.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

protected:
    virtual void WndProc(TMessage& message);
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    // OnClick, or the action when OnClick is not a handler of its own.
    virtual void Click();
    // The linked action changed (or was linked): descendants take what they show from it.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Resize();
    // Changes in the control's own properties; each sends its CM_ message to the control.
    virtual void FontChanged();
    // Asks the parent to place aligned and anchored siblings again.
    void RequestAlign();
    // Records where the control sits relative to its parent's edges, for the anchors.
    void UpdateAnchorRules();
    // Invalidates the control's rectangle in its parent (non-windowed controls).
    void InvalidateControl(bool isVisible, bool isOpaque);
    void SetMouseCapture(bool capture);
    bool MouseCapture() const;
    void SetZOrder(bool topMost);

private:
    friend class TWinControl;
    void DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra);
    void SendCancelMode();
    void DoMouseUp(TMessage& message, TMouseButton button);
    void FontChange(TObject* sender);
    void ConstraintsChange(TObject* sender);
    void ActionLinkChange(TObject* sender);
    void WMContextMenu(TMessage& message);
    void CMMouseEnterLeave(TMessage& message);
    void CMParentFontChanged(TMessage& message);
    void CMParentColorChanged(TMessage& message);
    void CMParentShowHintChanged(TMessage& message);
    void CMParentBiDiModeChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void AnchorTo(int parentWidth, int parentHeight);  // used by the parent's alignment
    void SetBoundsByParent(int left, int top, int width, int height);
    // Takes new bounds (and, unless the parent places the control, new anchor rules); true when
    // the size changed.
    bool StoreBounds(int left, int top, int width, int height);

    TWinControl* m_parent = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TAlign m_align = alNone;
    TAnchors m_anchors{akLeft, akTop};
    RECT m_anchorRules{};            // left, top, right and bottom distances to the parent's edges
    SIZE m_originalParentSize{};     // the parent's client size when the rules were taken
    bool m_anchorRulesValid = false;
    bool m_placedByParent = false;   // SetBounds from alignment: keep the anchor rules
    bool m_visible = true;
    bool m_enabled = true;
    String m_text;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TSizeConstraints> m_constraints;
    bool m_parentFont = true;
    bool m_assigningParentFont = false;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    TBiDiMode m_biDiMode = bdLeftToRight;
    bool m_parentBiDiMode = true;
    String m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TPopupMenu* m_popupMenu = nullptr;
    std::unique_ptr<TControlActionLink> m_actionLink;
    TCursor m_cursor = crDefault;
    TControlStyle m_controlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState m_controlState;
};
