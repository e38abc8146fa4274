#include "recorder/MainForm.h"

#include "pipeline/capture/ChatRecorder.h"
#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "rtl/FileSystem.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/TrayIcon.h"
#include "skin/language/AceMultiLang.h"
#include "skin/form/SkinForm.h"
#include "toolkit/Application.h"
#include "toolkit/Icon.h"

TfrmMainForm::TfrmMainForm(TComponent* owner) : TForm(owner)
{
    TSettings* settings = frmEngineWnd->GetSettings();
    TComponentLoading loading(this);
    SetName(L"frmMainForm");
    SetCaption(L"Chatvault");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, settings->ReadConstInteger(L"MainForm.Width", 888),
              settings->ReadConstInteger(L"MainForm.Height", 666));

    skTrayIcon = new TskTrayIcon(this);
    skTrayIcon->SetName(L"skTrayIcon");
    skTrayIcon->SetHint(L"Chatvault");
    if (HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), L"MAINICON")) {
        TIcon trayIcon;
        trayIcon.SetHandle(icon);
        skTrayIcon->SetIcon(&trayIcon);
        trayIcon.ReleaseHandle();  // shared resource icon: not destroyed
    }

    skSkinForm1 = new TskSkinForm(this);
    skSkinForm1->SetName(L"skSkinForm1");
    skSkinForm1->SetSkinData(frmEngineWnd->skSkinData);
    skSkinForm1->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biRollUp});
    skSkinForm1->SetMagnetic(true);
    skSkinForm1->SetMagneticSize(10);
    skSkinForm1->SetAlwaysShowInTray(true);
    skSkinForm1->SetTrayIcon(skTrayIcon);
    skSkinForm1->SetSizeable(settings->ReadConstBool(L"MainForm.Resizable", false));

    lbInfo = new TskSkinStdLabel(this);
    lbInfo->SetName(L"lbInfo");
    lbInfo->SetParent(this);
    lbInfo->SetAutoSize(false);
    lbInfo->SetBounds(16, 16, ClientWidth() - 32, ClientHeight() - 32);
    lbInfo->SetAnchors({akLeft, akTop, akRight, akBottom});
    lbInfo->SetWordWrap(true);
    lbInfo->SetSkinData(frmEngineWnd->skSkinData);
    lbInfo->SetCaption(L"Chatvault records your video conversations, a window or an area of the screen.");

    smLanguage = new TskAceMultiLang(this);
    smLanguage->SetName(L"smLanguage");
    smLanguage->SetConfig(frmEngineWnd->skcConfig);
    smLanguage->SetDefaultData(frmEngineWnd->smdDefault);
    smLanguage->SetData(frmEngineWnd->smdCurrent);
    smLanguage->OnChangeLanguage = TNotifyEvent(this, &TfrmMainForm::LanguageChanged);

    frmEngineWnd->OnStopRecordingRequest = TNotifyEvent(this, &TfrmMainForm::acStopExecute);
    loading.Finish();
    smLanguage->Apply();
}

TfrmMainForm::~TfrmMainForm()
{
    if (frmEngineWnd && frmEngineWnd->OnStopRecordingRequest == TNotifyEvent(this, &TfrmMainForm::acStopExecute))
        frmEngineWnd->OnStopRecordingRequest = nullptr;
    if (frmMainForm == this)
        frmMainForm = nullptr;
}

void TfrmMainForm::LanguageChanged(TObject*)
{
    SetCaption(frmEngineWnd->LangStr(L"strAppName") + L"  " + frmEngineWnd->GetSettings()->VersionText());
}

void TfrmMainForm::StartInTray()
{
    // The window exists, hidden, so that a second copy finds it and brings it up.
    HandleNeeded();
    skTrayIcon->SetIconVisible(true);
}

void TfrmMainForm::CloseQuietly()
{
    m_quietClose = true;
    Close();
}

bool TfrmMainForm::CloseQuery()
{
    if (!m_quietClose &&
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_QuitApp", {}, 5, skmtConfirmation, {skmbOK, skmbCancel}, 1) != mrOk)
        return false;
    if (!TForm::CloseQuery())
        return false;
    // A running update check is cancelled before anything is freed, and a running recording is
    // stopped properly by the recorder's release.
    frmEngineWnd->CancelUpdateCheck();
    frmEngineWnd->FreeRecorder();
    return true;
}

void TfrmMainForm::acStopExecute(TObject*)
{
    TChatRecorder* recorder = frmEngineWnd->Recorder();
    if (!recorder || FAILED(frmEngineWnd->StopRecording()))
        return;
    const String file = recorder->Setting().OutputFile;
    if (!file.empty() && FileExists(file))
        frmEngineWnd->StartUploader(file);
}

void TfrmMainForm::DoShow()
{
    TForm::DoShow();
    FirstShow();
}

void TfrmMainForm::FirstShow()
{
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    TSettings* settings = frmEngineWnd->GetSettings();
    frmEngineWnd->ApplySkin(settings->ReadString(L"Skin", L"Default"));
    if (settings->ReadBool(L"FirstTimeRun", true))
        settings->WriteBool(L"FirstTimeRun", false);
    // The update check pumps messages while it waits: it starts once this show is over.
    ::PostMessageW(Handle(), WM_FIRST_SHOW_DONE, 0, 0);
}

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
        frmEngineWnd->AutoCheckForUpdate();
        return;
    case WM_SHOWWINDOW:
        // Another copy may show this window (a tray-only start brought to the front): the first
        // show's set-up runs then too.
        TForm::WndProc(message);
        if (message.WParam && !Visible()) {
            FirstShow();
            ::PostMessageW(Handle(), WM_SHOWN_FROM_OUTSIDE, 0, 0);
        }
        return;
    case WM_SHOWN_FROM_OUTSIDE:
        if (!Visible() && ::IsWindowVisible(Handle()))
            Show();
        return;
    default:
        TForm::WndProc(message);
    }
}
