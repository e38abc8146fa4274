#pragma once
// A top-level window built in code (or a child of a foreign window, through ParentWindow). Its window class is named after the form's class, so another
// process can find a "TfrmMainForm" with FindWindow; its modal loop survives nested pumping.
#include "rtl/Event.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "toolkit/controls/ModalResult.h"
#include "toolkit/controls/WinControl.h"

#include <windows.h>

#include <memory>
#include <vector>

class TIcon;
class TMainMenu;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TEvent<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = TEvent<void(TObject* sender, bool& canClose)>;
// A key message as shortcut handlers see it.
struct TWMKey {
    UINT Msg;
    WORD CharCode;
    LPARAM KeyData;
    LRESULT Result;
};

using TShortCutEvent = TEvent<void(TWMKey& msg, bool& handled)>;

class EInvalidModal : public Exception { public: using Exception::Exception; };

class TForm : public TWinControl {
public:
    // A form with no components; a derived form's constructor adds its own inside a
    // TComponentLoading bracket, whose end raises OnCreate.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void Show();
    void Hide();
    // Asks OnCloseQuery, then acts on OnClose's action; closing the main form ends the program.
    void Close();
    // Frees the form once the messages now queued for it are handled (safe inside its handlers).
    void Release();
    // Shows the form modally, disabling the other windows of the thread, and returns the
    // ModalResult that ended it (mrCancel when the application terminates meanwhile).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }
    bool Modal() const { return m_modal; }
    bool Active() const { return m_active; }

    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle style);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool preview) { m_keyPreview = preview; }
    TWinControl* ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl* control);
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);
    TIcon* Icon() const { return m_icon.get(); }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    // The MDI client window of an fsMDIForm.
    HWND ClientHandle() const { return m_clientHandle; }
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    TForm* ActiveMDIChild() const;

    // Shortcut keys: OnShortCut, then the menu, then the actions of the form's action lists.
    virtual bool IsShortCut(TWMKey& message);
    // With KeyPreview the application hands the form each key before its control; true when a
    // handler ate it.
    bool PreviewKey(TMessage& message);
    // Offers a dialog key (Enter, Esc, Tab, arrows) to the form and its controls.
    bool DialogKey(WPARAM key, LPARAM keyData);
    // The idle update of the actions the form's components hold.
    void UpdateActions();
    // A press on one of the form's controls: the active control (and an MDI form's active child's)
    // hears CM_CANCELMODE naming the pressed control, so that an open drop-down closes.
    void SendCancelMode(TControl* sender);
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TShortCutEvent OnShortCut;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void AfterConstruction() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();

private:
    void ShowingChanged();
    void PlaceOnFirstShow();
    void ApplyWindowState();
    void ApplyMenu();
    bool MenuIsShortCut(TWMKey& message);
    bool ActionsAreShortCut(TWMKey& message);
    void SetActive(bool active);
    void RememberActiveControl(TWinControl* control);
    void FocusActiveControl();
    void CloseModal();
    void EndModal(const std::vector<HWND>& disabled, HWND activeWindow);
    HWND ModalFormOver();
    void StayUnderTheModalForm(WINDOWPOS& position);
    void HandTheActivationToTheModalForm();
    static UINT ActivateModalMessage();
    void CMDialogKey(TMessage& message);
    void WMActivate(TMessage& message);

    TModalResult m_modalResult = mrNone;
    bool m_modal = false;
    bool m_active = false;
    bool m_shownOnce = false;
    TFormStyle m_formStyle = fsNormal;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState m_windowState = wsNormal;
    TPosition m_position = poDesigned;
    bool m_keyPreview = false;
    TWinControl* m_activeControl = nullptr;
    TMainMenu* m_menu = nullptr;
    std::unique_ptr<TIcon> m_icon;
    HWND m_clientHandle = nullptr;
    int m_helpContext = 0;
};

// The form a control sits on (nullptr when none): the top of its parent chain.
TForm* GetParentForm(TControl* control);
