#include "uploader/kit/KitTexts.h"

namespace {

// Clipferry's own messages, stages and captions.
constexpr TKitText kAppTexts[] = {
    {L"AppRes", L"CFY_Done", L"Upload Successfully!"},
    {L"AppRes", L"CFY_FileNotExists", L"The file is not exists, please select again."},
    {L"AppRes", L"CFY_Failed", L"Upload failed."},
    {L"AppRes", L"CFY_InfoSetting", L"Video Info Setting..."},
    {L"AppRes", L"CFY_InputFileName", L"Please select a file to upload."},
    {L"AppRes", L"CFY_InputPassword", L"Please enter Password."},
    {L"AppRes", L"CFY_InputTitle", L"Please enter the video title"},
    {L"AppRes", L"CFY_InputUserName", L"Please enter User Name."},
    {L"AppRes", L"CFY_Logining", L"Logining..."},
    {L"AppRes", L"CFY_SelectCategory", L"Please select a category!"},
    {L"AppRes", L"CFY_Uploading", L"Uploading..."},
    {L"AppRes", L"CFY_CancelledAfterSend",
     L"The upload was cancelled after the whole video had been sent: the video service may still keep it. Please look among your videos on the service before uploading again."},
    {L"AppRes", L"CFY_ErrorBadReply",
     L"The video service's answer could not be read. Please try again later."},
    {L"AppRes", L"CFY_ErrorFileRead",
     L"The file \"{1}\" cannot be read ({2}). Please check that it exists and is not in use."},
    {L"AppRes", L"CFY_ErrorNetwork",
     L"The video service cannot be reached. Please check the network connection and try again."},
    {L"AppRes", L"CFY_ErrorNoReply",
     L"The video service did not answer. Please try again later."},
    {L"AppRes", L"CFY_ErrorNoVideoId",
     L"The video service took the upload but named no new video. Please look among your videos on the service before uploading again."},
    {L"AppRes", L"CFY_ErrorSignIn",
     L"Signing in failed: the video service answered {1} ({2}). Please check the account name and password."},
    {L"AppRes", L"CFY_ErrorStatus",
     L"The video service did not take the video: it answered {1} ({2}). Please try again later."},
    {L"AppRes", L"CFY_ErrorTooLarge",
     L"The file \"{1}\" is larger than 4 GiB, the largest video the service takes. Please choose a shorter recording."},
    {L"AppRes", L"CFY_PhotoErrorBadReply", L"The photo service's answer could not be read. Please try again later."},
    {L"AppRes", L"CFY_PhotoErrorNetwork",
     L"The photo service cannot be reached. Please check the network connection and try again."},
    {L"AppRes", L"CFY_PhotoErrorNoReply", L"The photo service did not answer. Please try again later."},
    {L"AppRes", L"CFY_PhotoErrorRefused", L"The photo service did not take the picture. Please try again later."},
    {L"AppRes", L"CFY_PhotoErrorStatus",
     L"The photo service did not take the picture: it answered {1} ({2}). Please try again later."},
    {L"AppRes", L"CFY_UploadError", L"Upload Failed!"},
    {L"AppRes", L"CFY_SettingsForYouAlone",
     L"You may not change the settings shared by all users of this computer, so Clipferry keeps its settings for "
     L"you alone."},
    {L"AppRes", L"CFY_SettingsNotSaved",
     L"Clipferry cannot save its settings in this file:<BR>{1}<BR><BR>{2}<BR><BR>Clipferry goes on with your settings "
     L"until it ends, but changes are not kept. Make sure the file is not read-only, not held open by another program, "
     L"and that the disk has free space."},
    {L"AppRes", L"CFY_Youtube.Caption", L"Upload to Youtube"},
    {L"AppRes", L"CFY_Photo.Caption", L"Upload to Website"},
};

}  // namespace

const std::vector<TKitText>& LookedUpTexts()
{
    static const std::vector<TKitText> texts = [] {
        std::vector<TKitText> all(std::begin(kAppTexts), std::end(kAppTexts));
        all.push_back({L"AppRes", L"AppName", L"Clipferry"});
        using namespace update_text;
        for (const TKitText& text : {Caption, Ok, Cancel, AutoCheck, Connecting, NetError, UpToDate, Timer})
            all.push_back(text);
        return all;
    }();
    return texts;
}

String ClipferryBuiltinLanguage()
{
    String text = L"[AppRes]\r\n";
    for (const TKitText& entry : kAppTexts)
        text += String(entry.Key) + L"=" + entry.Builtin + L"\r\n";
    return text;
}
