#pragma once
// What both upload dialogs share: the info line and gauge, Cancel and Done, the open-page check box,
// the skinned form, the start timer and the download component with its reply, status and result,
// each cleared before a request. One second after it is made the dialog runs its upload by itself
// (DoUpload of the video or the photo dialog). The error box and the browser are services that a test
// may replace; by default they are the engine's message box and the default browser.
#include "toolkit/forms/Form.h"

#include "rtl/String.h"
#include "uploader/upload/UploadFailure.h"
#include "uploader/upload/UploadProgress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TYTRec;
class TPostBody;
class TStreamedPost;
struct TStreamedPostReply;
class TCustomUrlDownload;
class TKitMultiLang;
class TStream;
class TTimer;
class TUrlDownload;
class TskSkinButton;
class TskSkinCheckRadioBox;
class TskSkinForm;
class TskSkinGauge;
class TskSkinPanel;
class TskSkinStdLabel;

struct TUploadDialogServices {
    // The error box with an [AppRes] text and its arguments ("{1}", "{2}").
    std::function<void(const String& key, const std::vector<String>& arguments)> ShowError;
    // A box that tells the user something they must know, also with an [AppRes] text.
    std::function<void(const String& key, const std::vector<String>& arguments)> ShowNote;
    std::function<void(const String& url)> OpenBrowser;  // a page in the default browser
};

class TCFY_UploadDialog : public TForm {
public:
    ~TCFY_UploadDialog() override;

    // Runs the whole upload; true on success (Done is then shown).
    virtual bool DoUpload() = 0;

    TUploadDialogServices& Services() { return m_services; }
    TYTRec& Job() const { return m_job; }

    // What the user sees, for the program's tests.
    TskSkinStdLabel* InfoLabel() const { return m_lblInfo; }
    TskSkinGauge* Gauge() const { return m_sgProgress; }
    TskSkinButton* CancelButton() const { return m_btnCancel; }
    TskSkinButton* DoneButton() const { return m_btnDone; }
    TskSkinCheckRadioBox* OpenPageBox() const { return m_cbMyVideo; }
    TTimer* StartTimer() const { return m_tm1; }
    TUrlDownload* Downloader() const { return m_ied1; }
    bool Cancelled() const { return m_cancelled; }
    bool Succeeded() const { return m_succeeded; }
    const TUploadFailure& Failure() const { return m_failure; }
    const std::string& ReplyText() const { return m_replyText; }
    int StatusCode() const { return m_statusCode; }

protected:
    TCFY_UploadDialog(TComponent* owner, TYTRec& job);
    // Makes the shared controls; the dialog's own constructor calls it inside its loading bracket,
    // so that the window is made as the dialog's own class.
    void BuildDialog(const wchar_t* openPageCaption);

    void CreateParams(TCreateParams& params) override;

    // Shows the text and starts a stage of the gauge.
    void SetProgress(int start, int end, const String& text);
    // One request to its end through the uploader's own sender (TStreamedPost), with the limits of
    // an upload: no total deadline, `idleSeconds` of silence in either direction at most, a reply of
    // `maxReply` bytes at most; true when it ended with a whole reply of a 2xx status. A POST (a
    // large body streamed from the disk, or a small form) or, without a body, a GET. The bytes of
    // the body that left move the gauge across the stage; its status, reply and result land where
    // the component's events put theirs, the whole answer in LastReply; Cancel resets its
    // connection at once.
    bool RunStreamedRequest(const String& url, const std::vector<String>& headerLines,
                            std::shared_ptr<const TPostBody> body, std::size_t maxReply, int idleSeconds = 60,
                            const String& verb = L"POST");
    const TStreamedPostReply& LastReply() const;
    // Remembers why the run fails; the error box shows it at the end.
    void FailWith(const String& key, std::vector<String> arguments = {});
    // The same from what the last streamed request brought back: the service's own word when it
    // answered. A Cancel leaves the failure as it was.
    void FailFromReply(const TRequestFailureKeys& keys);
    // Shows Done instead of Cancel: the upload arrived.
    void ShowDone();
    // The end of a run that did not succeed: the error box unless cancelled, and the dialog closes.
    void EndFailed();
    String AppText(const wchar_t* key, const wchar_t* builtin) const;
    TUploadProgress& Progress() { return m_progress; }
    void ShowGauge();

    bool m_cancelled = false;
    bool m_succeeded = false;
    TUploadFailure m_failure;
    // Once the upload has arrived, Cancel stops only what follows; it never discards the upload.
    bool m_arrived = false;
    std::string m_replyText;
    int m_statusCode = 0;
    String m_responseHeaders;

private:
    void BuildControls(const wchar_t* openPageCaption);
    void FormCreate(TObject* sender);
    void StartTimerTick(TObject* sender);
    void CancelClick(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void ProgressEvent(TObject* sender, ULONG progress, ULONG progressMax, ULONG statusCode, ULONG fileSize,
                       const wchar_t* statusText, const struct TProgressTexts& texts);
    void StreamComplete(TObject* sender, TStream* stream, HRESULT result);
    HRESULT Response(TObject* sender, DWORD responseCode, const wchar_t* responseHeaders, const wchar_t* requestHeaders,
                     wchar_t*& additionalRequestHeaders);

    TYTRec& m_job;
    TUploadDialogServices m_services;
    TUploadProgress m_progress;
    bool m_transferOk = false;

    TskSkinPanel* m_pn1 = nullptr;
    TskSkinStdLabel* m_lblInfo = nullptr;
    TskSkinGauge* m_sgProgress = nullptr;
    TskSkinButton* m_btnCancel = nullptr;
    TskSkinButton* m_btnDone = nullptr;
    TskSkinCheckRadioBox* m_cbMyVideo = nullptr;
    TskSkinForm* m_skinForm = nullptr;
    TTimer* m_tm1 = nullptr;
    TKitMultiLang* m_clmltlng1 = nullptr;
    TUrlDownload* m_ied1 = nullptr;
    std::unique_ptr<TStreamedPost> m_streamedPost;
    std::unique_ptr<TStreamedPostReply> m_lastReply;
};
