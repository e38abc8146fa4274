// The main window's placement and showing: the first show's set-up, the place kept in the settings
// and brought back onto a monitor that is there, and Always On Top (the skinned roll-up button).
#include "recorder/forms/MainForm.h"

#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "recorder/core/FormRules.h"
#include "apptools/SPTools.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/MenuItem.h"

void TfrmMainForm::SetAlwaysOnTop(bool on)
{
    m_alwaysOnTop = on;
    SetWindowTopMost(Handle(), on);
    acAlwaysOnTop->SetChecked(on);
    // The roll-up button shows the state.
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TfrmMainForm::ObjectCommand(TStdCommand command, bool& cancel)
{
    if (command == cmMaximize) {
        cancel = true;
    } else if (command == cmRollUp) {
        SetAlwaysOnTop(!m_alwaysOnTop);
        cancel = true;
    }
}

void TfrmMainForm::ObjectRestoreMode(TStdCommand command, bool& restoreMode)
{
    if (command == cmRollUp)
        restoreMode = m_alwaysOnTop;
}

void TfrmMainForm::DoShow()
{
    TForm::DoShow();
    FirstShow();
    EveryShow();
}

void TfrmMainForm::FirstShow()
{
    if (m_firstShowDone)
        return;
    TSettings* settings = frmEngineWnd->GetSettings();
    BuildSkinMenu();
    BuildLanguageMenu();
    RestorePlacement();
    frmEngineWnd->ApplySkin(settings->ReadString(L"Skin", L"Default"));
    TickSkinInUse();
    if (settings->ReadBool(L"FirstTimeRun", true))
        settings->WriteBool(L"FirstTimeRun", false);
    miChangeLanguage->SetVisible(settings->ReadConstBool(L"Language.Enable", false) && !LanguageMenuItems.empty());
    miUpdate0->SetVisible(settings->ReadConstBool(L"Update.Enable", false));
    m_firstShowDone = true;
    // The update check pumps messages while it waits: it starts once this show is over.
    ::PostMessageW(Handle(), WM_FIRST_SHOW_DONE, 0, 0);
}

void TfrmMainForm::EveryShow()
{
    // A restore from the tray during a recording shows its preview again.
    ShowStateLayout();
}

void TfrmMainForm::RestorePlacement()
{
    TSettings* settings = frmEngineWnd->GetSettings();
    RECT r{Left(), Top(), Left() + Width(), Top() + Height()};
    const int left = settings->ReadInteger(L"MainForm.Left", r.left);
    const int top = settings->ReadInteger(L"MainForm.Top", r.top);
    int width = settings->ReadInteger(L"MainForm.Width", settings->ReadConstInteger(L"MainForm.Width", 888));
    int height = settings->ReadInteger(L"MainForm.Height", settings->ReadConstInteger(L"MainForm.Height", 666));
    if (width <= 0 || height <= 0) {
        width = Width();
        height = Height();
    }
    r = {left, top, left + width, top + height};
    // A place saved on a monitor that is gone, or while minimised, is brought onto the nearest one.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const recorder::TScreenBox placed =
            recorder::PlaceInWorkArea(recorder::BoxOf(r), recorder::BoxOf(monitor.rcWork));
        r = {placed.Left, placed.Top, placed.Right, placed.Bottom};
    }
    SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TfrmMainForm::SavePlacement()
{
    // Only a window shown as itself: a minimised or maximised one would store a place it never has.
    if (!m_firstShowDone || !HandleAllocated() || ::IsIconic(Handle()) || ::IsZoomed(Handle()))
        return;
    RECT r{};
    if (!::GetWindowRect(Handle(), &r))
        return;
    TSettings* settings = frmEngineWnd->GetSettings();
    settings->WriteInteger(L"MainForm.Left", r.left);
    settings->WriteInteger(L"MainForm.Top", r.top);
    settings->WriteInteger(L"MainForm.Width", r.right - r.left);
    settings->WriteInteger(L"MainForm.Height", r.bottom - r.top);
}

void TfrmMainForm::acAlwaysOnTopExecute(TObject*)
{
    SetAlwaysOnTop(!m_alwaysOnTop);
}

void TfrmMainForm::acAlwaysOnTopUpdate(TObject*)
{
    acAlwaysOnTop->SetChecked(m_alwaysOnTop);
}
