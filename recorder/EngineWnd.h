#pragma once
// Chatvault's hidden service window. It owns what every window of the recorder shares: the skin
// container with the built-in skin, the language data, the tool-bar icons, the message box with its
// show-again memory, the update check's download and the one recording controller. The recording
// road reaches it as its IRecordingHost.
#include "apptools/Settings.h"
#include "pipeline/capture/RecordingHost.h"
#include "pipeline/capture/VCRDef.h"
#include "rtl/String.h"
#include "skin/controls/SkinMessage.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TChatRecorder;
class TCustomUrlDownload;
class TStrings;
class TUpdateTransfer;
class TUrlDownload;
struct TUpdateTransferResult;
class TskAceMultiLang;
class TskAceMultiLangConfig;
class TskAceMultiLangData;
class TskCompressedStoredSkin;
class TskPngImageList;
class TskResourceStrData;
class TskSkinData;
class TskSkinMessage;

// Where the engine's questions and notices go. The program shows skinned boxes; tests answer them.
class IEngineDialogs {
public:
    virtual ~IEngineDialogs() = default;
    // A modal box; `showAgainBox` adds the check box, whose final state comes back in `dontShowAgain`.
    virtual int MessageBox(const String& text, const String& caption, TskMsgDlgType type,
                           const TskMsgDlgButtons& buttons, bool showAgainBox, bool& dontShowAgain) = 0;
    // The plain system notice shown at start, before any window of the program exists.
    virtual void StartNotice(const String& text, const String& caption) = 0;
};

class TfrmEngineWnd : public TForm, public IRecordingHost {
public:
    // `settings` is the process's settings object (not owned); `dialogs` null: skinned boxes.
    TfrmEngineWnd(TComponent* owner, TSettings* settings, IEngineDialogs* dialogs = nullptr);
    ~TfrmEngineWnd() override;

    TSettings* GetSettings() const { return m_settings; }
    void SetAllUsers(bool value);
    bool AllUsers() const { return m_allUsers; }

    // Texts.
    String LangStr(const String& key);
    void LangSection(const String& name, TStrings& strings);
    int ShowMessageDlg(const String& key, const std::vector<String>& args, int slot, TskMsgDlgType type,
                       const TskMsgDlgButtons& buttons, int defaultResult);
    // Shows a text that is no key (already in the program's language): the box of `ShowMessageDlg`.
    int ShowMessageText(const String& text, int slot, TskMsgDlgType type, const TskMsgDlgButtons& buttons,
                        int defaultResult);
    void ShowErrorCode(int code, const String& text);
    // The "Error_" text of a failure code (eight upper-case hex digits).
    void ShowHResult(HRESULT result);
    // Each settings file that could not be written, once, while the program goes on with the values
    // in memory. Shows nothing before the main window exists (RunMain asks again then); false when
    // there was nothing to show.
    bool ShowSettingsFileFailures();

    // Languages, skins and icons beside the program.
    void LoadLanguage(const String& name);
    int ListLanguages(std::vector<String>& names, std::vector<String>& captions);
    int ListSkins(std::vector<String>& names);
    void ApplySkin(const String& name);
    String GetCurrentSkin() const;
    // The built-in skin's own name ("Office2007"), as its menu item shows it.
    String BuiltInSkinName() const;
    // A skin file of the skin this window wears, for the uploader to wear too: the skin file in use,
    // or a copy of the built-in skin in the user's temporary folder.
    String WornSkinFile();
    void LoadIcons();
    const String& CurrentLanguage() const { return m_currentLanguage; }

    // Web addresses and the update check.
    void OpenUrl(const String& url);
    void OpenNamedUrl(const String& name);
    String GetNamedUrl(const String& name, bool withQuery);
    String BuildServerQuery();
    void CheckForUpdate(bool manual);
    // The check at start: only when the installation offers updates and the user lets it check.
    void AutoCheckForUpdate();
    // Ends a running check's transfer (a closing program must not wait for the server): returns once
    // its worker has ended, or after kUpdateCancelLimit without it.
    void CancelUpdateCheck();
    static constexpr DWORD kUpdateCancelLimit = 5000;
    bool UpdateBusy() const { return m_updateBusy; }
    bool ManualUpdateCheck() const { return m_manualUpdateCheck; }

    // Recording. The engine owns its state; the windows show it (OnRecordingStateChange) and are told when
    // an ended recording's file is whole (OnRecordingEnded).
    // `audioCodecConfig`: the audio compressor's state for this recording; null takes the setting's.
    HRESULT StartRecording(const TVCRRecordSetting& setting, const String* audioCodecConfig = nullptr);
    // The graph of the record-setup dialog's choice of now, built ahead of its Record (see
    // TChatRecorder::PrepareRecord); refused while a recording runs or ends.
    HRESULT PrepareRecording(const TVCRRecordSetting& setting, const String& audioCodecState);
    // A graph built ahead and not started is given up (the dialog was cancelled, the choice has no graph
    // to build ahead); a running recording is left alone.
    void ReleasePreparedRecording();
    // Asks the running recording to end and returns at once: the sound's drain finishes from the message
    // loop, then OnRecordingEnded runs.
    HRESULT StopRecording();
    // Started and not asked to stop.
    bool Recording() const { return m_recording; }
    // Asked to stop; its file is not whole yet.
    bool Stopping() const { return m_stopping; }
    void FreeRecorder();
    TChatRecorder* Recorder() const { return m_recorder.get(); }
    String NextOutputFileName(const String& extension);
    // How long the recordings folder is waited for (made, or a name in it checked) before the window
    // goes on without the answer: a local folder answers at once, a network one without its server never.
    static constexpr std::chrono::milliseconds kFolderCheckLimit{5000};
    // The one rule for a recordings folder typed by the user: a full path. Any other is refused with
    // "MSGBOX_FolderNotFull" (false).
    bool AcceptRecordingsFolder(const String& folder);
    void LoadTimeStampSettings();
    const TTimeStampSettings& TimeStampSettings() const { return m_timeStampSettings; }

    // The rest of the program's world.
    // False, after the user was told, when this user's Run entry could not be changed.
    bool SetAutoRun(bool on);
    // This user's Run entry exists.
    bool AutoRunSet() const;
    bool StartUploader(const String& file);
    static int FormatCode(int index);

    // IRecordingHost: the grab thread and the capture pin ask these from their own threads.
    bool StopRequested() override { return m_stopRequested.load(); }
    LONGLONG GetRecordedTime() override;
    int ShowMessageDlg(const String& key, int defaultResult, UINT buttons, TRecordingMsgType type,
                       int showAgainSlot) override;
    void ShowMessageWithArgs(const String& key, const std::vector<String>& args, TRecordingMsgType type) override;

    // The main window's Stop action, run for WM_STOP_RECORDING while a recording runs; without it
    // the recording is simply stopped.
    TNotifyEvent OnStopRecordingRequest;
    TNotifyEvent OnRecordingStateChange;
    TNotifyEvent OnRecordingEnded;

    // Components, by the names the other forms use.
    TskAceMultiLangConfig* skcConfig = nullptr;
    TskAceMultiLangData* smdCurrent = nullptr;
    TskAceMultiLangData* smdDefault = nullptr;
    TskAceMultiLang* smLanguage = nullptr;
    TskSkinData* skSkinData = nullptr;
    TskCompressedStoredSkin* skCompressedStoredSkin = nullptr;
    TskResourceStrData* skResourceStrData = nullptr;
    TskPngImageList* liIconsPng = nullptr;
    TskSkinMessage* dlgMessage = nullptr;

protected:
    void WndProc(TMessage& message) override;

private:
    void FormCreate(TObject* sender);
    bool DecideSettingsScope();  // true: all users
    void LanguageChanged(TObject* sender);
    // Each check's request gets a connection of its own, on the worker that runs it.
    static void SetUpUpdateConnection(TUrlDownload& connection);
    void UpdateTransferEnded(WPARAM id);
    void HandleUpdateReply(const TUpdateTransferResult& transfer);
    void SwitchScope(bool allUsers);
    String ProgramFolder() const;
    // Loads a skin file into the container; false when it holds no skin. Raises the decode's error.
    bool LoadSkinFile(const String& path);
    String RecordingsFolder();
    void SetRecordingState(bool recording, bool stopping);
    void RecordingStopped();
    // Writes the setting only when it changes: every write goes through to the disk, which costs.
    void StoreSetting(const String& name, const String& value);

    TSettings* m_settings;
    IEngineDialogs* m_dialogs;
    std::unique_ptr<IEngineDialogs> m_skinnedDialogs;
    bool m_manualUpdateCheck = false;
    bool m_updateBusy = false;
    bool m_updateCancelled = false;
    std::unique_ptr<TUpdateTransfer> m_updateTransfer;
    WPARAM m_updateTransferId = 0;
    bool m_allUsers = false;
    String m_currentLanguage;
    String m_currentSkin;
    std::mutex m_recorderLock;  // the grab thread reads the position while the GUI thread frees
    std::unique_ptr<TChatRecorder> m_recorder;
    bool m_recording = false;
    bool m_stopping = false;
    TTimeStampSettings m_timeStampSettings = {};
    std::atomic<bool> m_stopRequested{false};
    bool m_comInitialized = false;
};

// The process's engine window, set by RunMain right after it is created; null before and after.
extern TfrmEngineWnd* frmEngineWnd;
// The process's main window; null until it exists. Message boxes show nothing while it is null.
extern TForm* frmMainForm;
