#pragma once
// Chatvault's main window (class "TfrmMainForm"): the skinned window with its menu bar, tool bar,
// tray icon and system menu, the welcome page, the live preview of a running recording and the status
// text beside it. Its actions start and stop recordings through the record-setup dialog and the
// engine window, and reach the options, the About box, the skins, the languages and the uploader.
#include "recorder/forms/FormLayout.h"
#include "skin/files/SkinWords.h"
#include "toolkit/forms/Form.h"

#include <memory>
#include <string>
#include <vector>

class TAction;
class TActionList;
class TEmbeddedBrowser;
class TMenuItem;
class TCustomControl;
class TTimer;
class TskAceMultiLang;
class TskSkinFormMenus;
class TskSkinMainMenu;
class TskSkinMainMenuBar;
class TskSkinPanel;
class TskSkinPopupMenu;
class TskSkinForm;
class TskSkinSpeedButton;
class TskSkinStdLabel;
class TskSkinToolBar;
class TskTrayIcon;
struct TVCRRecordSetting;

// What the window's client area shows: the welcome page and tips before any recording, the live
// preview beside the status text while one runs, and the last recording's status once it stopped.
enum class TMainLayout { Idle, Recording, Stopped };

class TfrmMainForm : public TForm {
public:
    explicit TfrmMainForm(TComponent* owner);
    ~TfrmMainForm() override;

    // The "autorun" start: only the tray icon shows.
    void StartInTray();
    // Closes without the quit question: another copy takes over, or the program is uninstalled.
    void CloseQuietly();
    void SetAlwaysOnTop(bool on);
    bool AlwaysOnTop() const { return m_alwaysOnTop; }
    bool FirstShowDone() const { return m_firstShowDone; }
    // The text another copy handed over (accepted, not acted on).
    const std::string& HandedOverText() const { return m_handedOver; }
    // The layout that fits the recording state; the one shown now.
    TMainLayout LayoutState() const;
    TMainLayout ShownLayout() const { return m_shownLayout; }

    void acRecordExecute(TObject* sender);
    void acStopExecute(TObject* sender);

    TskSkinForm* skSkinForm1 = nullptr;
    TskSkinFormMenus* skFormMenus = nullptr;
    TskTrayIcon* skTrayIcon = nullptr;
    TskAceMultiLang* smLanguage = nullptr;
    TActionList* ActionManager = nullptr;
    TAction* acRecord = nullptr;
    TAction* acStop = nullptr;
    TAction* acPlay = nullptr;
    TAction* actUpload = nullptr;
    TAction* acOption = nullptr;
    TAction* acAbout = nullptr;
    TAction* acHelp = nullptr;
    TAction* acHome = nullptr;
    TAction* acUpdate = nullptr;
    TAction* acAlwaysOnTop = nullptr;
    TAction* acSkin = nullptr;
    TAction* acLanguage = nullptr;
    TAction* acOpenFacelight = nullptr;
    TAction* acExit = nullptr;
    TAction* acGetMoreLanguage = nullptr;
    TskSkinMainMenu* skSkinMainMenu = nullptr;
    TskSkinMainMenuBar* mmbMainMenu = nullptr;
    TMenuItem* miChangeSkin = nullptr;
    TMenuItem* miDefaultSkin = nullptr;
    TMenuItem* miChangeLanguage = nullptr;
    TMenuItem* miUpdate0 = nullptr;
    TskSkinPopupMenu* pmTrayIcon = nullptr;
    TskSkinPopupMenu* pmSystem = nullptr;
    TskSkinToolBar* tbBar = nullptr;
    TskSkinPanel* pnClient = nullptr;
    TskSkinPanel* pnPreviewFrame = nullptr;
    TskSkinPanel* pnFrame = nullptr;
    TCustomControl* pnPreview = nullptr;
    TskSkinPanel* pnInfo = nullptr;
    TskSkinStdLabel* lbInfo = nullptr;
    TskSkinPanel* pnlwbContainer = nullptr;
    TEmbeddedBrowser* wbTips = nullptr;  // null until the first paint
    TTimer* tmTimeCount = nullptr;

protected:
    bool CloseQuery() override;
    void DoShow() override;
    void WndProc(TMessage& message) override;

private:
    void CreateActions();
    TAction* NewAction(const wchar_t* name, const wchar_t* caption, void (TfrmMainForm::*handler)(TObject*));
    void CreateMenus();
    void CreateToolBar();
    void LayOutToolButtons();
    void CreatePanels();
    TMenuItem* NewItem(const wchar_t* name, TAction* action, TMenuItem* parent);
    void AddSeparator(TMenuItem* parent);

    void FirstShow();
    void ShowTrayIcon();  // once, when the window has painted or at a start in the tray
    void EveryShow();
    void RestorePlacement();
    void SavePlacement();
    void BuildSkinMenu();
    void TickSkinInUse();
    void BuildLanguageMenu();
    void LanguageChanged(TObject* sender);
    void CopyDataArrived(TMessage& message);
    void ObjectCommand(TStdCommand command, bool& cancel);
    void ObjectRestoreMode(TStdCommand command, bool& restoreMode);
    void ShowRecordingState(TObject* sender);
    void RecordingEnded(TObject* sender);
    void ShowLayout(TMainLayout layout);
    void ShowStateLayout() { ShowLayout(LayoutState()); }
    // The status text of a recording from the language's text `key` ("RecorderInfo" while it runs).
    void UpdateRecorderInfo(const String& key, const TVCRRecordSetting& setting, long long milliseconds);
    void EndSession();

    // Runs a menu or tool-bar handler: an error shows its box and the program goes on.
    void Guarded(void (TfrmMainForm::*handler)(TObject*), TObject* sender);
    HRESULT StartFromDialog();

    void acPlayExecute(TObject* sender);
    void actUploadExecute(TObject* sender);
    void acOptionExecute(TObject* sender);
    void acAboutExecute(TObject* sender);
    void acHelpExecute(TObject* sender);
    void acHomeExecute(TObject* sender);
    void acUpdateExecute(TObject* sender);
    void acAlwaysOnTopExecute(TObject* sender);
    void acAlwaysOnTopUpdate(TObject* sender);
    void acSkinExecute(TObject* sender);
    void acLanguageExecute(TObject* sender);
    void acOpenFacelightExecute(TObject* sender);
    void acExitExecute(TObject* sender);
    void acNothingExecute(TObject*) {}
    void SkinMenuItemClick(TObject* sender);
    void LanguageMenuItemClick(TObject* sender);
    void tmTimeCountTimer(TObject* sender);
    // Makes the tips browser and opens the welcome page in it, once.
    void LoadTips();
    void LoadTipsExecute(TObject*) { LoadTips(); }
    // The browser has shown the tips page: their panel takes its place.
    void TipsPageShown();
    void pnPreviewResize(TObject* sender);

    // Timer ids of their own: the skinned form keeps timer 1 of this window for its first show.
    static constexpr UINT_PTR kLoadTipsTimer = 0x7469;
    static constexpr UINT_PTR kUpdateCheckTimer = 0x7570;
    static constexpr UINT_PTR kRecordAgainTimer = 0x7261;
    bool m_recordWhenEnded = false;  // the user chose Record during a recording: it comes once that has ended
    bool m_tipsLoaded = false;
    bool m_tipsShown = false;
    bool m_firstShowDone = false;
    bool m_alwaysOnTop = false;
    bool m_quietClose = false;
    std::vector<TskSkinSpeedButton*> m_toolButtons;  // the tool bar's, from the left
    bool m_toolButtonsLaidOut = false;
    std::vector<TMenuItem*> SkinMenuItems;
    std::vector<String> m_skinNames;  // per item of SkinMenuItems: the skin it applies
    std::vector<TMenuItem*> LanguageMenuItems;
    std::string m_handedOver;
    String m_lastRecording;
    // The last recording started, for its status once it stopped, and its running time.
    std::unique_ptr<TVCRRecordSetting> m_lastSetting;
    long long m_recordedMilliseconds = 0;
    TMainLayout m_shownLayout = TMainLayout::Idle;
};
