// The recording as the main window shows it. The engine owns the recording's state; the window only
// shows it: the layout (welcome page, preview beside the status text, the last recording's status),
// the actions that start and stop a recording and play the last one, and the running status text.
#include "recorder/forms/MainForm.h"

#include "pipeline/capture/ChatRecorder.h"
#include "recorder/EngineWnd.h"
#include "recorder/core/FormRules.h"
#include "recorder/forms/RecordApplyForm.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinStdLabel.h"
#include "rtl/FileSystem.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/objects/Timer.h"

#include <shellapi.h>

#include <memory>

using namespace chatvault_layout;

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
    const recorder::TUsedCodecs codecs = recorder::UsedCodecNames(
        setting.FormatCode, setting.CaptureAudio, setting.VideoCodecName, setting.AudioCodecName,
        frmEngineWnd->LangStr(L"strNoCompress"), frmEngineWnd->LangStr(L"strNoSound"));
    info.VideoCodec = codecs.Video;
    info.AudioCodec = codecs.Audio;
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
