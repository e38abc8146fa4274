// A recording's way from Chatvault to the video service, as the user walks it: Chatvault and Clipferry
// installed together in a test folder whose Clipferry defaults point at the loopback video service. The
// test records a region, answers the upload question with Yes, signs in on the Clipferry window that
// opens and clicks Upload and Done; the service says what arrived, the stub browser what was opened.
#include "recorder/tests/ChatvaultProcess.h"
#include "recorder/tests/EngineTesting.h"
#include "recorder/tests/RecordingInstallation.h"
#include "testing/FakeMessenger.h"
#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "testing/video/VideoService.h"
#include "uploader/tests/HandOffSteps.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;
using handoff_steps::ChildrenDownwards;
using handoff_steps::PressToolButton;
using handoff_steps::TextOf;
using handoff_steps::TopWindow;
namespace fs = std::filesystem;

constexpr RECT kScene = {40, 60, 360, 300};

// Both programs side by side; Chatvault speaks German and records MPEG-4 at 10 pictures a second,
// Clipferry's defaults file names the loopback service and a settings folder of the test's own.
struct THandOffInstallation : TRecordingInstallation {
    THandOffInstallation() : TRecordingInstallation(3, 2)
    {
        CopyProgram(L"Clipferry.exe");
        std::ofstream(fs::path(ProcessSettingsFolder() + L"Setting.dat"), std::ios::binary | std::ios::app)
            << "Language=German\r\n";
        fs::copy(fs::path(BuildProgramFolder() + L"lang"), fs::path(Folder() + L"lang"), fs::copy_options::recursive);
        const auto ascii = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
        WriteFile(L"cfy.dat", "[setting]\r\nApp.ConfigPath=ClipferryHandOff-" + std::to_string(::GetCurrentProcessId()) +
                                  "\r\nVideo.SignInUrl=" + ascii(VideoServiceUrl(L"/youtube/accounts/ClientLogin")) +
                                  "\r\nVideo.UploadUrl=" + ascii(VideoServiceUrl(L"/feeds/api/users/default/uploads")) +
                                  "\r\nVideo.WatchUrl=" + ascii(VideoServiceUrl(L"/watch")) + "\r\n");
    }
};

std::string Fact(const std::wstring& route, const std::wstring& key)
{
    return VideoServiceGet(L"/_fact?route=" + route + L"&key=" + key);
}

}  // namespace

TEST(ChatvaultHandOff, ARecordingAnsweredYesIsUploadedThroughClipferryInChatvaultsLanguage)
{
    ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
    VideoServiceGet(L"/_reset");
    THandOffInstallation installation;
    testing_support::TFakeMessenger scene(L"CvTestScene", kScene, RGB(0, 96, 0), RGB(200, 40, 40),
                                          {40, 60, 140, 160});
    TChatvaultProcess chatvault(installation, L"");
    HWND main = chatvault.MainWindow(true);
    ASSERT_NE(nullptr, main);
    ASSERT_TRUE(user_input::WaitUntilAnswering(main)) << "the main window takes input";

    handoff_steps::RecordRegion(main, L"Gew\u00e4hlter Bereich", kScene);
    if (HasFatalFailure())
        return;
    // The recording runs once it writes its file (a busy machine takes a while to build the graph);
    // a short clip is enough.
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<fs::path> files = installation.Recordings();
        std::error_code error;
        return files.size() == 1 && fs::file_size(files[0], error) > 0 && !error;
    })) << "the recording writes its file";
    PumpFor(1500ms);  // recorded for that long
    PressToolButton(main, chatvault_layout::tbStop);
    HWND question = chatvault.WaitForWindow(L"TskMessageForm");
    ASSERT_NE(nullptr, question) << "the upload question";
    // The box speaks Chatvault's language too.
    HWND yes = user_input::WaitForChildWithText(question, L"Ja");
    ASSERT_NE(nullptr, yes) << "Yes in German";
    user_input::Click(yes);

    // Clipferry opens with the recording, its name as the title, Chatvault's name as the keyword and
    // Chatvault's language.
    const HWND form = TopWindow(L"TCFY_MainForm");
    ASSERT_NE(nullptr, form) << "Yes starts Clipferry";
    DWORD clipferryId = 0;
    ::GetWindowThreadProcessId(form, &clipferryId);
    const HANDLE clipferry = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, clipferryId);
    ASSERT_NE(nullptr, clipferry);
    const std::vector<fs::path> recordings = installation.Recordings();
    ASSERT_EQ(1u, recordings.size());
    const fs::path recording = recordings[0];
    ASSERT_TRUE(user_input::WaitUntilAnswering(form)) << "the form takes input";
    const std::vector<HWND> edits = ChildrenDownwards(form, L"TskSkinEdit");
    ASSERT_EQ(4u, edits.size()) << "account, file, title, tags";
    EXPECT_TRUE(fs::equivalent(fs::path(TextOf(edits[1])), recording));
    EXPECT_EQ(recording.stem().wstring(), TextOf(edits[2]));
    EXPECT_EQ(L"Chatvault", TextOf(edits[3]));

    handoff_steps::SignInAndUpload(form, L"tester@example.com", L"secret", L"Hochladen");
    if (HasFatalFailure())
        return;

    const HWND dialog = TopWindow(L"TCFY_YAPIUploader");
    ASSERT_NE(nullptr, dialog) << "the upload dialog";
    HWND done = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (done = user_input::ChildWithText(dialog, L"Fertig")) != nullptr; }, 30s))
        << "the upload ends with Done";
    EXPECT_EQ(testing_support::Sha256Hex(ReadWholeFile(recording.wstring())), Fact(L"upload", L"file.sha256"))
        << "the recording arrives byte for byte";
    EXPECT_EQ(recording.stem().string(), Fact(L"upload", L"entry.title"));
    EXPECT_EQ("Chatvault", Fact(L"upload", L"entry.keywords"));
    EXPECT_EQ("People", Fact(L"upload", L"entry.category"));
    const std::string id = Fact(L"upload", L"video_id");
    ASSERT_FALSE(id.empty());

    user_input::Click(done);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(clipferry, testing_support::kStuckLimitMs))
        << "Done ends Clipferry";
    EXPECT_TRUE(PumpUntil(
        [&] {
            for (const String& line : StubBrowserLines())
                if (line.find(L"/watch?v=" + String(id.begin(), id.end())) != String::npos)
                    return true;
            return false;
        }))
        << "Done opens the watch page";
    ::TerminateProcess(clipferry, 99);  // only when the checks above failed
    ::CloseHandle(clipferry);

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(chatvault.Ended());
}
