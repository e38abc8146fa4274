#include "recorder/EngineWnd.h"

#include "apptools/FileReplace.h"
#include "apptools/SPTools.h"
#include "codecs/png/SkPngImageList.h"
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "recorder/RecorderMessages.h"
#include "recorder/UpdateTransfer.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"
#include "skin/language/AceMultiLang.h"
#include "skin/language/AceMultiLangConfig.h"
#include "skin/language/AceMultiLangData.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/language/LanguageFile.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"

#include <objbase.h>
#include <vfwmsgs.h>

TfrmEngineWnd* frmEngineWnd = nullptr;
TForm* frmMainForm = nullptr;

namespace {

// The resource bytes the build put into the program, empty when it has none.
std::string ResourceBytes(const wchar_t* name)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found)
        return std::string();
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), ::SizeofResource(module, found)) : std::string();
}

// The program's skinned message box.
class TSkinnedDialogs : public IEngineDialogs {
public:
    explicit TSkinnedDialogs(TskSkinMessage* box) : m_box(box) {}
    int MessageBox(const String& text, const String& caption, TskMsgDlgType type, const TskMsgDlgButtons& buttons,
                   bool showAgainBox, bool& dontShowAgain) override
    {
        m_box->SetShowAgainFlag(showAgainBox);
        m_box->SetShowAgainFlagValue(true);  // the check box starts unticked
        const int result = m_box->MessageDlgWithCaption(text, caption, type, buttons, 0);
        dontShowAgain = showAgainBox && !m_box->ShowAgainFlagValue();
        return result;
    }
    void StartNotice(const String& text, const String& caption) override
    {
        // No window of the program exists yet: the notice must come to the front by itself.
        ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST);
    }

private:
    TskSkinMessage* m_box;
};

TskMsgDlgType DialogType(TRecordingMsgType type)
{
    switch (type) {
    case rmtWarning: return skmtWarning;
    case rmtError: return skmtError;
    case rmtConfirmation: return skmtConfirmation;
    default: return skmtInformation;
    }
}

TskMsgDlgButtons DialogButtons(UINT buttons)
{
    switch (buttons & MB_TYPEMASK) {
    case MB_OKCANCEL: return {skmbOK, skmbCancel};
    case MB_YESNO: return {skmbYes, skmbNo};
    case MB_YESNOCANCEL: return {skmbYes, skmbNo, skmbCancel};
    case MB_RETRYCANCEL: return {skmbRetry, skmbCancel};
    default: return {skmbOK};
    }
}

}  // namespace

TfrmEngineWnd::TfrmEngineWnd(TComponent* owner, TSettings* settings, IEngineDialogs* dialogs)
    : TForm(owner), m_settings(settings), m_dialogs(dialogs)
{
    TComponentLoading loading(this);
    SetName(L"frmEngineWnd");
    SetCaption(L"Chatvault engine");

    skcConfig = new TskAceMultiLangConfig(this);
    skcConfig->SetName(L"skcConfig");
    skcConfig->SetAutoApply(true);
    {
        TStringList excluded;
        for (const wchar_t* line :
             {L"TWebBrowser:", L"TskResourceStrData:", L"TShockwaveFlash:", L"TskSkinNotebook:", L"TUrlDownload:",
              L".Text", L":TComponentName", L".SkinDataName", L".EditSkinDataName", L".LabelSkinDataName",
              L".ButtonSkinDataName", L".BothSkinDataName", L".MessageLabelSkinDataName", L".Category",
              L".CompressedFileName", L"TrackBarSkinDataName", L".TabWidths", L".HeaderSkinDataName",
              L".LVHeaderSkinDataName"})
            excluded.Add(line);
        skcConfig->SetExcludeProps(&excluded);
    }
    skcConfig->SetExcludeEmptyProp(true);
    skcConfig->SetExcludeNumberEndProps(true);
    skcConfig->SetExcludeWithAction(true);

    // The built-in language is the English file the build packs into the program.
    smdCurrent = new TskAceMultiLangData(this);
    smdCurrent->SetName(L"smdCurrent");
    smdCurrent->Data()->SetText(EscapeLangText(LanguageFileBytes(ResourceBytes(L"LANG_ENGLISH"))));
    smdDefault = new TskAceMultiLangData(this);
    smdDefault->SetName(L"smdDefault");

    skResourceStrData = new TskResourceStrData(this);
    skResourceStrData->SetName(L"skResourceStrData");
    skResourceStrData->SetDefaults();

    skCompressedStoredSkin = new TskCompressedStoredSkin(this);
    skCompressedStoredSkin->SetName(L"skCompressedStoredSkin");
    skCompressedStoredSkin->SetCompressedFileName(L"Office2007.skn");
    {
        const std::string packed = ResourceBytes(L"SKIN_OFFICE2007");
        TMemoryStream stream;
        stream.Write(packed.data(), static_cast<std::int64_t>(packed.size()));
        if (!packed.empty())
            skCompressedStoredSkin->LoadFromCompressedStream(stream);
    }

    skSkinData = new TskSkinData(this);
    skSkinData->SetName(L"skSkinData");
    skSkinData->SetSkinnableForm(true);
    skSkinData->SetShowLayeredBorders(true);
    skSkinData->SetEnableSkinEffects(true);
    skSkinData->SetShowButtonGlowFrames(true);
    skSkinData->SetShowCaptionButtonGlowFrames(true);
    skSkinData->SetAnimationForAllWindows(false);
    skSkinData->SetResourceStrData(skResourceStrData);

    smLanguage = new TskAceMultiLang(this);
    smLanguage->SetName(L"smLanguage");
    smLanguage->SetConfig(skcConfig);
    smLanguage->SetDefaultData(smdDefault);
    smLanguage->SetData(smdCurrent);
    smLanguage->OnChangeLanguage = TNotifyEvent(this, &TfrmEngineWnd::LanguageChanged);

    liIconsPng = new TskPngImageList(this);
    liIconsPng->SetName(L"liIconsPng");
    liIconsPng->SetPngWidth(20);
    liIconsPng->SetPngHeight(20);

    dlgMessage = new TskSkinMessage(this);
    dlgMessage->SetName(L"dlgMessage");
    dlgMessage->SetSkinData(skSkinData);
    // The buttons take their skin and their texts (the language's [skinres]) from the controls' skin.
    dlgMessage->SetCtrlSkinData(skSkinData);
    {
        TFont font;
        font.SetName(L"Arial");
        font.SetHeight(14);
        dlgMessage->SetDefaultFont(&font);
        dlgMessage->SetDefaultButtonFont(&font);
    }
    if (!m_dialogs) {
        m_skinnedDialogs = std::make_unique<TSkinnedDialogs>(dlgMessage);
        m_dialogs = m_skinnedDialogs.get();
    }

    OnCreate = TNotifyEvent(this, &TfrmEngineWnd::FormCreate);
    loading.Finish();
}

TfrmEngineWnd::~TfrmEngineWnd()
{
    m_settings->OnFileFailure = nullptr;
    CancelUpdateCheck();
    FreeRecorder();
    if (RecordingHost() == this)
        SetRecordingHost(nullptr);
    if (frmEngineWnd == this)
        frmEngineWnd = nullptr;
    if (m_comInitialized)
        ::CoUninitialize();
}

void TfrmEngineWnd::FormCreate(TObject*)
{
    HandleNeeded();  // the stop message of a recording comes to this window
    // Shown from the message loop, never inside the write: that may be a move, a close or a recording.
    m_settings->OnFileFailure = [this] { ::PostMessageW(Handle(), WM_SETTINGS_FILE_FAILED, 0, 0); };
    SetAllUsers(DecideSettingsScope());
    const String forced = m_settings->ReadConst(L"Language.Force");
    LoadLanguage(!forced.empty() ? forced : m_settings->ReadString(L"Language", L"English"));
    LoadIcons();
    // The skin the first show applies, loaded once now, before any form links to the container.
    ApplySkin(m_settings->ReadString(L"Skin", L"Default"));
    m_comInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    m_recorder = std::make_unique<TChatRecorder>();
    LoadTimeStampSettings();
    SetRecordingHost(this);
}

bool TfrmEngineWnd::DecideSettingsScope()
{
    // Only the built-in English texts are loaded yet: the user's language lives in the settings file
    // that this decision opens. The scope decided holds for this run even when the flag cannot be
    // written.
    const bool noFlag = !m_settings->HasScopeFlag();
    if (noFlag && m_settings->CanWriteCommonFolder()) {
        m_settings->SetAllUsersFlag(true);
        return true;
    }
    if (noFlag || (m_settings->GetAllUsersFlag() && !m_settings->CanWriteCommonFolder())) {
        m_dialogs->StartNotice(LangStr(L"MSGBOX_HavetoCurrentUser"), LangStr(L"strAppName"));
        m_settings->SetAllUsersFlag(false);
        return false;
    }
    return m_settings->GetAllUsersFlag();
}

void TfrmEngineWnd::SetAllUsers(bool value)
{
    m_allUsers = value;
    m_settings->SelectScope(value);
}

void TfrmEngineWnd::StoreSetting(const String& name, const String& value)
{
    const String absent(1, L'\x01');
    if (m_settings->ReadString(name, absent) != value)
        m_settings->WriteString(name, value);
}

String TfrmEngineWnd::ProgramFolder() const
{
    return m_settings->ProgramFolder();
}

String TfrmEngineWnd::LangStr(const String& key)
{
    String value;
    smLanguage->TranslateResString(key, value);
    return value;
}

void TfrmEngineWnd::LangSection(const String& name, TStrings& strings)
{
    smLanguage->ReadSection(name, strings);
}

void TfrmEngineWnd::LanguageChanged(TObject*)
{
    LangSection(L"skinres", *skResourceStrData->ResStrings());
    skSkinData->SetResourceStrData(skResourceStrData);  // skinned forms and dialogs refresh their texts
}

int TfrmEngineWnd::ShowMessageDlg(const String& key, const std::vector<String>& args, int slot, TskMsgDlgType type,
                                  const TskMsgDlgButtons& buttons, int defaultResult)
{
    return ShowMessageText(FormatNumberedArgs(LangStr(key), args), slot, type, buttons, defaultResult);
}

int TfrmEngineWnd::ShowMessageText(const String& text, int slot, TskMsgDlgType type, const TskMsgDlgButtons& buttons,
                                   int defaultResult)
{
    if (!frmMainForm)
        return 0;
    const String caption = frmMainForm->Caption();
    // An error is always told: a hint's "don't show again" shares its slot, and must not silence it.
    if (type == skmtError)
        slot = 0;
    if (slot != 0 && !m_settings->GetShowAgain(slot))
        return defaultResult != 0 ? defaultResult : m_settings->GetShowAgainResult(slot);
    bool dontShowAgain = false;
    const int result = m_dialogs->MessageBox(text, caption, type, buttons, slot != 0, dontShowAgain);
    if (slot != 0 && dontShowAgain) {
        m_settings->SetShowAgain(slot, false);
        m_settings->SetShowAgainResult(slot, result);
    }
    return result;
}

int TfrmEngineWnd::ShowMessageDlg(const String& key, int defaultResult, UINT buttons, TRecordingMsgType type,
                                  int showAgainSlot)
{
    return ShowMessageDlg(key, {}, showAgainSlot, DialogType(type), DialogButtons(buttons), defaultResult);
}

void TfrmEngineWnd::ShowMessageWithArgs(const String& key, const std::vector<String>& args, TRecordingMsgType type)
{
    ShowMessageDlg(key, args, 0, DialogType(type), DialogButtons(MB_OK), 0);
}

void TfrmEngineWnd::ShowErrorCode(int code, const String& text)
{
    String message = FormatNumberedArgs(LangStr(L"ERRORMSG_" + std::to_wstring(code)), {text});
    if (message.empty())
        message = text;
    ShowMessageText(message, 0, skmtError, {skmbOK}, 0);
}

void TfrmEngineWnd::ShowHResult(HRESULT result)
{
    ShowMessageDlg(HResultKey(result), {}, 0, skmtError, {skmbOK}, 0);
}

bool TfrmEngineWnd::ShowSettingsFileFailures()
{
    if (!frmMainForm)
        return false;
    const std::vector<TSettingsFileFailure> failures = m_settings->TakeFileFailures();
    for (const TSettingsFileFailure& failure : failures)
        ShowMessageDlg(L"MSGBOX_SettingsNotSaved", {failure.FileName, failure.Reason}, 0, skmtWarning, {skmbOK}, 0);
    return !failures.empty();
}

String TfrmEngineWnd::BuiltInSkinName() const
{
    return ExtractFileTitle(skCompressedStoredSkin->CompressedFileName());
}

String TfrmEngineWnd::WornSkinFile()
{
    const String current = GetCurrentSkin();
    const String fallback = ProgramFolder() + L"skins\\Default.skn";
    if (!current.empty())
        return ProgramFolder() + L"skins\\" + current + L".skn";
    // The built-in skin lives inside this program only: the uploader gets a copy of it.
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    const std::string packed = ResourceBytes(L"SKIN_OFFICE2007");
    if (length == 0 || length > MAX_PATH || packed.empty())
        return fallback;
    const String copy = String(temp) + L"Chatvault-" + BuiltInSkinName() + L".skn";
    try {
        WriteFileReplacing(copy, packed);
    } catch (const Exception&) {
        return fallback;  // the uploader still starts, in the first start's skin
    }
    return copy;
}

HRESULT TfrmEngineWnd::StartRecording(const TVCRRecordSetting& setting, const String* audioCodecConfig)
{
    if (!m_recorder)
        return E_POINTER;  // the program is closing: the recorder is gone
    if (m_recording || m_stopping)
        return VFW_E_WRONG_STATE;  // one recording at a time: the running one is stopped first
    m_stopRequested = false;
    HRESULT result = E_FAIL;
    try {
        result = m_recorder->StartRecord(setting, Handle(), m_timeStampSettings, audioCodecConfig);
    } catch (...) {
        // Nothing runs after a start that raised: no graph is left holding the file or the devices.
        m_recorder->ReleaseGraph();
        SetRecordingState(false, false);
        throw;
    }
    if (FAILED(result))
        m_recorder->ReleaseGraph();
    SetRecordingState(SUCCEEDED(result), false);
    return result;
}

HRESULT TfrmEngineWnd::PrepareRecording(const TVCRRecordSetting& setting, const String& audioCodecState)
{
    if (!m_recorder || m_recording || m_stopping)
        return VFW_E_WRONG_STATE;
    return m_recorder->PrepareRecord(setting, Handle(), m_timeStampSettings, &audioCodecState);
}

void TfrmEngineWnd::ReleasePreparedRecording()
{
    if (m_recorder && m_recorder->Prepared() && !m_recording && !m_stopping)
        m_recorder->ReleaseGraph();
}

HRESULT TfrmEngineWnd::StopRecording()
{
    if (!m_recorder || !m_recording)
        return S_FALSE;
    m_stopRequested = true;
    SetRecordingState(false, true);
    m_recorder->BeginStopRecord([this] { RecordingStopped(); });
    return S_OK;
}

void TfrmEngineWnd::RecordingStopped()
{
    SetRecordingState(false, false);
    if (OnRecordingEnded)
        OnRecordingEnded(this);
}

void TfrmEngineWnd::SetRecordingState(bool recording, bool stopping)
{
    if (recording == m_recording && stopping == m_stopping)
        return;
    m_recording = recording;
    m_stopping = stopping;
    if (OnRecordingStateChange)
        OnRecordingStateChange(this);
}

void TfrmEngineWnd::FreeRecorder()
{
    if (m_recorder && (m_recording || m_stopping)) {
        // The program closes: the file is finished whole here, and nobody is asked about it.
        m_stopRequested = true;
        m_recorder->StopRecord();
    }
    SetRecordingState(false, false);
    std::unique_ptr<TChatRecorder> recorder;
    {
        // Taken out under the lock, released outside it: its release joins the grab thread, which
        // may be waiting for this lock to read the position.
        std::lock_guard<std::mutex> lock(m_recorderLock);
        recorder = std::move(m_recorder);
    }
}

LONGLONG TfrmEngineWnd::GetRecordedTime()
{
    std::lock_guard<std::mutex> lock(m_recorderLock);
    return m_recorder ? m_recorder->GetPosition() : 0;
}

void TfrmEngineWnd::LoadTimeStampSettings()
{
    m_timeStampSettings.DisplayTimeStamp = m_settings->ReadBool(L"DisplayTimeStamp", false);
    m_timeStampSettings.TimeStampColor = static_cast<COLORREF>(m_settings->ReadInteger(L"TimeStampColor", 255));
    m_timeStampSettings.EnableTimeStampShadow = m_settings->ReadBool(L"EnableTimeStampShadow", false);
    m_timeStampSettings.DisplayTimeStampBG = m_settings->ReadBool(L"DisplayTimeStampBG", false);
    m_timeStampSettings.TimeStampBGColor = static_cast<COLORREF>(m_settings->ReadInteger(L"TimeStampBGColor", 16777215));
    m_timeStampSettings.TimeStampShadowColor = static_cast<COLORREF>(m_settings->ReadInteger(L"TimeStampShadowColor", 0));
}

int TfrmEngineWnd::FormatCode(int index)
{
    static const int kCodes[] = {-1, 1, 2, 8, 13, 9, 16};
    return index >= 0 && index < 7 ? kCodes[index] : 0;
}

void TfrmEngineWnd::SwitchScope(bool allUsers)
{
    // The flag changes only once the new copy runs: it waits for this copy to end before it reads it.
    // A flag file that cannot be written (tried with the value it holds) or a copy that does not
    // start leave the scope as it was; this copy then goes on.
    if (!m_settings->SetAllUsersFlag(m_settings->GetAllUsersFlag())) {
        if (!ShowSettingsFileFailures())  // the run's settings failure was told before
            ShowMessageDlg(L"MSGBOX_ScopeNotSwitched", {}, 0, skmtError, {skmbOK}, 0);
        return;
    }
    const String commandLine = L"\"" + GetExeFileName() + L"\" -r";
    if (!RunProgram(String(), commandLine, false, 0)) {
        ShowMessageDlg(L"MSGBOX_ScopeNotSwitched", {}, 0, skmtError, {skmbOK}, 0);
        return;
    }
    m_settings->SetAllUsersFlag(allUsers);
    if (frmMainForm && frmMainForm->HandleAllocated())
        ::SendMessageW(frmMainForm->Handle(), WM_CLOSE_INSTANCE, 0, 0);
}

void TfrmEngineWnd::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SWITCH_SCOPE:
        SwitchScope(message.WParam != 0);
        message.Result = 0;
        return;
    case WM_SETTINGS_FILE_FAILED:
        ShowSettingsFileFailures();
        message.Result = 0;
        return;
    case WM_UPDATE_CHECK_ENDED:
        UpdateTransferEnded(message.WParam);
        message.Result = 0;
        return;
    case WM_STOP_RECORDING:
        // The capture source may post it more than once; only a running recording stops (and asks
        // its one upload question).
        if (m_recording) {
            if (OnStopRecordingRequest)
                OnStopRecordingRequest(this);
            else
                StopRecording();
        }
        message.Result = 0;
        return;
    default:
        TForm::WndProc(message);
    }
}
