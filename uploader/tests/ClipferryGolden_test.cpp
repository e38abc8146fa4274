// Clipferry's windows as the user sees them on the screen, skinned caption included: the main form in
// video and photo mode and the upload dialog while it uploads, in each skin the programs carry and in
// one translation, compared with their golden pictures (uploader/tests/golden).
#include "uploader/tests/ClipferryProgram.h"

#include "skin/pixels/tests/GoldenPicture.h"
#include "testing/video/VideoService.h"

#include "toolkit/Canvas.h"

#include <gtest/gtest.h>

using testing_support::VideoServiceGet;

namespace {

using namespace clipferry_test;

fs::path SkinFile(const std::wstring& skin)
{
    if (skin == L"Office2007") {  // Chatvault's built-in skin, packed beside the build
        const char* file = std::getenv("CV_SKIN_OFFICE2007");
        return file ? fs::path(file) : fs::path();
    }
    return BuiltProgram().parent_path() / L"skins" / (skin + L".skn");
}

// The window as it shows on the screen, moved to a fixed place first.
void ExpectGolden(HWND window, const std::string& name)
{
    ::SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    RECT r;
    ::GetWindowRect(window, &r);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(r.right - r.left, r.bottom - r.top);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture.Canvas()->Handle(), 0, 0, picture.Width(), picture.Height(), screen, r.left, r.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    const char* root = std::getenv("CV_SOURCE_DIR");
    ExpectGoldenPicture(picture, fs::path(root ? root : ".") / "uploader" / "tests" / "golden" / (name + ".png"),
                        Utf8ToString(name + ".actual.png"));
}

struct TLook {
    const wchar_t* Skin;
    const wchar_t* Language;  // a file of Clipferry's lang folder
};

std::string PictureName(const char* what, const TLook& look)
{
    std::wstring skin = look.Skin;
    std::wstring language = look.Language;
    return std::string(what) + "_" + std::string(skin.begin(), skin.end()) +
           (language == L"English" ? "" : "_" + std::string(language.begin(), language.end()));
}

class ClipferryGolden : public testing::TestWithParam<TLook> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
        VideoServiceGet(L"/_reset");
        m_video = L"C:\\golden clip.avi";  // the same path whoever runs the test
        std::ofstream(m_video, std::ios::binary) << std::string(64 * 1024, 'v');
        ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);  // no control under the mouse
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_video, ignored);
    }
    std::wstring LookArguments() const
    {
        const fs::path skin = SkinFile(GetParam().Skin);
        const fs::path language = BuiltProgram().parent_path() / L"lang" / (std::wstring(GetParam().Language) + L".lan");
        return L" -skin \"" + skin.wstring() + L"\" -lang \"" + language.wstring() + L"\"";
    }
    static HWND Shown(const TProgram& program, const wchar_t* className)
    {
        HWND window = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (window = program.Window(className)) != nullptr; })) << program.Describe();
        return window;
    }

    fs::path m_video;
};

}  // namespace

// The main form with a job, then Upload pressed with the keyboard (the default button): the dialog
// while the silent service holds the request (the gauge stands near the upload stage's start; its creep
// moves a point in about nine seconds).
TEST_P(ClipferryGolden, VideoModeAndTheDialogDuringTheUpload)
{
    ASSERT_TRUE(fs::exists(SkinFile(GetParam().Skin)));
    VideoServiceGet(L"/_mode?upload=silent");
    TInstallation installation(L"golden");
    TProgram program(installation, L"CF -f \"" + m_video.wstring() +
                                       L"\" -t \"Our chat\" -k \"chat vault\" -c Music -u tester@example.com -p secret" +
                                       LookArguments());
    const HWND main = Shown(program, L"TCFY_MainForm");
    ASSERT_TRUE(main);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ExpectGolden(main, PictureName("main_form_video", GetParam()));

    ::SetForegroundWindow(main);
    PressKey(VK_RETURN);
    const HWND dialog = Shown(program, L"TCFY_YAPIUploader");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([] { return VideoServiceGet(L"/_count?route=upload") == "1"; })) << program.Describe();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the dialog settles
    ExpectGolden(dialog, PictureName("video_dialog_uploading", GetParam()));
}

TEST_P(ClipferryGolden, PhotoMode)
{
    TInstallation installation(L"golden-photo");
    TProgram program(installation, L"CF -m 1 -f \"C:\\beach.png\" -k \"sea sun\"" +
                                       LookArguments());
    const HWND main = Shown(program, L"TCFY_MainForm");
    ASSERT_TRUE(main);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ExpectGolden(main, PictureName("main_form_photo", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, ClipferryGolden,
                         testing::Values(TLook{L"Default", L"English"}, TLook{L"Ember", L"English"},
                                         TLook{L"Office2007", L"English"}, TLook{L"Default", L"German"}),
                         [](const testing::TestParamInfo<TLook>& info) {
                             return PictureName("", info.param).substr(1);
                         });
