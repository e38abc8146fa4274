#include "uploader/forms/CFYUploadDialog.h"

#include "uploader/kit/NamedComponent.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/StreamedPost.h"
#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitForm.h"
#include "uploader/kit/KitMultiLang.h"

#include "web/download/UrlDownload.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinForm.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"

#include "toolkit/forms/Application.h"
#include "toolkit/objects/Timer.h"

#include "rtl/Stream.h"

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 160;

TskSkinButton* AddButton(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption, int left)
{
    auto* button = NamedComponent<TskSkinButton>(owner, name);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetBounds(left, kClientHeight - 42, 90, 26);
    return button;
}

}  // namespace

TCFY_UploadDialog::TCFY_UploadDialog(TComponent* owner, TYTRec& job)
    : TForm(owner), m_job(job), m_streamedPost(std::make_unique<TStreamedPost>()),
      m_lastReply(std::make_unique<TStreamedPostReply>())
{
    m_services.ShowError = [](const String& key, const std::vector<String>& arguments) {
        if (TKitEngine* engine = EngineInstance())
            engine->ShowMessageDlg(key, arguments, false, 0, {skmbOK}, skmtError, 0);
    };
    m_services.ShowNote = [](const String& key, const std::vector<String>& arguments) {
        if (TKitEngine* engine = EngineInstance())
            engine->ShowMessageDlg(key, arguments, false, 0, {skmbOK}, skmtWarning, 0);
    };
    m_services.OpenBrowser = [this](const String& url) { OpenUrlInBrowser(Handle(), url); };
}

void TCFY_UploadDialog::BuildDialog(const wchar_t* openPageCaption)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetPosition(poOwnerFormCenter);
    SetCaption(L"Upload");
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    BuildControls(openPageCaption);
    OnCreate = TNotifyEvent(this, &TCFY_UploadDialog::FormCreate);
    OnCloseQuery = TCloseQueryEvent(this, &TCFY_UploadDialog::FormCloseQuery);
}

TCFY_UploadDialog::~TCFY_UploadDialog()
{
    BeginDestroy();
}

void TCFY_UploadDialog::BuildControls(const wchar_t* openPageCaption)
{
    m_pn1 = NamedComponent<TskSkinPanel>(this, L"pn1");
    m_pn1->SetParent(this);
    m_pn1->SetBounds(10, 10, kClientWidth - 20, 76);
    m_lblInfo = NamedComponent<TskSkinStdLabel>(this, L"lblInfo");
    m_lblInfo->SetParent(m_pn1);
    m_lblInfo->SetCaption(L"Ready for uploading...");
    m_lblInfo->SetBounds(12, 12, kClientWidth - 44, 18);
    m_sgProgress = NamedComponent<TskSkinGauge>(this, L"sgProgress");
    m_sgProgress->SetParent(m_pn1);
    m_sgProgress->SetMinValue(0);
    m_sgProgress->SetMaxValue(100);
    m_sgProgress->SetBounds(12, 40, kClientWidth - 44, 20);

    m_cbMyVideo = NamedComponent<TskSkinCheckRadioBox>(this, L"cbMyVideo");
    m_cbMyVideo->SetParent(this);
    m_cbMyVideo->SetCaption(openPageCaption);
    m_cbMyVideo->SetBounds(12, 92, kClientWidth - 24, 22);

    m_btnCancel = AddButton(this, this, L"btnCancel", L"&Cancel", kClientWidth - 100);
    m_btnCancel->OnClick = TNotifyEvent(this, &TCFY_UploadDialog::CancelClick);
    m_btnDone = AddButton(this, this, L"btnDone", L"&Done", kClientWidth - 100);
    m_btnDone->SetModalResult(mrOk);
    m_btnDone->SetVisible(false);

    m_skinForm = NamedComponent<TskSkinForm>(this, L"spdynmcsknfrm1");
    m_skinForm->SetSizeable(false);
    // No caption buttons, close included: only Cancel and Done end the dialog (a close after the
    // upload arrived would bring the main form back as if nothing had been sent).
    m_skinForm->SetBorderIcons({});
    m_skinForm->SetHideCaptionButtons(true);
    // The binder below links the controls; the skinned form takes the main form's skin here.
    if (TKitEngine* engine = EngineInstance())
        m_skinForm->SetSkinData(engine->SkinData());
    auto* binder = NamedComponent<TKitForm>(this, L"clfrm1");
    binder->SetRuntimeSetSkinData(true);
    binder->SetRuntimeSetLanguageData(true);
    m_clmltlng1 = NamedComponent<TKitMultiLang>(this, L"clmltlng1");

    m_tm1 = NamedComponent<TTimer>(this, L"tm1");
    m_tm1->SetInterval(1000);
    m_tm1->SetEnabled(true);
    m_tm1->OnTimer = TNotifyEvent(this, &TCFY_UploadDialog::StartTimerTick);

    m_ied1 = NamedComponent<TUrlDownload>(this, L"ied1");
    m_ied1->SetDownloadMethod(dmStream);
    m_ied1->SetTimeOut(2147483647);
    m_ied1->SetUserAgent(L"Clipferry");
    m_ied1->SetDefaultProtocol(L"http://");
    m_ied1->OnProgress = TOnProgressEvent(this, &TCFY_UploadDialog::ProgressEvent);
    m_ied1->OnStreamComplete = TOnStreamCompleteEvent(this, &TCFY_UploadDialog::StreamComplete);
    m_ied1->OnResponse = TOnResponseEvent(this, &TCFY_UploadDialog::Response);
}

void TCFY_UploadDialog::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // The main form hides while the dialog runs: without a taskbar button of its own the running
    // upload could not be found again behind other windows.
    params.ExStyle |= WS_EX_APPWINDOW;
}

void TCFY_UploadDialog::FormCreate(TObject*)
{
    m_cbMyVideo->SetChecked(m_job.OpenMyVideos);
    m_tm1->SetTag(1);
    m_tm1->SetEnabled(true);
}

void TCFY_UploadDialog::StartTimerTick(TObject*)
{
    m_tm1->SetEnabled(false);
    if (m_tm1->Tag() != 1)
        return;
    m_tm1->SetTag(0);
    DoUpload();
}

String TCFY_UploadDialog::AppText(const wchar_t* key, const wchar_t* builtin) const
{
    const TKitEngine* engine = EngineInstance();
    const String text = engine ? engine->AppResText(key) : String();
    return text.empty() ? String(builtin) : text;
}

void TCFY_UploadDialog::SetProgress(int start, int end, const String& text)
{
    m_lblInfo->SetCaption(text);
    m_progress.SetStage(start, end);
    m_sgProgress->SetValue(m_progress.Value());
}

void TCFY_UploadDialog::ShowGauge()
{
    if (m_progress.Value() != m_sgProgress->Value())
        m_sgProgress->SetValue(m_progress.Value());
}

bool TCFY_UploadDialog::RunStreamedRequest(const String& url, const std::vector<String>& headerLines,
                                           std::shared_ptr<const TPostBody> body, std::size_t maxReply,
                                           int idleSeconds, const String& verb)
{
    m_replyText.clear();
    m_statusCode = 0;
    m_responseHeaders.clear();
    m_transferOk = false;
    TStreamedPostRequest request;
    request.Url = url;
    request.Verb = verb;
    request.Agent = m_ied1->UserAgent();
    request.HeaderLines = headerLines;
    request.Body = std::move(body);
    request.IdleMilliseconds = static_cast<unsigned>(idleSeconds) * 1000;
    request.MaxReply = maxReply;
    *m_lastReply = m_streamedPost->Run(request, [this](const TStreamedPostProgress& progress) {
        m_progress.Transferred(progress.Sent, progress.BodySize);
        ShowGauge();
    });
    const TStreamedPostReply& reply = *m_lastReply;
    m_statusCode = reply.Status;
    m_responseHeaders = reply.Headers;
    m_replyText = reply.Body;
    m_transferOk = reply.Whole;
    if (!reply.Error.empty())
        GetDmDebugger()->TraceMsg(L"Upload: " + reply.Error);
    // A close request of the application while the request ran ends the run as a Cancel does.
    if (reply.Failure == TPostFailure::Cancelled)
        m_cancelled = true;
    return m_transferOk && m_statusCode >= 200 && m_statusCode < 300;
}

const TStreamedPostReply& TCFY_UploadDialog::LastReply() const
{
    return *m_lastReply;
}

void TCFY_UploadDialog::FailWith(const String& key, std::vector<String> arguments)
{
    m_failure.Key = key;
    m_failure.Arguments = std::move(arguments);
}

void TCFY_UploadDialog::FailFromReply(const TRequestFailureKeys& keys)
{
    if (std::optional<TUploadFailure> failure = FailureOfReply(LastReply(), keys, m_job.FileName))
        m_failure = std::move(*failure);
}

void TCFY_UploadDialog::ShowDone()
{
    m_btnCancel->SetVisible(false);
    m_btnDone->SetVisible(true);
}

void TCFY_UploadDialog::EndFailed()
{
    if (!m_cancelled)
        m_services.ShowError(m_failure.Key, m_failure.Arguments);
    SetModalResult(mrCancel);
}

void TCFY_UploadDialog::CancelClick(TObject*)
{
    m_ied1->CancelDownload();
    m_streamedPost->Cancel();
    m_cancelled = true;
    // An upload that has arrived stays: the dialog goes on to Done instead of closing.
    if (!m_arrived)
        SetModalResult(mrCancel);
}

void TCFY_UploadDialog::FormCloseQuery(TObject*, bool& canClose)
{
    // An upload that has arrived ends only with Done: a close request (Alt+F4) that came while it
    // ran must not bring the main form back as if nothing had been sent.
    if (m_arrived && ModalResult() != mrOk)
        canClose = false;
}

void TCFY_UploadDialog::ProgressEvent(TObject*, ULONG progress, ULONG progressMax, ULONG, ULONG, const wchar_t*,
                                      const TProgressTexts&)
{
    m_progress.Transferred(progress, progressMax);
    ShowGauge();
}

void TCFY_UploadDialog::StreamComplete(TObject*, TStream* stream, HRESULT result)
{
    m_transferOk = SUCCEEDED(result);
    if (!stream)
        return;
    const std::int64_t size = stream->Size();
    if (size <= 0)
        return;
    stream->Seek(0, soBeginning);  // the reply from its first byte, wherever the stream stands
    std::string bytes(static_cast<std::size_t>(size), '\0');
    bytes.resize(static_cast<std::size_t>(stream->Read(bytes.data(), size)));
    m_replyText = std::move(bytes);
}

HRESULT TCFY_UploadDialog::Response(TObject*, DWORD responseCode, const wchar_t* responseHeaders, const wchar_t*,
                                    wchar_t*&)
{
    m_statusCode = static_cast<int>(responseCode);
    m_responseHeaders = responseHeaders ? String(responseHeaders) : String();
    // Only a 2xx reply is the service's answer; anything else ends the request as failed.
    return responseCode >= 200 && responseCode < 300 ? S_OK : E_ABORT;
}
