#include "uploader/forms/CFY_PhotoUploader.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/FilePostGen.h"
#include "uploader/core/PostBody.h"
#include "uploader/upload/PictureToJpeg.h"
#include "uploader/upload/VideoRequest.h"

#include "codecs/raster/FormatRegistry.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"

#include "toolkit/forms/Application.h"

#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"

#include <windows.h>

#include <exception>
#include <memory>

namespace {

constexpr std::size_t kMaxPhotoReply = 64 * 1024;

constexpr TRequestFailureKeys kPhotoFailures{L"CFY_PhotoErrorNetwork", L"CFY_PhotoErrorNoReply",
                                             L"CFY_PhotoErrorBadReply", L"CFY_PhotoErrorStatus"};

}  // namespace

TCFY_PhotoUploader::TCFY_PhotoUploader(TComponent* owner) : TCFY_PhotoUploader(owner, YTRec()) {}

TCFY_PhotoUploader::TCFY_PhotoUploader(TComponent* owner, TYTRec& job) : TCFY_UploadDialog(owner, job)
{
    TComponentLoading loading(this);
    SetName(L"CFY_PhotoUploader");
    BuildDialog(L"View Uploaded Info");
    DoneButton()->OnClick = TNotifyEvent(this, &TCFY_PhotoUploader::DoneClick);
    loading.Finish();
}

bool TCFY_PhotoUploader::DoUpload()
{
    m_cancelled = false;
    m_succeeded = false;
    m_failure = TUploadFailure();
    m_resultUrl.clear();
    m_temporaryFile.clear();
    {
        const TTemporaryFileGuard removeTemporary(m_temporaryFile);
        try {
            String picture = Job().FileName;
            if (LowerCase(ExtractFileExt(picture)) != L".jpg") {
                RegisterRasterFormats();
                m_temporaryFile = CreateTemporaryJpeg();
                if (!ConvertToJpeg(picture, m_temporaryFile))
                    picture.clear();
                else
                    picture = m_temporaryFile;
            }
            if (!picture.empty())
                m_succeeded = Send(picture);
        } catch (const Exception& error) {
            GetDmDebugger()->TraceMsg(L"Except " + error.Message());
        } catch (const std::exception& error) {
            GetDmDebugger()->TraceMsg(L"Except " + Utf8ToString(error.what()));
        }
    }
    if (m_succeeded) {
        SetProgress(100, 100, AppText(L"CFY_Done", L"Upload Successfully!"));
        ShowDone();
    } else {
        EndFailed();
    }
    return m_succeeded;
}

bool TCFY_PhotoUploader::ConvertToJpeg(const String& picture, const String& target)
{
    SetProgress(0, 0, AppText(L"CFY_Uploading", L"Uploading..."));
    const std::shared_ptr<TJpegConversion> conversion = StartJpegConversion(picture, target);
    // The dialog stays live (Cancel is heard) however long a large picture takes.
    while (::MsgWaitForMultipleObjectsEx(1, &conversion->Ended, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
           WAIT_OBJECT_0) {
        Application->ProcessMessages();
        if (m_cancelled || Application->Terminated()) {
            m_cancelled = true;
            conversion->Abandoned = true;
            return false;
        }
    }
    if (conversion->Error.empty())
        return true;
    GetDmDebugger()->TraceMsg(L"Except " + conversion->Error);
    FailWith(L"CFY_ErrorFileRead", {picture, conversion->Error});
    return false;
}

bool TCFY_PhotoUploader::Send(const String& picture)
{
    SetProgress(0, 0, AppText(L"CFY_Uploading", L"Uploading..."));
    TStringList fields;
    fields.Add(L"USER=" + Job().UserName);
    fields.Add(L"NAME=" + Job().Title);
    fields.Add(L"TAGS=" + Job().Tags);
    fields.Add(L"DESC=" + Job().Description);
    TStringList files;
    files.Add(L"uploaded=" + picture);
    TFilePostGen post;
    try {
        post.Build(&fields, &files, true);
    } catch (const Exception& error) {
        FailWith(L"CFY_ErrorFileRead", {picture, error.Message()});
        return false;
    }

    // Over the uploader's own sender, as the video goes: Cancel cuts the post at once, and a failure
    // says why. The picture is read from the disk as it goes out.
    auto body = std::make_shared<const TPostBody>(post.PostBody());
    if (!RunStreamedRequest(Job().ShareURL, {post.ContentTypeHeader()}, std::move(body), kMaxPhotoReply)) {
        FailFromReply(kPhotoFailures);
        return false;
    }
    const TPhotoReply reply = ParsePhotoReply(m_replyText);
    m_resultUrl = reply.ResultUrl;
    if (!reply.Accepted)
        FailWith(L"CFY_PhotoErrorRefused");
    return reply.Accepted;
}

void TCFY_PhotoUploader::DoneClick(TObject*)
{
    if (OpenPageBox()->Checked() && IsWebAddress(m_resultUrl)) {
        Services().OpenBrowser(m_resultUrl);
        Application->ProcessMessages();
    }
}
