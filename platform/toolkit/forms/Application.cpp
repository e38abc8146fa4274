#include "toolkit/forms/Application.h"

#include "toolkit/controls/Control.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/FormServices.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/objects/Thread.h"
#include "toolkit/objects/UtilityWindow.h"

#include <algorithm>

TApplication* Application = nullptr;

void ReportException(TObject* sender) noexcept
{
    if (Application)
        Application->HandleException(sender);
}

bool ApplicationWindow(HWND& handle)
{
    if (!Application)
        return false;
    handle = Application->Handle();
    return true;
}

namespace {

// The newest equal member goes, so a member added twice comes off once per removal.
template <class TChainEvent>
void RemoveNewest(std::vector<TChainEvent>& chain, const TChainEvent& member)
{
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it == member) {
            chain.erase(std::next(it).base());
            return;
        }
    }
}

// Calls the members newest first until one returns true. A member may add or remove members (a
// menu closing on this message): the call runs over a snapshot and skips the ones that left the
// chain meanwhile.
template <class TChainEvent, class TCall>
void RunNewestFirst(const std::vector<TChainEvent>& chain, TCall call)
{
    const std::vector<TChainEvent> snapshot = chain;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (std::find(chain.begin(), chain.end(), *it) == chain.end())
            continue;
        if (call(*it))
            return;
    }
}

constexpr wchar_t kAppWindowClass[] = L"TApplication";

// The screen outlives the application, because forms the application frees still leave the
// screen's list; statics of two units would be destroyed in no fixed order.
struct TGlobalObjects {
    TGlobalObjects()
    {
        m_screen = std::make_unique<TScreen>(nullptr);
        Screen = m_screen.get();
        m_application = std::make_unique<TApplication>(nullptr);
        Application = m_application.get();
    }
    ~TGlobalObjects()
    {
        m_application.reset();
        Application = nullptr;
        m_screen.reset();
        Screen = nullptr;
    }
    std::unique_ptr<TScreen> m_screen;
    std::unique_ptr<TApplication> m_application;
};
TGlobalObjects g_globals;

String ModuleTitle()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    String title = path;
    const auto slash = title.find_last_of(L"\\/");
    if (slash != String::npos)
        title.erase(0, slash + 1);
    const auto dot = title.find_last_of(L'.');
    if (dot != String::npos)
        title.erase(dot);
    return title;
}

}  // namespace

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), m_title(ModuleTitle()), m_icon(std::make_unique<TIcon>())
{
    m_icon->SetHandle(::LoadIconW(::GetModuleHandleW(nullptr), L"MAINICON"));
}

TApplication::~TApplication()
{
    m_hintWindow.reset();
    // The forms go before the window that owns theirs.
    DestroyComponents();
    if (m_handle)
        ::DestroyWindow(m_handle);
}

HWND TApplication::Handle()
{
    if (m_handle)
        return m_handle;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(instance, kAppWindowClass, &wc)) {
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &TApplication::AppWndProc;
        wc.hInstance = instance;
        wc.hIcon = m_icon->Handle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kAppWindowClass;
        ::RegisterClassExW(&wc);
    }
    // A zero-sized visible popup: it carries the task-bar button and owns the top-level forms,
    // so minimising it hides them all at once.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    m_handle = ::CreateWindowExW(0, kAppWindowClass, m_title.c_str(),
                                 WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                 x, y, 0, 0, nullptr, nullptr, instance, this);
    if (m_handle) {
        ::SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        const HMENU systemMenu = ::GetSystemMenu(m_handle, FALSE);
        ::DeleteMenu(systemMenu, SC_MAXIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(systemMenu, SC_SIZE, MF_BYCOMMAND);
    }
    return m_handle;
}

void TApplication::SetTitle(const String& title)
{
    m_title = title;
    if (m_handle)
        ::SetWindowTextW(m_handle, title.c_str());
}

LRESULT CALLBACK TApplication::AppWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    auto* self = reinterpret_cast<TApplication*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(hwnd, msg, wparam, lparam);
    try {
        return self->WndProc(msg, wparam, lparam);
    } catch (...) {
        self->HandleException(self);
        return 0;
    }
}

LRESULT TApplication::WndProc(UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (!m_windowHooks.empty())
        RunWindowHooks(msg, wparam, lparam);
    switch (msg) {
    case WM_CLOSE:
        if (m_mainForm)
            m_mainForm->Close();
        return 0;
    case WM_SYSCOMMAND:
        switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        }
        break;
    case WM_ACTIVATEAPP:
        SetActive(wparam != 0);
        if (wparam)
            // Posted, so that whoever watches this window hears of the activation once the
            // activating form has settled which control has the focus.
            ::PostMessageW(m_handle, CM_ACTIVATE, 0, 0);
        else
            CancelHint();
        break;
    case CM_ACTIVATE:
        return 0;
    case WM_SETFOCUS:
        // The application window never keeps the focus: it goes to the last active form.
        if (m_lastActivePopup && m_lastActivePopup != m_handle && ::IsWindowVisible(m_lastActivePopup) &&
            ::IsWindowEnabled(m_lastActivePopup))
            ::SetFocus(m_lastActivePopup);
        return 0;
    case WM_TIMER:
        if (wparam == kHintShowTimer || wparam == kHintHideTimer)
            HintTimerExpired(wparam);
        return 0;
    case WM_ENDSESSION:
        if (wparam)
            Terminate();
        break;
    }
    return ::DefWindowProcW(m_handle, msg, wparam, lparam);
}

void TApplication::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active && OnActivate)
        OnActivate(this);
    if (!active && OnDeactivate)
        OnDeactivate(this);
}

void TApplication::Run()
{
    Handle();
    if (m_mainForm && m_showMainForm)
        m_mainForm->Show();
    while (!m_terminated)
        HandleMessage();
}

bool TApplication::ProcessMessage(MSG& msg)
{
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        m_terminated = true;
        return true;
    }
    try {
        bool handled = RunMessageFilters(msg);
        if (!handled && OnMessage)
            OnMessage(msg, handled);
        if (!handled && !IsHintMsg(msg) && !IsKeyMsg(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    } catch (...) {
        HandleException(this);
    }
    return true;
}

void TApplication::AddMessageFilter(const TMessageEvent& filter)
{
    if (filter)
        m_messageFilters.push_back(filter);
}

void TApplication::RemoveMessageFilter(const TMessageEvent& filter)
{
    RemoveNewest(m_messageFilters, filter);
}

bool TApplication::RunMessageFilters(MSG& msg)
{
    bool handled = false;
    RunNewestFirst(m_messageFilters, [&](const TMessageEvent& filter) {
        filter(msg, handled);
        return handled;
    });
    return handled;
}

void TApplication::HookMainWindow(const TWndMethod& hook)
{
    if (hook)
        m_windowHooks.push_back(hook);
}

void TApplication::UnhookMainWindow(const TWndMethod& hook)
{
    RemoveNewest(m_windowHooks, hook);
}

void TApplication::RunWindowHooks(UINT msg, WPARAM wparam, LPARAM lparam)
{
    TMessage message{msg, wparam, lparam, 0};
    RunNewestFirst(m_windowHooks, [&](const TWndMethod& hook) {
        try {
            hook(message);
        } catch (...) {
            HandleException(this);  // one hook's failure keeps neither the others nor the window from it
        }
        return false;
    });
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage()
{
    MSG msg{};
    if (!ProcessMessage(msg)) {
        Idle(msg);
    }
}

void TApplication::Idle(const MSG& msg)
{
    try {
        // A hint whose control the mouse has left goes at once, not when its timer runs out.
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (m_hintControl && !::PtInRect(&m_hintCursorRect, cursor) && msg.message != WM_MOUSEMOVE) {
            TControl* under = FindControlAtPos(cursor);
            if (under != m_hintControl)
                CancelHint();
        }
        bool done = true;
        if (OnIdle)
            OnIdle(this, done);
        if (done)
            UpdateActions();
        CheckSynchronize();
        if (done && !m_terminated)
            ::WaitMessage();
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::UpdateActions()
{
    if (!Screen)
        return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->Visible())
            form->UpdateActions();
    }
}

void TApplication::Terminate()
{
    m_terminated = true;
    ::PostQuitMessage(0);
}

bool TApplication::IsKeyMsg(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    HWND target = msg.hwnd;
    TWinControl* control = FindControl(target);
    while (!control && target) {
        target = ::GetParent(target);
        control = FindControl(target);
    }
    if (!control)
        return false;
    TForm* form = GetParentForm(control);
    if (form && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
        TWMKey key{msg.message, static_cast<WORD>(msg.wParam), msg.lParam, 0};
        if (form->IsShortCut(key))
            return true;
    }
    // Then the control, as a CN_ notification: it may hand the key to its form as a dialog key
    // (Enter to the default button, Esc to the cancel button) before its window sees it.
    if (::SendMessageW(control->Handle(), CN_BASE + msg.message, msg.wParam, msg.lParam) != 0)
        return true;
    if (form && form != control && form->KeyPreview()) {
        TMessage message{msg.message, msg.wParam, msg.lParam, 0};
        if (form->PreviewKey(message))
            return true;
        msg.wParam = message.WParam;
    }
    return false;
}

void TApplication::HandleException(TObject* sender) noexcept
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        try {
            std::rethrow_exception(current);
        } catch (const EAbort&) {
            return;  // Abort leaves an operation quietly
        } catch (const Exception& error) {
            if (OnException)
                OnException(sender, error);
            else
                ShowException(error);
        } catch (const std::exception& error) {
            const Exception wrapped(Utf8ToString(error.what()));
            if (OnException)
                OnException(sender, wrapped);
            else
                ShowException(wrapped);
        } catch (...) {
            const Exception wrapped(L"Unknown exception");
            if (OnException)
                OnException(sender, wrapped);
            else
                ShowException(wrapped);
        }
    } catch (...) {
        // A failing handler has nobody left to report to; the loop must go on.
    }
}

void TApplication::ShowException(const Exception& error)
{
    HWND owner = ::GetActiveWindow();
    if (!owner)
        owner = Handle();
    ::MessageBoxW(owner, error.Message().c_str(), m_title.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::Minimize()
{
    HWND handle = Handle();
    if (::IsIconic(handle))
        return;
    m_lastActivePopup = ::GetLastActivePopup(handle);
    // SW_MINIMIZE rather than SW_SHOWMINIMIZED: the next window in z-order takes the activation.
    ::ShowWindow(handle, SW_MINIMIZE);
    // The system hides the owned windows (the forms) with their minimised owner; Wine leaves them on
    // the screen. Hidden so, the restore shows them again.
    ::ShowOwnedPopups(handle, FALSE);
    if (OnMinimize)
        OnMinimize(this);
}

void TApplication::Restore()
{
    HWND handle = Handle();
    if (!::IsIconic(handle))
        return;
    ::ShowWindow(handle, SW_RESTORE);
    ::ShowOwnedPopups(handle, TRUE);
    if (m_lastActivePopup && ::IsWindow(m_lastActivePopup) && m_lastActivePopup != handle)
        ::SetActiveWindow(m_lastActivePopup);
    if (OnRestore)
        OnRestore(this);
}

void TApplication::BringToFront()
{
    HWND handle = Handle();
    HWND target = ::GetLastActivePopup(handle);
    if (!target || target == handle) {
        if (m_mainForm && m_mainForm->HandleAllocated())
            target = m_mainForm->Handle();
    }
    if (target && ::IsWindowVisible(target) && ::IsWindowEnabled(target))
        ::SetForegroundWindow(target);
}

void TApplication::HelpContext(int context)
{
    bool callHelp = true;
    if (OnHelp)
        OnHelp(HELP_CONTEXT, context, callHelp);
}

void TApplication::ModalStarted()
{
    ++m_modalLevel;
}

void TApplication::ModalFinished()
{
    --m_modalLevel;
}

void TApplication::FormDestroying(TForm* form)
{
    if (m_mainForm == form)
        m_mainForm = nullptr;
}
