#include "uploader/forms/CFY_PhotoUploader.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/FilePostGen.h"
#include "uploader/core/PostBody.h"
#include "uploader/upload/VideoRequest.h"

#include "codecs/raster/FormatRegistry.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"

#include "toolkit/Application.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Picture.h"

#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <thread>

namespace {

constexpr std::size_t kMaxPhotoReply = 64 * 1024;

constexpr TRequestFailureKeys kPhotoFailures{L"CFY_PhotoErrorNetwork", L"CFY_PhotoErrorNoReply",
                                             L"CFY_PhotoErrorBadReply", L"CFY_PhotoErrorStatus"};

// A new file under a free "tmp<hex>.jpg" name in the temporary folder, made so that no other
// process can have made it first (an existing file is never taken over).
String CreateTemporaryJpeg()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const String name = MakeTempFileName(GetTempDirectory(), L"tmp", L"jpg");
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return name;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw EFCreateError(L"No temporary file can be made for the picture.");
}

// Removes the temporary JPEG when the run ends, however it ends.
class TTemporaryFileGuard {
public:
    explicit TTemporaryFileGuard(const String& name) : m_name(name) {}
    ~TTemporaryFileGuard()
    {
        if (!m_name.empty())
            ::DeleteFileW(m_name.c_str());
    }

private:
    const String& m_name;
};

// The conversion of one picture on a worker thread. The worker owns a share of it, so a dialog that
// stops waiting (Cancel) leaves it to end by itself; it then removes the file it wrote.
struct TJpegConversion {
    String Source;
    String Target;
    HANDLE Ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> Abandoned{false};
    String Error;  // empty on success
    ~TJpegConversion() { ::CloseHandle(Ended); }

    void Run()
    {
        try {
            TPicture source;
            source.LoadFromFile(Source);  // by extension, through the registered formats
            TJPEGImage jpeg;
            jpeg.Assign(source.Graphic());
            jpeg.SaveToFile(Target);
        } catch (const Exception& error) {
            Error = error.Message();
        } catch (const std::bad_alloc&) {
            Error = L"The picture is too large for the memory there is.";
        } catch (const std::exception& error) {
            Error = Utf8ToString(error.what());
        } catch (...) {
            Error = L"The picture cannot be converted.";
        }
        if (Abandoned)
            ::DeleteFileW(Target.c_str());
        ::SetEvent(Ended);
    }
};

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
    auto conversion = std::make_shared<TJpegConversion>();
    conversion->Source = picture;
    conversion->Target = target;
    std::thread([conversion] { conversion->Run(); }).detach();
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
