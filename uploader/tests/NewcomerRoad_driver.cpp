// The user's hands on the README's first road, for newcomer_road_test.py: Chatvault was started by the
// run command with its loopback video service; this program records 5 s of a region through the main
// window and the record-setup dialog, answers the upload question with Yes, signs in on Clipferry with
// the README's account, uploads and presses Done. It prints the recording's path as
// "recording: <path>" for the script, which checks the rest from the Linux side.
#include "recorder/tests/ChatvaultProcess.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "uploader/tests/HandOffSteps.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using handoff_steps::TopWindow;
using testing_support::PumpFor;
using testing_support::PumpUntil;

constexpr RECT kScene = {40, 60, 360, 300};

}  // namespace

TEST(NewcomerRoad, RecordUploadAndWatchAsTheReadmeSays)
{
    // The run command's Chatvault, in English as it starts the first time.
    const HWND main = FindMainWindow([](DWORD) { return true; }, true, 120s);
    ASSERT_NE(nullptr, main) << "the run command shows Chatvault's main window";
    testing_support::TFakeMessenger scene(L"CvNewcomerScene", kScene, RGB(0, 96, 0), RGB(200, 40, 40),
                                          {40, 60, 140, 160});
    // The scene on the screen before it is recorded: its green where the block is not.
    const auto sceneShows = [] {
        testing_support::ShowPaintedOnDisplay();
        const HDC screen = ::GetDC(nullptr);
        const COLORREF pixel = ::GetPixel(screen, kScene.right - 20, kScene.bottom - 20);
        ::ReleaseDC(nullptr, screen);
        return pixel == RGB(0, 96, 0);
    };
    ASSERT_TRUE(PumpUntil(sceneShows)) << "the scene shows";

    handoff_steps::RecordRegion(main, L"Selected Region", kScene);
    if (HasFatalFailure())
        return;
    PumpFor(5s);  // the five seconds the README records
    handoff_steps::PressToolButton(main, chatvault_layout::tbStop);
    const HWND question = TopWindow(L"TskMessageForm", 60s);
    ASSERT_NE(nullptr, question) << "Stop asks whether to upload";
    const HWND yes = user_input::ChildWithText(question, L"Yes");
    ASSERT_NE(nullptr, yes);
    user_input::Click(yes);

    const HWND form = TopWindow(L"TCFY_MainForm", 60s);
    ASSERT_NE(nullptr, form) << "Yes starts Clipferry";
    DWORD clipferryId = 0;
    ::GetWindowThreadProcessId(form, &clipferryId);
    const HANDLE clipferry = ::OpenProcess(SYNCHRONIZE, FALSE, clipferryId);
    ASSERT_NE(nullptr, clipferry);
    const std::vector<HWND> edits = handoff_steps::ChildrenDownwards(form, L"TskSkinEdit");
    ASSERT_EQ(4u, edits.size()) << "account, file, title, tags";
    std::wprintf(L"recording: %ls\n", handoff_steps::TextOf(edits[1]).c_str());
    std::fflush(stdout);

    handoff_steps::SignInAndUpload(form, L"tester@example.com", L"secret", L"Upload");
    if (HasFatalFailure())
        return;
    const HWND dialog = TopWindow(L"TCFY_YAPIUploader", 60s);
    ASSERT_NE(nullptr, dialog) << "the upload dialog";
    HWND done = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (done = user_input::ChildWithText(dialog, L"Done")) != nullptr; }, 120s))
        << "the upload ends with Done";
    user_input::Click(done);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(clipferry, 60000)) << "Done ends Clipferry";
    ::CloseHandle(clipferry);
}
