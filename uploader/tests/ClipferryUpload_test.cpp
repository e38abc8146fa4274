// Clipferry as the user meets it: the real program, installed in a folder of its own whose settings
// point at the loopback video service, started with a job on its command line. The test types the
// account into the skinned fields and clicks Upload and Done at their places on the screen; the
// service says what arrived, the stub browser what was opened.
#include "uploader/tests/ClipferryUploadTest.h"

#include "testing/LoopbackHttp.h"
#include "testing/Windows.h"
#include "testing/video/VideoService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;

namespace {

using namespace clipferry_test;
namespace fs = std::filesystem;
using ClipferryUpload = ClipferryUploadTest;

}  // namespace

TEST_F(ClipferryUpload, TheRecordingArrivesByteForByteAndDoneOpensTheWatchPage)
{
    TInstallation installation(L"upload");
    TProgram program(installation, JobArguments());
    ASSERT_TRUE(program.Started());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    SignInAndUpload(main, L"tester@example.com", L"secret");

    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_YAPIUploader")) != nullptr; })) << program.Describe();
    EXPECT_FALSE(::IsWindowVisible(main));  // hidden while the dialog runs
    HWND done = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (done = ButtonNamed(dialog, L"&Done")) != nullptr; })) << program.Describe();

    EXPECT_EQ(1, Count(L"upload"));
    EXPECT_EQ(testing_support::Sha256Hex(m_data), Fact(L"upload", L"file.sha256"));
    EXPECT_EQ("Chat & friends", Fact(L"upload", L"entry.title"));
    EXPECT_EQ("chat,vault", Fact(L"upload", L"entry.keywords"));
    EXPECT_EQ("Music", Fact(L"upload", L"entry.category"));
    const std::string id = Fact(L"upload", L"video_id");

    // The caption offers no close button: a click where the skin would draw it keeps the dialog at Done.
    RECT frame;
    ::GetWindowRect(dialog, &frame);
    ClickAt({frame.right - 12, frame.top + 12});
    ASSERT_TRUE(HoverOn(done)) << program.Describe();  // a close the click started would have come first
    ASSERT_EQ(dialog, program.Window(L"TCFY_YAPIUploader")) << program.Describe();
    ClickOn(done);
    ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
    EXPECT_EQ(0u, program.ExitCode());
    ASSERT_TRUE(WaitFor([&] { return StubBrowserLog().find("watch?v=" + id) != std::string::npos; }))
        << StubBrowserLog();
}

TEST_F(ClipferryUpload, AWrongPasswordShowsTheErrorBoxAndTheFormComesBack)
{
    TInstallation installation(L"wrong");
    TProgram program(installation, JobArguments());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    SignInAndUpload(main, L"tester@example.com", L"wrong");
    DismissErrorBox(program);
    EXPECT_FALSE(program.Ended());
    EXPECT_EQ(0, Count(L"upload"));
    EXPECT_EQ(1, Count(L"signin"));
}

// The service takes the whole body and never answers: after Cancel the user is told that it may
// still keep the video, and the form comes back.
TEST_F(ClipferryUpload, CancelOnASilentServiceThatTookTheBodySaysItMayKeepTheVideo)
{
    VideoServiceGet(L"/_mode?upload=silent");
    TInstallation installation(L"cancel");
    TProgram program(installation, JobArguments());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    SignInAndUpload(main, L"tester@example.com", L"secret");
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_YAPIUploader")) != nullptr; })) << program.Describe();
    ASSERT_TRUE(WaitFor([&] { return Count(L"upload") == 1; })) << program.Describe();
    // The whole body taken, as the test's name says: a Cancel before leaves nothing the service could
    // keep, and rightly no box.
    ASSERT_TRUE(WaitFor([&] {
        const double length = Number(Fact(L"upload", L"length"));
        return length > 0 && Number(Fact(L"upload", L"received")) >= length;
    })) << "received " << Fact(L"upload", L"received") << " of " << Fact(L"upload", L"length");
    HWND cancel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (cancel = ButtonNamed(dialog, L"&Cancel")) != nullptr; })) << program.Describe();
    ASSERT_TRUE(testing_support::WaitUntilAnswering(dialog));
    ClickOn(cancel);
    DismissErrorBox(program);
    EXPECT_EQ(nullptr, program.Window(L"TCFY_YAPIUploader"));
    // A second box would come of what the first box's end posted, before the program takes the move.
    ASSERT_TRUE(HoverOn(ButtonNamed(main, L"&Upload"))) << program.Describe();
    EXPECT_EQ(nullptr, program.Window(L""));  // no second box
    EXPECT_FALSE(program.Ended());
}

TEST_F(ClipferryUpload, AutoStartWithAMissingFileShowsTheBoxAndTheFormStays)
{
    TInstallation installation(L"auto");
    TProgram program(installation, L"CF -auto -u tester@example.com -p secret -f \"C:\\no such file.avi\"");
    DismissErrorBox(program);
    EXPECT_EQ(0, Count(L"signin"));
    EXPECT_FALSE(program.Ended());
}

TEST_F(ClipferryUpload, RememberMeKeepsTheAccountForTheNextStartAndForgetsItWhenUnticked)
{
    TInstallation installation(L"remember");
    const auto uploadAndFinish = [&](TProgram& program, bool typeAccount, bool clickRemember) {
        const HWND main = MainForm(program);
        ASSERT_TRUE(main);
        if (clickRemember)
            ClickOn(Children(main, L"TskSkinCheckRadioBox").at(0));
        if (typeAccount) {
            SignInAndUpload(main, L"tester@example.com", L"secret");
        } else {
            ClickOn(ButtonNamed(main, L"&Upload"));
        }
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_YAPIUploader")) != nullptr; }))
            << program.Describe();
        HWND done = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (done = ButtonNamed(dialog, L"&Done")) != nullptr; })) << program.Describe();
        ClickOn(done);
        ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
    };
    {
        TProgram first(installation, JobArguments());
        uploadAndFinish(first, true, true);  // ticked: remembered
    }
    {
        TProgram second(installation, JobArguments());
        uploadAndFinish(second, false, true);  // nothing typed: the remembered account signs in; unticked now
    }
    EXPECT_EQ(2, Count(L"signin"));
    EXPECT_EQ(2, Count(L"upload"));

    // The password never lies in the settings file, scrambled or not.
    int settingsFiles = 0;
    for (const wchar_t* variable : {L"APPDATA", L"ALLUSERSPROFILE", L"PROGRAMDATA"}) {
        wchar_t folder[MAX_PATH] = {};
        if (!::GetEnvironmentVariableW(variable, folder, MAX_PATH))
            continue;
        const fs::path file = fs::path(folder) / installation.ConfigName() / L"cfy.dat";
        if (!fs::exists(file))
            continue;
        ++settingsFiles;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(std::string::npos, text.str().find("secret")) << file.string();
    }
    EXPECT_GE(settingsFiles, 1);

    // Unticked at the second upload: the third start knows no account and asks for one.
    TProgram third(installation, JobArguments());
    const HWND main = MainForm(third);
    ASSERT_TRUE(main);
    ClickOn(ButtonNamed(main, L"&Upload"));
    DismissErrorBox(third);
    EXPECT_EQ(2, Count(L"signin"));
}

TEST_F(ClipferryUpload, BrowsePutsTheChosenFileIntoTheFieldAndNamesAnEmptyTitleAfterIt)
{
    const fs::path other = TempFolder() / L"other clip.avi";
    std::ofstream(other, std::ios::binary) << "RIFF";
    TInstallation installation(L"browse");
    TProgram program(installation, JobArguments());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    const std::vector<HWND> edits = Children(main, L"TskSkinEdit");
    ASSERT_EQ(4u, edits.size());  // account, file, title, tags
    const HWND fileField = edits[1];
    const HWND titleField = edits[2];
    ASSERT_TRUE(fs::equivalent(TextOf(fileField), m_video));
    TypeInto(titleField, L"");
    const HWND browse = ButtonNamed(main, L"Browse...");
    ASSERT_TRUE(browse) << program.Describe();
    ClickOn(browse);

    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TskOpenDlgForm")) != nullptr; })) << program.Describe();
    const std::vector<HWND> dialogEdits = Children(dialog, L"TskSkinEdit");
    ASSERT_FALSE(dialogEdits.empty()) << program.Describe();
    // A bare name is taken in the shown folder, which must be the field's.
    TypeInto(dialogEdits.back(), other.filename().wstring());  // the name box lies lowest
    const HWND open = ButtonNamed(dialog, L"&Open");
    ASSERT_TRUE(open) << program.Describe();
    ClickOn(open);

    ASSERT_TRUE(WaitFor([&] { return !program.Window(L"TskOpenDlgForm"); })) << program.Describe();
    const std::wstring chosen = TextOf(fileField);
    std::error_code error;
    EXPECT_TRUE(fs::path(chosen).is_absolute()) << std::string(chosen.begin(), chosen.end());
    EXPECT_TRUE(fs::equivalent(chosen, other, error)) << std::string(chosen.begin(), chosen.end());
    EXPECT_EQ(L"other clip", TextOf(titleField));
    EXPECT_FALSE(program.Ended());
    fs::remove(other, error);
}

// The temporary pictures the photo dialog may leave in the temporary folder.
std::vector<fs::path> TemporaryJpegs()
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(TempFolder())) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.rfind(L"tmp", 0) == 0 && entry.path().extension() == L".jpg")
            found.push_back(entry.path());
    }
    return found;
}

TEST_F(ClipferryUpload, PhotoModeSendsAPngAsJpegAndAWrongReplyGivesTheBoxFirst)
{
    const fs::path png = TempFolder() / L"holiday picture.png";
    fs::copy_file(BuiltProgram().parent_path() / L"res" / L"images" / L"update.png", png,
                  fs::copy_options::overwrite_existing);
    const std::vector<fs::path> jpegsBefore = TemporaryJpegs();
    VideoServiceGet(L"/_mode?photo=wrongmagic");
    TInstallation installation(L"photo");
    TProgram program(installation, L"CF -m 1 -f \"" + png.wstring() + L"\" -k \"sea sun\" -s \"" +
                                       VideoServiceUrl(L"/photo") + L"\"");
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    const std::vector<HWND> edits = Children(main, L"TskSkinEdit");
    ASSERT_EQ(4u, edits.size());  // account, file, title, tags
    EXPECT_EQ(L"Guest", TextOf(edits[0]));
    EXPECT_TRUE(Children(main, L"TskSkinPasswordEdit").empty()) << "no password in photo mode";

    // The service answers with the wrong magic word: the box, and the form comes back.
    ClickOn(ButtonNamed(main, L"&Upload"));
    DismissErrorBox(program);
    EXPECT_EQ(1, Count(L"photo"));

    VideoServiceGet(L"/_mode?photo=normal");
    ClickOn(ButtonNamed(main, L"&Upload"));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_PhotoUploader")) != nullptr; }))
        << program.Describe();
    HWND done = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (done = ButtonNamed(dialog, L"&Done")) != nullptr; })) << program.Describe();
    EXPECT_EQ(2, Count(L"photo"));
    EXPECT_EQ("true", Fact(L"photo", L"files.uploaded.jpeg"));
    EXPECT_EQ(0u, Fact(L"photo", L"files.uploaded.filename").rfind("tmp", 0));
    EXPECT_EQ("Guest", Fact(L"photo", L"fields.USER"));
    EXPECT_EQ("holiday picture", Fact(L"photo", L"fields.NAME"));
    EXPECT_EQ("sea sun", Fact(L"photo", L"fields.TAGS"));
    EXPECT_EQ(jpegsBefore, TemporaryJpegs()) << "the converted picture is removed";
    const std::string id = Fact(L"photo", L"photo_id");

    ClickOn(done);
    ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
    EXPECT_EQ(0u, program.ExitCode());
    EXPECT_TRUE(WaitFor([&] { return StubBrowserLog().find("/photo/" + id) != std::string::npos; }))
        << StubBrowserLog();
    fs::remove(png);
}

