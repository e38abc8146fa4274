// Closing a form: the close query and action, freeing from the queue, and the modal loop.
#include "toolkit/forms/Form.h"

#include "toolkit/forms/Application.h"

#include <algorithm>
#include <vector>

namespace {

// Forms other than the modal one that ShowModal disables, and enables again when it ends.
struct TDisabledWindows {
    HWND modal;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableTaskWindow(HWND window, LPARAM data)
{
    auto* state = reinterpret_cast<TDisabledWindows*>(data);
    if (window != state->modal && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
        state->windows.push_back(window);
        ::EnableWindow(window, FALSE);
    }
    return TRUE;
}

// One of the windows the modal form disables that lies over it now, or null.
HWND DisabledWindowOver(HWND modal, const std::vector<HWND>& disabled)
{
    for (HWND above = ::GetWindow(modal, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (std::find(disabled.begin(), disabled.end(), above) != disabled.end() && ::IsWindowVisible(above))
            return above;
    return nullptr;
}

// The windows the modal form disables stay disabled and under it while it shows. Another program's code
// in ours can enable one (a dialog of the system's ends by enabling its owner), and the system can
// restack them without a message that their own guards would see. Over an always-on-top one the modal
// form goes on top too.
void KeepTheDisabledWindowsUnder(HWND modal, const std::vector<HWND>& disabled)
{
    for (HWND window : disabled)
        if (::IsWindow(window) && ::IsWindowEnabled(window))
            ::EnableWindow(window, FALSE);
    const HWND over = DisabledWindowOver(modal, disabled);
    if (!over)
        return;
    const bool onTop = (::GetWindowLongW(over, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(modal, onTop ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// While a modal form shows, its loop looks this often whether a window it disables has come over it (seen
// under Wine on a busy machine: the main window over the record-setup dialog, where nobody could reach
// the dialog and the program seemed to hang). The timer makes sure the loop runs.
constexpr UINT kZOrderLookMs = 250;

class TThreadTimer {
public:
    explicit TThreadTimer(UINT intervalMs) : m_id(::SetTimer(nullptr, 0, intervalMs, nullptr)) {}
    ~TThreadTimer()
    {
        if (m_id)
            ::KillTimer(nullptr, m_id);
    }
    TThreadTimer(const TThreadTimer&) = delete;
    TThreadTimer& operator=(const TThreadTimer&) = delete;

private:
    UINT_PTR m_id;
};

// The windows of the modal forms now showing, the innermost last.
std::vector<HWND>& ShowingModalForms()
{
    static std::vector<HWND> forms;
    return forms;
}

}  // namespace

// ---- closing -----------------------------------------------------------------------------------

bool TForm::CloseQuery()
{
    if (m_formStyle == fsMDIForm) {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (!MDIChildren(i)->CloseQuery())
                return false;
    }
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TForm::Close()
{
    if (m_modal) {
        // The modal loop closes the form once it sees a result.
        m_modalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    if (m_formStyle == fsMDIChild)
        action = m_borderIcons.Contains(biMinimize) ? caMinimize : caNone;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
    }
}

void TForm::Release()
{
    // Freed from the queue, once the handler that asked has returned.
    ::PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

void TForm::CloseModal()
{
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone)
        m_modalResult = mrNone;
    else if (action == caFree)
        Release();
}

TModalResult TForm::ShowModal()
{
    if (Visible() || !Enabled() || m_modal || m_formStyle == fsMDIChild)
        throw EInvalidOperation(L"Cannot make a visible window modal");
    if (::GetCapture())
        ::SendMessageW(::GetCapture(), WM_CANCELMODE, 0, 0);
    ::ReleaseCapture();
    Application->CancelHint();

    const HWND activeWindow = ::GetActiveWindow();
    m_modal = true;
    m_modalResult = mrNone;
    Application->ModalStarted();
    TDisabledWindows disabled{Handle(), {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableTaskWindow, reinterpret_cast<LPARAM>(&disabled));
    TModalResult result = mrNone;
    ShowingModalForms().push_back(Handle());
    try {
        Show();
        ::SetActiveWindow(Handle());
        const TThreadTimer zOrderLook(kZOrderLookMs);
        // Runs until a result sticks: a result set by a nested pump (ProcessMessages, or a modal
        // form of our own) is seen as soon as that pump returns here.
        while (true) {
            Application->HandleMessage();
            if (HandleAllocated())
                KeepTheDisabledWindowsUnder(Handle(), disabled.windows);
            if (Application->Terminated())
                m_modalResult = mrCancel;
            else if (m_modalResult != mrNone)
                CloseModal();
            if (m_modalResult != mrNone)
                break;
        }
        result = m_modalResult;
    } catch (...) {
        EndModal(disabled.windows, activeWindow);
        throw;
    }
    EndModal(disabled.windows, activeWindow);
    return result;
}

void TForm::EndModal(const std::vector<HWND>& disabled, HWND activeWindow)
{
    std::vector<HWND>& modalForms = ShowingModalForms();
    modalForms.erase(std::remove(modalForms.begin(), modalForms.end(), Handle()), modalForms.end());
    for (HWND window : disabled)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    // The previously active window takes over before this one hides, so no other program is
    // activated in between.
    if (activeWindow && ::IsWindow(activeWindow))
        ::SetActiveWindow(activeWindow);
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetVisible(false);
    m_modal = false;
    Application->ModalFinished();
}

// The modal form that disables this one, or null.
HWND TForm::ModalFormOver()
{
    const std::vector<HWND>& modalForms = ShowingModalForms();
    if (modalForms.empty() || !HandleAllocated() || ::IsWindowEnabled(Handle()))
        return nullptr;
    const HWND modal = modalForms.back();
    return modal != Handle() && ::IsWindow(modal) && ::IsWindowVisible(modal) ? modal : nullptr;
}

// Activated or moved in the z-order while a modal form disables it (the system's activation lifts it, and
// not always through WM_WINDOWPOSCHANGING): the modal form comes back to the top and takes the activation,
// once this change is over.
void TForm::HandTheActivationToTheModalForm()
{
    if (const HWND modal = ModalFormOver())
        ::PostMessageW(modal, ActivateModalMessage(), 0, 0);
}

UINT TForm::ActivateModalMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"Chatvault.ActivateModalForm");
    return message;
}

// A form that a modal form disables never comes over it: nobody could reach the modal form then, and the
// program would seem to hang (seen under Wine: the main window over the record-setup dialog, on a busy
// machine, with its tips browser just made). The move still happens, to the place right under the modal
// form.
void TForm::StayUnderTheModalForm(WINDOWPOS& position)
{
    const HWND modal = ModalFormOver();
    if ((position.flags & SWP_NOZORDER) || !modal)
        return;
    const HWND after = position.hwndInsertAfter;
    bool overTheModal = after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
    for (HWND above = ::GetWindow(modal, GW_HWNDPREV); above && !overTheModal; above = ::GetWindow(above, GW_HWNDPREV))
        overTheModal = above == after;
    if (overTheModal)
        position.hwndInsertAfter = modal;
}
