// Clipferry's windows as the user sees them on the screen, skinned caption included: the main form in
// video and photo mode, the upload dialog while it uploads and its error boxes, in each skin the
// programs carry and in one translation, compared with their golden pictures (uploader/tests/golden).
#include "uploader/tests/ClipferryProgram.h"

#include "skin/pixels/tests/GoldenPicture.h"
#include "testing/Windows.h"
#include "testing/video/VideoService.h"

#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// The window as it shows on the screen, moved to a fixed place first, once its paint has settled: the
// program has taken the move, and two looks a moment apart agree (late on a busy machine).
void ExpectGolden(HWND window, const std::string& name)
{
    ::SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(testing_support::WaitUntilAnswering(window)) << name << ": the program takes the move";
    RECT r;
    ::GetWindowRect(window, &r);
    TBitmap picture;
    std::string before = ScreenBytes(r, picture);
    EXPECT_TRUE(WaitFor([&] {
        // The interval between two looks, inside the bounded wait: another process's paint reaches the
        // screen in its own time, with no event this process could wait for.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        testing_support::WaitUntilAnswering(window);
        std::string now = ScreenBytes(r, picture);
        const bool settled = now == before;
        before = std::move(now);
        return settled;
    })) << name << ": the window's paint settles";
    const char* root = std::getenv("CV_SOURCE_DIR");
    ExpectGoldenPicture(picture, fs::path(root ? root : ".") / "uploader" / "tests" / "golden" / (name + ".png"),
                        Utf8ToString(name + ".actual.png"));
}

// The largest blank between the shown controls of the form's panels, top to bottom, the panel's own
// edges included: an empty row left where hidden controls stood shows as a blank taller than a row
// (28 pixels); between shown rows there are a few pixels.
int LargestBlankInPanels(HWND form)
{
    int largest = 0;
    for (HWND panel : Children(form, L"TskSkinPanel")) {
        RECT area;
        ::GetWindowRect(panel, &area);
        std::vector<RECT> shown;
        for (HWND child = ::GetWindow(panel, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            if (::IsWindowVisible(child) && ::GetWindowRect(child, &r))
                shown.push_back(r);
        }
        std::sort(shown.begin(), shown.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
        LONG reached = area.top;
        for (const RECT& r : shown) {
            largest = std::max<int>(largest, r.top - reached);
            reached = std::max(reached, r.bottom);
        }
        largest = std::max<int>(largest, area.bottom - reached);
    }
    return largest;
}

// A text of the [AppRes] section of a language file ("KEY=text" on a line of its own).
std::wstring LanguageText(const fs::path& file, const std::string& key)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(key + "=", 0) == 0)
            return Utf8ToString(line.substr(key.size() + 1));
    }
    return {};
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
    static fs::path LanguageFile() { return BuiltProgram().parent_path() / L"lang" / (std::wstring(GetParam().Language) + L".lan"); }
    std::wstring LookArguments() const
    {
        const fs::path skin = SkinFile(GetParam().Skin);
        return L" -skin \"" + skin.wstring() + L"\" -lang \"" + LanguageFile().wstring() + L"\"";
    }
    // The caption is in the language the command line names, as every other text of the form.
    static void ExpectCaptionInTheNamedLanguage(HWND form, const std::string& key)
    {
        const std::wstring caption = LanguageText(LanguageFile(), key);
        ASSERT_FALSE(caption.empty()) << key;
        EXPECT_EQ(caption, TextOf(form));
    }
    static HWND Shown(const TProgram& program, const wchar_t* className)
    {
        HWND window = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (window = program.Window(className)) != nullptr; })) << program.Describe();
        EXPECT_TRUE(window && testing_support::WaitUntilAnswering(window)) << "it takes input";
        return window;
    }

    // The video job with its account, Upload pressed with the keyboard (the default button): the box
    // that comes under the program's whole name, after `uploads` requests reached the service.
    void ExpectErrorBoxOfTheUpload(const wchar_t* installationName, const char* picture, int uploads)
    {
        TInstallation installation(installationName);
        TProgram program(installation, L"CF -f \"" + m_video.wstring() +
                                           L"\" -t \"Our chat\" -k \"chat vault\" -c Music -u tester@example.com -p secret" +
                                           LookArguments());
        const HWND main = Shown(program, L"TCFY_MainForm");
        ASSERT_TRUE(main);
        ::SetForegroundWindow(main);
        PressKey(VK_RETURN);
        const HWND box = Shown(program, L"");
        ASSERT_TRUE(box);
        EXPECT_EQ(uploads, Count(L"upload"));
        EXPECT_EQ(LanguageText(LanguageFile(), "AppName"), TextOf(box));
        ExpectGolden(box, PictureName(picture, GetParam()));
    }

    fs::path m_video;
};

}  // namespace

// The main form with a job, then Upload pressed with the keyboard (the default button): the dialog
// while the silent service holds the request (it has taken the whole small body, so the gauge, which
// follows the bytes sent, stands at the upload stage's end).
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
    ExpectCaptionInTheNamedLanguage(main, "CFY_Youtube.Caption");
    EXPECT_LE(LargestBlankInPanels(main), 20);
    ExpectGolden(main, PictureName("main_form_video", GetParam()));

    ::SetForegroundWindow(main);
    PressKey(VK_RETURN);
    const HWND dialog = Shown(program, L"TCFY_YAPIUploader");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([] { return VideoServiceGet(L"/_count?route=upload") == "1"; })) << program.Describe();
    ExpectGolden(dialog, PictureName("video_dialog_uploading", GetParam()));
}

// A refused upload: the error box names the service's status and its message in the program's
// language, under the program's whole name (the caption fits the box).
TEST_P(ClipferryGolden, TheErrorBoxOfARefusedUpload)
{
    VideoServiceGet(L"/_mode?upload=status500&upload.message=Quota+exceeded");
    ExpectErrorBoxOfTheUpload(L"golden-refused", "error_box_refused", 1);
}

// A recording over the 4 GiB the service takes: the box names the limit before anything is sent, in
// the program's language, as the user reads it on the screen.
TEST_P(ClipferryGolden, TheErrorBoxOfAFileOver4GiB)
{
    fs::resize_file(m_video, std::uint64_t{5} << 30);  // a hole where the file system has them
    ExpectErrorBoxOfTheUpload(L"golden-huge", "error_box_too_large", 0);
    EXPECT_EQ(0, Count(L"signin"));
}

TEST_P(ClipferryGolden, PhotoMode)
{
    TInstallation installation(L"golden-photo");
    TProgram program(installation, L"CF -m 1 -f \"C:\\beach.png\" -k \"sea sun\"" +
                                       LookArguments());
    const HWND main = Shown(program, L"TCFY_MainForm");
    ASSERT_TRUE(main);
    ExpectCaptionInTheNamedLanguage(main, "CFY_Photo.Caption");
    // No password, privacy or share in photo mode, and no empty rows where they would stand.
    EXPECT_LE(LargestBlankInPanels(main), 20);
    ExpectGolden(main, PictureName("main_form_photo", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, ClipferryGolden,
                         testing::Values(TLook{L"Default", L"English"}, TLook{L"Ember", L"English"},
                                         TLook{L"Office2007", L"English"}, TLook{L"Default", L"German"}),
                         [](const testing::TestParamInfo<TLook>& info) {
                             return PictureName("", info.param).substr(1);
                         });
