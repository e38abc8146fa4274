#pragma once
// The update check's dialog: it fetches the update server's reply for the named address "Update" on
// a worker thread, stores what the reply may set, and shows the server's news (with a page to open)
// or that the program is current. Started hidden, it shows itself only when there is a result to
// show, without taking the keyboard from the window the user types in. It closes itself after a
// countdown when asked to, and frees itself when it closes (unless shown modally).
#include "toolkit/forms/Form.h"

#include "rtl/DateTime.h"
#include "rtl/String.h"

#include <memory>

struct TKitText;
class TImage;
class TKitForm;
class TSingleDownloader;
class TTimer;
class TskSkinButton;
class TskSkinCheckRadioBox;
class TskSkinForm;
class TskSkinPanel;
class TskSkinStdLabel;

// The dialog's private message: show the result that was decided.
constexpr UINT WM_KIT_UPDATE_SHOWRESULT = WM_USER + 2;

class TfrmKitUpdateForm : public TForm {
public:
    explicit TfrmKitUpdateForm(TComponent* owner);
    ~TfrmKitUpdateForm() override;

    // Starts the request. Not modal and not shown, the dialog stays hidden until a result is shown.
    void StartCheck(bool modal, bool show, bool showResult, bool compact, bool autoClose);

    // What the user sees, for the program's tests.
    TskSkinStdLabel* InfoLabel() const { return m_lbInfo; }
    TskSkinStdLabel* TimerLabel() const { return m_lblTimer; }
    TskSkinCheckRadioBox* AutoCheckBox() const { return m_cbAutoCheckUpdate; }
    TskSkinButton* OkButton() const { return m_btnOK; }
    TskSkinButton* CancelButton() const { return m_btnCancel; }
    TskSkinButton* SingleOkButton() const { return m_btnOK2; }
    TskSkinPanel* OkCancelPanel() const { return m_pnOkCancel; }
    TskSkinPanel* OkPanel() const { return m_pnOK; }
    TskSkinPanel* LogoPanel() const { return m_pnLogo; }
    TskSkinPanel* ProcessPanel() const { return m_pnProcess; }
    TTimer* CountdownTimer() const { return m_tmrTimer; }
    TSingleDownloader* Downloader() const { return m_sdDownload; }
    bool Waiting() const { return m_active; }
    const String& PageUrl() const { return m_pageUrl; }

    // The program ends: every update check still running is stopped and its worker waited for (at
    // most that long), its last synchronised call served meanwhile.
    static bool WaitForTransfers(unsigned milliseconds);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void DoClose(TCloseAction& action) override;

private:
    void BuildControls();
    void FormCreate(TObject* sender);
    void ShowResult();
    void ShowWithoutFocus();
    void SetLibText(TControl* control, const TKitText& text);
    void DownloadDoneString(TObject* sender, const String& reply);
    void DownloadError(TObject* sender);
    void TimerTick(TObject* sender);
    void OkClick(TObject* sender);
    void Ok2Click(TObject* sender);
    void CancelClick(TObject* sender);
    void FormKeyUp(TObject* sender, WORD& key, TShiftState shift);
    void StoreAutoCheck();
    void Log(const String& text);

    TskSkinPanel* m_pnInfo = nullptr;
    TskSkinStdLabel* m_lbInfo = nullptr;
    TskSkinStdLabel* m_lblTimer = nullptr;
    TskSkinCheckRadioBox* m_cbAutoCheckUpdate = nullptr;
    TskSkinPanel* m_pnOkCancel = nullptr;
    TskSkinButton* m_btnOK = nullptr;
    TskSkinButton* m_btnCancel = nullptr;
    TskSkinPanel* m_pnLogo = nullptr;
    TImage* m_imgLogo = nullptr;
    TskSkinPanel* m_pnOK = nullptr;
    TskSkinButton* m_btnOK2 = nullptr;
    TskSkinPanel* m_pnProcess = nullptr;
    TskSkinStdLabel* m_lbProcess = nullptr;
    TskSkinButton* m_btnCancelProcess = nullptr;
    TskSkinForm* m_skinForm = nullptr;
    TKitForm* m_clfrm1 = nullptr;
    TSingleDownloader* m_sdDownload = nullptr;
    TTimer* m_tmrTimer = nullptr;

    TDateTime m_countdownStart = 0;
    String m_infoText;
    String m_pageUrl;
    int m_delaySeconds = 5;
    bool m_modal = false;
    bool m_showForm = false;
    bool m_wantResult = false;
    bool m_compact = false;
    bool m_autoClose = false;
    bool m_active = false;
    bool m_released = false;
};
