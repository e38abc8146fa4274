// The main window's message plumbing: what other copies of the program send (its id, close, a handed
// over text), the timers that put work after the first paint, the end of the Windows session, and a
// show from outside.
#include "recorder/forms/MainForm.h"

#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "toolkit/forms/Application.h"

void TfrmMainForm::CopyDataArrived(TMessage& message)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(message.LParam);
    m_handedOver.clear();
    if (data && data->lpData && data->cbData > 0)
        m_handedOver.assign(static_cast<const char*>(data->lpData), data->cbData);  // within cbData only
    message.Result = 0;
}

void TfrmMainForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_QUERY_INSTANCE_ID:
        message.Result = frmEngineWnd->GetSettings()->ReadConstInteger(L"App.ID", 0);
        return;
    case WM_CLOSE_INSTANCE:
        CloseQuietly();
        message.Result = 0;
        return;
    case WM_COPYDATA:
        CopyDataArrived(message);
        return;
    case WM_FIRST_SHOW_DONE:
        // The tray icon and the update check wait on other processes (the check pumps messages
        // while it waits for the server): begun now, they would come before the window's first
        // paint. A timer's tick waits for every paint still due (and comes even to a window that
        // has nothing to paint, such as a minimised one).
        ::SetTimer(Handle(), kUpdateCheckTimer, USER_TIMER_MINIMUM, nullptr);
        return;
    case WM_PAINT:
        TForm::WndProc(message);
        // The browser control costs more than the rest of the window together (its library, and
        // under some systems a helper process): it comes once the window shows. A timer's tick
        // waits for every paint still due, the controls' included, and comes after the skinned
        // form's own first-show tick (set earlier), so the window shows whole first.
        if (!m_tipsLoaded)
            ::SetTimer(Handle(), kLoadTipsTimer, USER_TIMER_MINIMUM, nullptr);
        return;
    case WM_TIMER:
        if (message.WParam == kLoadTipsTimer) {
            ::KillTimer(Handle(), kLoadTipsTimer);
            // Making the browser lifts the window it lies in over the others, over a dialog opened
            // above it too (Record clicked right after the start): the dialog would stay under its
            // disabled owner. So the browser waits while a dialog or box disables the window, and
            // comes when it is enabled again.
            if (::IsWindowEnabled(Handle()))
                Guarded(&TfrmMainForm::LoadTipsExecute, this);
            return;
        }
        if (message.WParam == kRecordAgainTimer) {
            ::KillTimer(Handle(), kRecordAgainTimer);
            Guarded(&TfrmMainForm::acRecordExecute, this);
            return;
        }
        if (message.WParam == kUpdateCheckTimer) {
            ::KillTimer(Handle(), kUpdateCheckTimer);
            ShowTrayIcon();
            frmEngineWnd->AutoCheckForUpdate();
            return;
        }
        TForm::WndProc(message);
        return;
    case WM_ENABLE:
        TForm::WndProc(message);
        if (message.WParam && !m_tipsLoaded)
            ::SetTimer(Handle(), kLoadTipsTimer, USER_TIMER_MINIMUM, nullptr);
        return;
    case WM_EXITSIZEMOVE:
        TForm::WndProc(message);
        SavePlacement();
        return;
    case WM_QUERYENDSESSION:
        message.Result = TRUE;
        return;
    case WM_ENDSESSION:
        if (message.WParam)
            EndSession();
        message.Result = 0;
        return;
    case WM_SHOWWINDOW:
        // Another copy may show this window (a tray-only start brought to the front): the first
        // show's set-up runs then too.
        TForm::WndProc(message);
        if (message.WParam && !Visible())
            FirstShow();
        // Shown again while the program is minimised (a second copy brings it up): the program is
        // restored with it, or the next minimise would find it minimised already.
        if (message.WParam && (!Visible() || ::IsIconic(Application->Handle())))
            ::PostMessageW(Handle(), WM_SHOWN_FROM_OUTSIDE, 0, 0);
        return;
    case WM_SHOWN_FROM_OUTSIDE:
        if (::IsIconic(Application->Handle()) && ::IsWindowVisible(Handle()))
            Application->Restore();
        if (!Visible() && ::IsWindowVisible(Handle()))
            Show();
        return;
    default:
        TForm::WndProc(message);
    }
}
