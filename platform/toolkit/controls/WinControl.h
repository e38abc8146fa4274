#pragma once
// A control with a window of its own, made on demand. Its window class is registered under the
// control's class name ("TfrmMainForm"), so other processes find a form by it; a wrapper of a
// system control ("EDIT") registers a superclass of it and chains to the system procedure in
// DefaultHandler. One trampoline serves every window: it routes messages to WindowProc and hands
// any exception to Application->HandleException, so none unwinds into user32.
#include "toolkit/controls/Control.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <vector>

struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSEXW WindowClass{};
    String WinClassName;
};

// While one lives on this thread, Update() leaves what is invalid for a later paint: a change that
// repaints many controls one after another (a new skin for a whole form) would otherwise paint the
// parent once per control, each time over the whole region the change has invalidated so far. The
// one who defers paints once at the end (RedrawWindow with RDW_UPDATENOW | RDW_ALLCHILDREN).
class TDeferredUpdates {
public:
    TDeferredUpdates();
    ~TDeferredUpdates();
    TDeferredUpdates(const TDeferredUpdates&) = delete;
    TDeferredUpdates& operator=(const TDeferredUpdates&) = delete;

    static bool Active();
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Creates the window (and its parents') when there is none yet.
    HWND Handle();
    bool HandleAllocated() const { return m_handle != nullptr; }
    void HandleNeeded() { Handle(); }
    // Destroys and creates the window again, keeping the control's state (a style change).
    void RecreateWnd();
    void DestroyHandle();
    // A window the toolkit does not own to live in when the control has no Parent.
    HWND ParentWindow() const { return m_parentWindow; }
    void SetParentWindow(HWND window);

    // Non-windowed children first, then windowed ones, each in z-order (bottom first).
    int ControlCount() const;
    TControl* Controls(int index) const;
    bool ContainsControl(TControl* control) const;
    // The visible (or, with allowDisabled, also disabled) child at `pos` in client coordinates:
    // the topmost non-windowed one, or with allowWinControls also a windowed one.
    TControl* ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls = false) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Sends `message` to every child until one answers nonzero.
    void Broadcast(TMessage& message);
    // Sends `msg` to every child (CM_PARENTFONTCHANGED and kin).
    void NotifyControls(UINT msg);

    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop);
    // Windowed descendants in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Paints the control, its non-windowed children and its windowed children into `dc` with the
    // control's top-left corner at (x, y): for pictures of controls that are not on screen.
    void PaintTo(HDC dc, int x, int y);
    // Painting the parent under a translucent child: csParentBackground.
    bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
    void SetParentBackground(bool parentBackground);

    // Moves every child by the deltas, scrolling the window's picture with them when it is shown,
    // then realigns (aligned children keep their places).
    void ScrollBy(int deltaX, int deltaY);

    void DisableAlign() { ++m_alignLevel; }
    void EnableAlign();
    void Realign();
    // The rectangle aligned children share; descendants take room for frames and bars from it.
    virtual void AdjustClientRect(RECT& rect);

    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() const override;
    POINT ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    bool Showing() const override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    void WndProc(TMessage& message) override;
    void Loaded() override;
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void CreateHandle();
    // Makes the window a superclass of a system control: its procedure becomes DefaultHandler's.
    void CreateSubClass(TCreateParams& params, const wchar_t* systemClassName);
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    virtual void AlignControls(TControl* control, RECT& rect);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    virtual void DoEnter();
    virtual void DoExit();
    // The bounds from the window, after the system moved or sized it.
    void UpdateBounds();
    WNDPROC DefWndProc() const { return m_defWndProc; }

private:
    // The size limits of the constraints, for the window manager's tracking of the window.
    void ApplyConstraints(MINMAXINFO& info) const;
    friend class TControl;
    static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void AttachHandle(HWND hwnd);
    void DetachHandle();
    void UpdateShowing();
    void AlignControl(TControl* control);
    void AnchorChildren();
    bool IsControlMouseMsg(TMessage& message);
    void TrackMouse(TMessage& message);
    void ReflectToChild(HWND child, TMessage& message);
    void PaintHandler(TMessage& message);
    void WMPrintClient(TMessage& message);
    void WMPrint(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    bool DoKey(TMessage& message);
    void CNKeyDown(TMessage& message);
    void CNChar(TMessage& message);
    void SetChildZOrder(TControl* control, bool topMost);
    HWND PrecedingWindow(const TWinControl* control) const;

    HWND m_handle = nullptr;
    HWND m_parentWindow = nullptr;
    WNDPROC m_defWndProc = ::DefWindowProcW;
    std::vector<TControl*> m_controls;     // non-windowed children, bottom first
    std::vector<TControl*> m_winControls;  // windowed children, bottom first
    std::vector<TWinControl*> m_tabList;
    bool m_tabStop = false;
    int m_alignLevel = 0;
    bool m_aligning = false;
    TOwnedBrush m_brush;  // answers CN_CTLCOLOR*: the system control paints with the control's Color
    TColor m_brushColor = clNone;
};

// The control whose window `handle` is, nullptr for a window the toolkit does not own.
TWinControl* FindControl(HWND handle);
// The control under a point on the screen: the window there (or its nearest parent the toolkit
// owns) and within it the topmost visible non-windowed child.
TControl* FindControlAtPos(POINT screenPos);
