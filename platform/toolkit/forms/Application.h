#pragma once
// The process's application object: the hidden application window (the task-bar button and the
// owner of every top-level form), the message loop, the exception handler every window procedure
// reports to, and the hint machinery. There is one, reached through the global `Application`.
#include "rtl/Event.h"
#include "rtl/Exceptions.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/HintWindow.h"
#include "toolkit/objects/Messages.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <memory>
#include <vector>

class TControl;
class TForm;
class TIcon;

using TMessageEvent = TEvent<void(MSG& msg, bool& handled)>;
using TExceptionEvent = TEvent<void(TObject* sender, const Exception& error)>;
using TIdleEvent = TEvent<void(TObject* sender, bool& done)>;
using TShowHintEvent = TEvent<void(String& hintStr, bool& canShow, THintInfo& hintInfo)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Makes the application window, as a program's start does before its first form.
    void Initialize() { Handle(); }
    // The hidden application window; made on first use.
    HWND Handle();
    TForm* MainForm() const { return m_mainForm; }
    // Normally the first form made through CreateForm or constructed; settable for tests.
    void SetMainForm(TForm* form) { m_mainForm = form; }
    const String& Title() const { return m_title; }
    void SetTitle(const String& title);
    TIcon* Icon() const { return m_icon.get(); }
    bool ShowMainForm() const { return m_showMainForm; }
    void SetShowMainForm(bool show) { m_showMainForm = show; }
    bool Active() const { return m_active; }

    // Makes a form owned by the application; the first one becomes the main form.
    template <class TFormClass>
    TFormClass* CreateForm()
    {
        auto* form = new TFormClass(this);  // the application owns it
        if (!m_mainForm)
            m_mainForm = form;
        return form;
    }

    // Shows the main form and runs the loop until Terminate (the main form closing) or WM_QUIT.
    void Run();
    // Dispatches what is queued now, then returns; safe to call from inside a handler.
    void ProcessMessages();
    // Dispatches one message, or idles and waits for one when none is queued.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // Called from a catch block (window procedures, the loop): reports the exception in flight
    // through OnException or a message box. EAbort is silent. Never throws.
    void HandleException(TObject* sender) noexcept;
    void ShowException(const Exception& error);

    void Minimize();
    void Restore();
    void BringToFront();
    void HelpContext(int context);

    // Hints: the application shows the Hint of the control under the mouse after HintPause, hides
    // it after HintHidePause, and moves between controls after HintShortPause.
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);  // switching on makes the hint window from HintWindowClass
    int HintPause() const { return m_hintPause; }
    void SetHintPause(int ms) { m_hintPause = ms; }
    int HintShortPause() const { return m_hintShortPause; }
    void SetHintShortPause(int ms) { m_hintShortPause = ms; }
    int HintHidePause() const { return m_hintHidePause; }
    void SetHintHidePause(int ms) { m_hintHidePause = ms; }
    THintWindow* HintWindow() const { return m_hintWindow.get(); }
    // Shows the hint of the control under `cursorPos` at once.
    void ActivateHint(POINT cursorPos);
    void CancelHint();
    void HideHint();
    TControl* HintControl() const { return m_hintControl; }

    // The loop's test points: for forms and tests.
    bool ProcessMessage(MSG& msg);
    void Idle(const MSG& msg);
    // Forms tell the application when they go away, so that MainForm never dangles.
    void FormDestroying(TForm* form);
    int ModalLevel() const { return m_modalLevel; }
    void ModalStarted();
    void ModalFinished();

    // The message hook's filter chain. Components that must see the loop's messages for a while (an
    // open menu routing keys, a drop-down closing on clicks) add a filter instead of replacing
    // OnMessage, so that they can come and go in any order. Filters run newest first, before
    // OnMessage; one that sets `handled` keeps the message from the rest and from its window.
    // A filter removed while the chain runs is not called after its removal.
    void AddMessageFilter(const TMessageEvent& filter);
    void RemoveMessageFilter(const TMessageEvent& filter);
    int MessageFilterCount() const { return static_cast<int>(m_messageFilters.size()); }

    // Watchers of the application window's messages (a tray icon hiding the program when it is
    // minimised). They see each message before the application handles it, newest first, and
    // cannot keep it from the window; they come and go in any order, which a chain of window
    // procedures cannot promise. A hook removed while the chain runs is not called after that.
    void HookMainWindow(const TWndMethod& hook);
    void UnhookMainWindow(const TWndMethod& hook);

    TMessageEvent OnMessage;
    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    TShowHintEvent OnShowHint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TNotifyEvent OnHint;
    // Asked by HelpContext; the programs ship no help file of their own.
    TEvent<bool(WORD command, int data, bool& callHelp)> OnHelp;

    // Timer ids of the application window.
    static constexpr UINT_PTR kHintShowTimer = 1;
    static constexpr UINT_PTR kHintHideTimer = 2;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    static LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam);
    bool IsKeyMsg(MSG& msg);
    bool RunMessageFilters(MSG& msg);
    void RunWindowHooks(UINT msg, WPARAM wparam, LPARAM lparam);
    bool IsHintMsg(const MSG& msg);
    void HintMouseMessage(const MSG& msg);
    THintWindow* HintWindowNeeded(THintWindowClass windowClass);
    void StartHintTimer(UINT_PTR id, int ms);
    void StopHintTimers();
    void HintTimerExpired(UINT_PTR id);
    void UpdateActions();
    void SetActive(bool active);

    HWND m_handle = nullptr;
    TForm* m_mainForm = nullptr;
    String m_title;
    std::unique_ptr<TIcon> m_icon;
    bool m_showMainForm = true;
    bool m_terminated = false;
    bool m_active = false;
    int m_modalLevel = 0;
    HWND m_lastActivePopup = nullptr;

    bool m_showHint = true;
    int m_hintPause = 500;
    int m_hintShortPause = 50;
    int m_hintHidePause = 2500;
    std::unique_ptr<THintWindow> m_hintWindow;
    THintWindowClass m_hintWindowClass = nullptr;
    TControl* m_hintControl = nullptr;
    bool m_hintActive = false;
    RECT m_hintCursorRect{};
    std::vector<TMessageEvent> m_messageFilters;
    std::vector<TWndMethod> m_windowHooks;
};

// The single application object; lives from static start-up to static clean-up.
extern TApplication* Application;

// A message filter for the life of a scope or an object (an open menu's key routing).
class TApplicationMessageFilter {
public:
    explicit TApplicationMessageFilter(TMessageEvent filter) : m_filter(std::move(filter))
    {
        Application->AddMessageFilter(m_filter);
    }
    ~TApplicationMessageFilter() { Application->RemoveMessageFilter(m_filter); }
    TApplicationMessageFilter(const TApplicationMessageFilter&) = delete;
    TApplicationMessageFilter& operator=(const TApplicationMessageFilter&) = delete;

private:
    TMessageEvent m_filter;
};


