#include "recorder/forms/MainForm.h"

#include "apptools/SPTools.h"
#include "pipeline/capture/ChatRecorder.h"
#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "recorder/core/FormRules.h"
#include "recorder/forms/AboutForm.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/forms/OptionForm.h"
#include "recorder/forms/RecordApplyForm.h"
#include "skin/controls/SkinRadioGroup.h"
#include "toolkit/Bitmap.h"
#include "toolkit/CustomControl.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/TrayIcon.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMainMenu.h"
#include "skin/menus/SkinMainMenuBar.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinToolBar.h"
#include "codecs/png/SkPngImageList.h"
#include "toolkit/ActnList.h"
#include "toolkit/Application.h"
#include "toolkit/Icon.h"
#include "toolkit/MeasuringCanvas.h"
#include "toolkit/MenuItem.h"
#include "toolkit/Timer.h"
#include "web/browser/EmbeddedBrowser.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>

using namespace chatvault_layout;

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

TMainLayout TfrmMainForm::LayoutState() const
{
    // The engine owns the recording state; the window only shows it.
    if (frmEngineWnd->Recording())
        return TMainLayout::Recording;
    return m_lastSetting ? TMainLayout::Stopped : TMainLayout::Idle;
}

void TfrmMainForm::ShowLayout(TMainLayout layout)
{
    m_shownLayout = layout;
    const bool recording = layout == TMainLayout::Recording;
    pnPreviewFrame->SetVisible(recording);
    // The tips only once a page shows in them: without an HTML engine the browser is a blank box.
    pnlwbContainer->SetVisible(!recording && m_tipsShown);
    pnInfo->SetAlign(recording ? alRight : alClient);
    if (recording)
        pnInfo->SetWidth(kInfoWidthBesidePreview);
    lbInfo->SetAlign(recording ? alClient : alTop);
    if (!recording)
        lbInfo->SetHeight(kInfoTextHeight);
    // The status text is ours to write, in the language shown now: a translation puts the welcome
    // text back into the label.
    if (recording && m_lastSetting)
        UpdateRecorderInfo(L"RecorderInfo", *m_lastSetting, m_recordedMilliseconds);
    else if (layout == TMainLayout::Stopped)
        UpdateRecorderInfo(L"RecordedInfo", *m_lastSetting, m_recordedMilliseconds);
}

// The engine owns the recording's state; the actions (menus, tray and tool bar alike) show it.
void TfrmMainForm::ShowRecordingState(TObject*)
{
    const bool recording = frmEngineWnd->Recording();
    const bool stopping = frmEngineWnd->Stopping();
    acRecord->SetEnabled(!stopping);
    acStop->SetEnabled(recording);
    tmTimeCount->SetEnabled(recording);
    acPlay->SetEnabled(!recording && !stopping && !m_lastRecording.empty() && FileExists(m_lastRecording));
}

void TfrmMainForm::acRecordExecute(TObject*)
{
    if (frmEngineWnd->Stopping())
        return;
    if (frmEngineWnd->Recording()) {
        // A new recording ends the running one only when the user says so, and that one is ended as by
        // Stop: its file is finished and offered for upload before the record-setup dialog comes.
        if (frmEngineWnd->ShowMessageDlg(L"MSGBOX_EndRunningRecording", {}, 0, skmtConfirmation,
                                         {skmbYes, skmbNo}, 0) != mrYes)
            return;
        m_recordWhenEnded = true;
        acStopExecute(this);
        return;
    }
    // The dialog comes over the layout of now; only a recording that starts shows the preview, and
    // whatever the dialog ends in (a failed start leaves the engine idle), the window shows what then holds.
    StartFromDialog();
    ShowStateLayout();
}

HRESULT TfrmMainForm::StartFromDialog()
{
    auto dialog = std::make_unique<TfrmRecordApplyForm>(this);
    if (dialog->ShowModal() != mrOk)
        return E_ABORT;
    TVCRRecordSetting setting = dialog->Setting;
    switch (dialog->rgRecordType->ItemIndex()) {
    case 0:
        if (!dialog->ConversationChosen())
            return E_ABORT;
        setting.RecordObject = roConversationWindow;
        break;
    case 1:
        setting.RecordObject = roFullScreen;
        break;
    case 2:
        setting.RecordObject = roPickedWindow;
        break;
    case 3:
        setting.RecordObject = roRegion;
        break;
    default:
        return E_ABORT;
    }
    const String audioCodecState = dialog->AudioCodecState();
    dialog.reset();
    // The preview panel takes its place first: the renderer is made for its size.
    ShowLayout(TMainLayout::Recording);
    setting.PreviewWindow = pnPreview->Handle();
    setting.PreviewWidth = pnPreview->Width();
    setting.PreviewHeight = pnPreview->Height();
    const HRESULT result = frmEngineWnd->StartRecording(setting, &audioCodecState);
    if (SUCCEEDED(result)) {
        m_lastRecording = setting.OutputFile;
        m_lastSetting = std::make_unique<TVCRRecordSetting>(setting);
        m_recordedMilliseconds = 0;
        UpdateRecorderInfo(L"RecorderInfo", setting, 0);
        pnPreviewResize(this);
    }
    return result;
}

void TfrmMainForm::acStopExecute(TObject*)
{
    frmEngineWnd->StopRecording();
}

// The stopped recording's file is whole: what went wrong is said first, then the file is offered for upload.
void TfrmMainForm::RecordingEnded(TObject*)
{
    ShowStateLayout();
    TChatRecorder* recorder = frmEngineWnd->Recorder();
    if (!recorder)
        return;
    // Read before any box: while one is open the program may be left (Exit, a second copy's "-s"),
    // which frees the recorder.
    const HRESULT graphError = recorder->GraphError();
    const String file = recorder->Setting().OutputFile;
    const uint64_t pictures = recorder->PicturesRecorded();
    // A graph that ended by itself (a full disk, a failing encoder) says why before anything else.
    if (FAILED(graphError))
        frmEngineWnd->ShowHResult(graphError);
    if (!frmEngineWnd->Recorder())
        return;  // the program is being left: no upload is offered
    const bool written = !file.empty() && FileExists(file);
    if (written && pictures == 0)
        frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoPictureRecorded", {}, 0, skmtWarning, {skmbOK}, 0);
    if (written && frmEngineWnd->Recorder())
        frmEngineWnd->StartUploader(file);
    if (m_recordWhenEnded) {
        m_recordWhenEnded = false;
        // From the message loop, not from inside the recorder's own notice.
        ::SetTimer(Handle(), kRecordAgainTimer, USER_TIMER_MINIMUM, nullptr);
    }
}

void TfrmMainForm::acPlayExecute(TObject*)
{
    if (m_lastRecording.empty() || !FileExists(m_lastRecording))
        return;
    ::ShellExecuteW(Handle(), L"open", m_lastRecording.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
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

void TfrmMainForm::tmTimeCountTimer(TObject*)
{
    TChatRecorder* recorder = frmEngineWnd->Recorder();
    if (!recorder)
        return;
    m_recordedMilliseconds = frmEngineWnd->GetRecordedTime() / 10000;
    UpdateRecorderInfo(L"RecorderInfo", recorder->Setting(), m_recordedMilliseconds);
}

void TfrmMainForm::UpdateRecorderInfo(const String& key, const TVCRRecordSetting& setting, long long milliseconds)
{
    recorder::TRecorderInfo info;
    info.FileName = setting.OutputFile;
    info.Time = recorder::RecordedTimeText(milliseconds);
    info.VideoCodec = setting.VideoCodecName;
    info.AudioCodec = setting.AudioCodecName;
    if (setting.TargetWindow) {
        RECT r{};
        // A closed window gives no place: the area then shows no numbers.
        info.AreaKnown = ::IsWindow(setting.TargetWindow) && ::GetWindowRect(setting.TargetWindow, &r);
        info.Area = recorder::BoxOf(r);
    } else {
        info.AreaKnown = true;
        info.Area = recorder::BoxOf(setting.CaptureRect);
    }
    const String text = recorder::FillRecorderInfo(frmEngineWnd->LangStr(key), info);
    if (text != lbInfo->Caption())
        lbInfo->SetCaption(text);
}

void TfrmMainForm::pnPreviewResize(TObject*)
{
    TChatRecorder* recorder = frmEngineWnd->Recorder();
    if (!recorder || !frmEngineWnd->Recording())
        return;
    const TVCRRecordSetting& setting = recorder->Setting();
    RECT capture{};
    if (setting.RecordObject == roConversationWindow || setting.RecordObject == roPickedWindow) {
        RECT window{};
        if (!::IsWindow(setting.TargetWindow) || !::GetWindowRect(setting.TargetWindow, &window))
            return;
        capture = VideoSubRect(window, setting.SubWidth, setting.SubHeight, setting.AnchorPoint, setting.AnchorType);
        if (capture.right < 0 || capture.bottom < 0)
            return;
    } else {
        capture = setting.CaptureRect;
    }
    recorder->SetPreviewRect(capture, RECT{0, 0, pnPreview->Width(), pnPreview->Height()});
}

