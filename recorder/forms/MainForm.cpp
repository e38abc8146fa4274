// Chatvault's main window: its making and closing, and the actions that only open something (options,
// About, the web pages, the uploader). The rest by job, beside this file: MainFormBuilding.cpp (the
// actions, tool bar and panels), MainFormMenus.cpp (menus, tray, skin and language lists),
// MainFormPlacement.cpp (showing, the kept place, Always On Top), MainFormRecording.cpp (the
// recording as the window shows it; the engine owns it) and MainFormMessages.cpp (the message plumbing).
#include "recorder/forms/MainForm.h"

#include "recorder/EngineWnd.h"
#include "recorder/forms/AboutForm.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/forms/OptionForm.h"
#include "skin/controls/TrayIcon.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"
#include "skin/menus/SkinFormMenus.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

TfrmMainForm::TfrmMainForm(TComponent* owner) : TForm(owner)
{
    TSettings* settings = frmEngineWnd->GetSettings();
    TComponentLoading loading(this);
    SetName(L"frmMainForm");
    SetCaption(L"Chatvault");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, settings->ReadConstInteger(L"MainForm.Width", 888),
              settings->ReadConstInteger(L"MainForm.Height", 666));

    CreateActions();

    skTrayIcon = new TskTrayIcon(this);
    skTrayIcon->SetName(L"skTrayIcon");
    skTrayIcon->SetHint(L"Chatvault");
    if (HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), L"MAINICON")) {
        TIcon trayIcon;
        trayIcon.SetHandle(icon);
        skTrayIcon->SetIcon(&trayIcon);
        trayIcon.ReleaseHandle();  // shared resource icon: not destroyed
    }
    // Adding the icon is a wait on the shell's process: it comes once the window has painted
    // (ShowTrayIcon), or at once for a start in the tray alone.
    skTrayIcon->SetIconVisible(false);

    skSkinForm1 = new TskSkinForm(this);
    skSkinForm1->SetName(L"skSkinForm1");
    skSkinForm1->SetSkinData(frmEngineWnd->skSkinData);
    skSkinForm1->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biRollUp});
    skSkinForm1->SetMagnetic(true);
    skSkinForm1->SetMagneticSize(10);
    skSkinForm1->SetAlwaysShowInTray(true);
    skSkinForm1->SetTrayIcon(skTrayIcon);
    skSkinForm1->SetSizeable(settings->ReadConstBool(L"MainForm.Resizable", false));
    skSkinForm1->OnObjectCommand = TskObjectCommandEvent(this, &TfrmMainForm::ObjectCommand);
    skSkinForm1->OnGetObjectRestoreMode = TskGetObjectRestoreModeEvent(this, &TfrmMainForm::ObjectRestoreMode);
    skFormMenus = new TskSkinFormMenus(skSkinForm1);

    CreateMenus();
    CreateToolBar();
    CreatePanels();

    tmTimeCount = new TTimer(this);
    tmTimeCount->SetName(L"tmTimeCount");
    tmTimeCount->SetInterval(100);
    tmTimeCount->SetEnabled(false);
    tmTimeCount->OnTimer = TNotifyEvent(this, &TfrmMainForm::tmTimeCountTimer);

    smLanguage = AddTranslator(this);
    smLanguage->OnChangeLanguage = TNotifyEvent(this, &TfrmMainForm::LanguageChanged);

    frmEngineWnd->OnStopRecordingRequest = TNotifyEvent(this, &TfrmMainForm::acStopExecute);
    frmEngineWnd->OnRecordingStateChange = TNotifyEvent(this, &TfrmMainForm::ShowRecordingState);
    frmEngineWnd->OnRecordingEnded = [this](TObject* sender) { Guarded(&TfrmMainForm::RecordingEnded, sender); };
    loading.Finish();
    // A translation lays the tool bar out for its captions (LanguageChanged); without one, the
    // built-in captions are laid out here.
    if (!m_toolButtonsLaidOut)
        LayOutToolButtons();
}

TfrmMainForm::~TfrmMainForm()
{
    if (frmEngineWnd && frmEngineWnd->OnStopRecordingRequest == TNotifyEvent(this, &TfrmMainForm::acStopExecute)) {
        frmEngineWnd->OnStopRecordingRequest = nullptr;
        frmEngineWnd->OnRecordingStateChange = nullptr;
        frmEngineWnd->OnRecordingEnded = nullptr;
    }
    if (frmMainForm == this)
        frmMainForm = nullptr;
}

void TfrmMainForm::Guarded(void (TfrmMainForm::*handler)(TObject*), TObject* sender)
{
    try {
        (this->*handler)(sender);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TfrmMainForm::LanguageChanged(TObject*)
{
    SetCaption(frmEngineWnd->LangStr(L"strAppName") + L"  " + frmEngineWnd->GetSettings()->VersionText());
    LayOutToolButtons();
    miDefaultSkin->SetCaption(frmEngineWnd->BuiltInSkinName());  // a name, in no language
    // Made before the first show, the window has no recording state to show yet.
    if (m_firstShowDone)
        ShowLayout(m_shownLayout);
}

void TfrmMainForm::CloseQuietly()
{
    m_quietClose = true;
    Close();
}

bool TfrmMainForm::CloseQuery()
{
    // With a recording running the question says so, every time: no hint's tick answers it.
    const bool recording = LayoutState() == TMainLayout::Recording;
    if (!m_quietClose && frmEngineWnd->ShowMessageDlg(recording ? L"MSGBOX_QuitWhileRecording" : L"MSGBOX_QuitApp", {},
                                                      recording ? 0 : 5, skmtConfirmation, {skmbOK, skmbCancel},
                                                      1) != mrOk)
        return false;
    if (!TForm::CloseQuery())
        return false;
    SavePlacement();
    // A running update check is cancelled before anything is freed; a running recording is stopped
    // properly (its file closed whole) before the recorder goes.
    frmEngineWnd->CancelUpdateCheck();
    tmTimeCount->SetEnabled(false);
    frmEngineWnd->FreeRecorder();
    return true;
}

void TfrmMainForm::EndSession()
{
    // Windows ends: nothing is asked, the recording is stopped whole, the place is kept.
    SavePlacement();
    tmTimeCount->SetEnabled(false);
    frmEngineWnd->CancelUpdateCheck();
    frmEngineWnd->FreeRecorder();
}

void TfrmMainForm::actUploadExecute(TObject*)
{
    frmEngineWnd->StartUploader(L"");
}

void TfrmMainForm::acOptionExecute(TObject*)
{
    {
        TfrmOptionForm options(this);
        options.ShowModal();
    }
    frmEngineWnd->LoadTimeStampSettings();
}

void TfrmMainForm::acAboutExecute(TObject*)
{
    TfrmAboutForm about(this);
    about.ShowModal();
}

void TfrmMainForm::acHelpExecute(TObject*)
{
    frmEngineWnd->OpenNamedUrl(L"help");
}

void TfrmMainForm::acHomeExecute(TObject*)
{
    frmEngineWnd->OpenNamedUrl(L"home");
}

void TfrmMainForm::acUpdateExecute(TObject*)
{
    frmEngineWnd->CheckForUpdate(true);
}

void TfrmMainForm::acOpenFacelightExecute(TObject*)
{
    skSkinForm1->RestoreFromTray();
}

void TfrmMainForm::acExitExecute(TObject*)
{
    Close();
}

