// The video upload dialog as the user sees it after an upload, in Clipferry's built-in skin: taken
// from the test display and compared with its golden picture (uploader/forms/tests/golden).
#include "uploader/forms/CFY_YAPIUploader.h"

#include "uploader/core/CFYRec.h"
#include "uploader/kit/tests/KitTestForm.h"
#include "uploader/kit/tests/KitTestInstallation.h"

#include "skin/controls/SkinButton.h"
#include "skin/pixels/tests/GoldenPicture.h"

#include "testing/MessagePump.h"
#include "testing/video/VideoService.h"

#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;

TEST(UploadDialogGolden, TheVideoDialogAfterAnUploadInTheBuiltInSkin)
{
    ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
    VideoServiceGet(L"/_reset");
    kit_test::Installation(kit_test::StandardDefaults());
    kit_test::TKitTestForm host;
    const auto file = std::filesystem::temp_directory_path() / L"golden clip.avi";
    std::ofstream(file, std::ios::binary) << std::string(4096, 'v');

    TYTRec job;
    job.UserName = L"tester@example.com";
    job.Password = L"secret";
    job.FileName = file.wstring();
    job.CategoryCode = L"People";
    job.OpenMyVideos = true;
    TVideoServiceAddresses addresses;
    addresses.SignIn = VideoServiceUrl(L"/youtube/accounts/ClientLogin");
    addresses.Upload = VideoServiceUrl(L"/feeds/api/users/default/uploads");
    addresses.Watch = VideoServiceUrl(L"/watch");
    TCFY_YAPIUploader dialog(&host, job, addresses);
    dialog.StartTimer()->SetEnabled(false);
    dialog.Services().ShowError = [](const String& key, const std::vector<String>&) { ADD_FAILURE() << StringToUtf8(key); };
    dialog.Show();
    ASSERT_TRUE(dialog.DoUpload());

    // The window as it shows on the test display, skinned caption included (the skinned form's
    // caption does not come through WM_PRINT), once its paint has settled: two looks a moment apart
    // agree (the moment is long on a busy machine).
    ::SetWindowPos(dialog.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    TBitmap picture;
    RECT shown;
    ::GetWindowRect(dialog.Handle(), &shown);
    ASSERT_TRUE(SettledOnDisplay(shown, picture)) << "the dialog's paint settles";
    const char* root = std::getenv("CV_SOURCE_DIR");
    ExpectGoldenPicture(picture,
                        std::filesystem::path(root ? root : ".") / "uploader" / "forms" / "tests" / "golden" /
                            "video_dialog_done_Default.png",
                        L"video_dialog_done_Default.actual.png");
    dialog.Hide();
    std::filesystem::remove(file);
}
