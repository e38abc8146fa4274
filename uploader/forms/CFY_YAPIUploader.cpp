#include "uploader/forms/CFY_YAPIUploader.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/RegexMatch.h"
#include "uploader/core/SettingsInstance.h"
#include "uploader/upload/VideoRequest.h"

#include "web/UrlDownload.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"

#include "apptools/DmDebug.h"

#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"

namespace {

constexpr std::size_t kMaxSignInReply = 64 * 1024;
constexpr std::size_t kMaxUploadReply = 1024 * 1024;
constexpr std::size_t kMaxShareReply = 1024 * 1024;

TVideoServiceAddresses SettingsAddresses()
{
    TKitSettings* settings = SettingsInstance();
    return VideoServiceAddresses([settings](const String& name) { return settings ? settings->ReadString(name) : String(); });
}

// The id in an upload reply: the watch address up to "/watch" (its characters as they stand, so a
// "." matches any character) followed by "?v=", the id, "&".
String VideoIdOf(const std::string& reply, const String& watchAddress)
{
    TRegexMatch match(nullptr);
    const std::size_t watch = watchAddress.rfind(L"/watch");
    match.SetRegEx(watchAddress.substr(0, watch == String::npos ? watchAddress.size() : watch) +
                   L"/watch\\?v=([^&]*)&");
    match.SetSubjectText(Utf8ToString(reply));
    if (!match.FindMatch())
        return String();
    const String id = match.GroupText(1);
    return IsVideoId(id) ? id : String();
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
    m_videoId.clear();
    try {
        String token;
        if (SignIn(token) && Upload(token)) {
            m_arrived = true;
            if (Job().ShareOnWeb && !Job().IsPrivate)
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

bool TCFY_YAPIUploader::SignIn(String& token)
{
    SetProgress(0, 20, AppText(L"CFY_Logining", L"Logining..."));
    TUrlDownload* download = Downloader();
    download->SetBindVerb(TBindVerb::Post);
    download->AdditionalHeader()->Clear();
    download->AdditionalHeader()->Add(L"Content-Type: application/x-www-form-urlencoded ");
    download->SetPostData(SignInForm(Job().UserName, Job().Password));
    if (!RunRequest(m_addresses.SignIn, kMaxSignInReply) || m_replyText.empty())
        return false;
    token = SignInToken(m_replyText);
    return !token.empty();
}

bool TCFY_YAPIUploader::Upload(const String& token)
{
    SetProgress(20, 90, AppText(L"CFY_Uploading", L"Uploading..."));
    const TVideoEntry entry = MakeVideoEntry(Job());
    // A file that cannot be opened raises EFOpenError: the run fails with the error box.
    const std::int64_t fileSize = TFileStream(Job().FileName, fmOpenRead | fmShareDenyNone).Size();
    auto body = std::make_shared<const TPostBody>(
        VideoUploadBody(entry, Job().FileName, static_cast<std::uint64_t>(fileSize)));
    m_tmr1->SetEnabled(true);
    const bool answered = RunStreamedRequest(m_addresses.Upload, VideoUploadHeaders(token, Job().FileName), body, kMaxUploadReply);
    m_tmr1->SetEnabled(false);
    if (!answered || m_replyText.empty())
        return false;
    m_videoId = VideoIdOf(m_replyText, m_addresses.Watch);
    return !m_videoId.empty();
}

void TCFY_YAPIUploader::Share()
{
    TUrlDownload* download = Downloader();
    download->AdditionalHeader()->Clear();
    download->SetPostData(std::string());
    download->SetBindVerb(TBindVerb::Get);
    RunRequest(FillShareAddress(Job(), m_videoId), kMaxShareReply, 30);  // its reply is not examined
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
