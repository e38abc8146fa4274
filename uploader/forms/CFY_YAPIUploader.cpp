#include "uploader/forms/CFY_YAPIUploader.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/SettingsInstance.h"
#include "uploader/core/StreamedPost.h"
#include "uploader/upload/VideoRequest.h"

#include "web/download/UrlDownload.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"

#include "apptools/DmDebug.h"

#include "toolkit/forms/Application.h"
#include "toolkit/objects/Timer.h"

#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/FileStream.h"

namespace {

constexpr std::size_t kMaxSignInReply = 64 * 1024;
constexpr std::size_t kMaxUploadReply = 1024 * 1024;
constexpr std::size_t kMaxShareReply = 1024 * 1024;

// The video service's words for a failed request; sign-in has its own for a refusing status.
constexpr TRequestFailureKeys kUploadFailures{L"CFY_ErrorNetwork", L"CFY_ErrorNoReply", L"CFY_ErrorBadReply",
                                              L"CFY_ErrorStatus"};
constexpr TRequestFailureKeys kSignInFailures{L"CFY_ErrorNetwork", L"CFY_ErrorNoReply", L"CFY_ErrorBadReply",
                                              L"CFY_ErrorSignIn"};

TVideoServiceAddresses SettingsAddresses()
{
    TKitSettings* settings = SettingsInstance();
    return VideoServiceAddresses([settings](const String& name) { return settings ? settings->ReadString(name) : String(); });
}

}  // namespace

TCFY_YAPIUploader::TCFY_YAPIUploader(TComponent* owner)
    : TCFY_YAPIUploader(owner, YTRec(), SettingsAddresses())
{
}

TCFY_YAPIUploader::TCFY_YAPIUploader(TComponent* owner, TYTRec& job, TVideoServiceAddresses addresses)
    : TCFY_UploadDialog(owner, job), m_addresses(std::move(addresses))
{
    TComponentLoading loading(this);
    SetName(L"CFY_YAPIUploader");
    BuildDialog(L"Open My Videos on YouTube");
    Build();
    loading.Finish();
}

void TCFY_YAPIUploader::Build()
{
    m_tmr1 = new TTimer(this);
    m_tmr1->SetName(L"tmr1");
    m_tmr1->SetInterval(1000);
    m_tmr1->SetEnabled(false);
    m_tmr1->OnTimer = TNotifyEvent(this, &TCFY_YAPIUploader::CreepTick);
    DoneButton()->OnClick = TNotifyEvent(this, &TCFY_YAPIUploader::DoneClick);
}

bool TCFY_YAPIUploader::DoUpload()
{
    SetProgress(0, 0, AppText(L"CFY_Uploading", L"Uploading..."));
    m_cancelled = false;
    m_succeeded = false;
    m_arrived = false;
    m_failure = TUploadFailure();
    m_videoId.clear();
    try {
        String token;
        std::shared_ptr<const TPostBody> body;
        if (PrepareBody(body) && SignIn(token) && Upload(token, std::move(body))) {
            m_arrived = true;
            // A Cancel that came as the answer arrived leaves the stored video standing: Done.
            if (m_cancelled)
                SetModalResult(mrNone);
            else if (Job().ShareOnWeb && !Job().IsPrivate)
                Share();
            SetProgress(100, 100, AppText(L"CFY_Done", L"Upload Successfully!"));
            ShowDone();
            m_succeeded = true;
        }
    } catch (const Exception& error) {
        GetDmDebugger()->TraceMsg(L"Except " + error.Message());
    }
    m_tmr1->SetEnabled(false);
    m_tmr1->SetTag(0);
    Progress().ResetTicks();
    if (!m_succeeded)
        EndFailed();
    return m_succeeded;
}

bool TCFY_YAPIUploader::PrepareBody(std::shared_ptr<const TPostBody>& body)
{
    const String& fileName = Job().FileName;
    std::int64_t fileSize = 0;
    try {
        fileSize = TFileStream(fileName, fmOpenRead | fmShareDenyNone).Size();
    } catch (const Exception& error) {
        FailWith(L"CFY_ErrorFileRead", {fileName, error.Message()});
        return false;
    }
    const TVideoEntry entry = MakeVideoEntry(Job());
    const std::uint64_t around = VideoBodyHead(entry).size() + VideoBodyTail().size();
    if (static_cast<std::uint64_t>(fileSize) > kMaxUploadBody - around) {
        FailWith(L"CFY_ErrorTooLarge", {ExtractFileName(fileName)});
        return false;
    }
    body = std::make_shared<const TPostBody>(VideoUploadBody(entry, fileName, static_cast<std::uint64_t>(fileSize)));
    return true;
}

bool TCFY_YAPIUploader::SignIn(String& token)
{
    SetProgress(0, 20, AppText(L"CFY_Logining", L"Logining..."));
    auto form = std::make_shared<const TPostBody>(SignInForm(Job().UserName, Job().Password));
    if (!RunStreamedRequest(m_addresses.SignIn, {L"Content-Type: application/x-www-form-urlencoded"}, form,
                            kMaxSignInReply)) {
        FailFromReply(kSignInFailures);
        return false;
    }
    token = SignInToken(m_replyText);
    if (token.empty())
        FailWith(L"CFY_ErrorBadReply");
    return !token.empty();
}

bool TCFY_YAPIUploader::Upload(const String& token, std::shared_ptr<const TPostBody> body)
{
    SetProgress(20, 90, AppText(L"CFY_Uploading", L"Uploading..."));
    m_tmr1->SetEnabled(true);
    const bool answered =
        RunStreamedRequest(m_addresses.Upload, VideoUploadHeaders(token, Job().FileName), std::move(body), kMaxUploadReply);
    m_tmr1->SetEnabled(false);
    if (!answered) {
        // Cancelled once the whole body had gone: the service may have it and make the video.
        if (LastReply().Failure == TPostFailure::Cancelled && LastReply().BodyHandedOver)
            Services().ShowNote(L"CFY_CancelledAfterSend", {});
        FailFromReply(kUploadFailures);
        return false;
    }
    m_videoId = VideoIdInReply(m_replyText, m_addresses.Watch);
    if (m_videoId.empty())
        FailWith(L"CFY_ErrorNoVideoId");
    return !m_videoId.empty();
}

void TCFY_YAPIUploader::Share()
{
    // Its reply is not examined.
    RunStreamedRequest(FillShareAddress(Job(), m_videoId), {}, nullptr, kMaxShareReply, 30, L"GET");
}

void TCFY_YAPIUploader::CreepTick(TObject*)
{
    Progress().Tick();
    ShowGauge();
}

void TCFY_YAPIUploader::DoneClick(TObject*)
{
    if (OpenPageBox()->Checked() && IsVideoId(m_videoId)) {
        Services().OpenBrowser(m_addresses.WatchPage(m_videoId));
        Application->ProcessMessages();
    }
}
