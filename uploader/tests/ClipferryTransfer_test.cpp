// Clipferry's transfer as the user meets it: the real program against a loopback video service that
// reads slowly, driven by real clicks and keys. Cancel ends the connection at once and leaves no video,
// a file over 4 GiB is refused before anything is sent, and close requests during the upload never lose
// a finished upload.
#include "uploader/tests/ClipferryUploadTest.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace clipferry_test;
namespace fs = std::filesystem;
using ClipferryTransfer = ClipferryUploadTest;

// A file of `size` bytes, all but its first and last bytes a hole where the file system has them.
void MakeFileOfSize(const fs::path& path, std::uint64_t size)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, "v", 1, &written, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size) - 1;
    ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    ::WriteFile(file, "v", 1, &written, nullptr);
    ::CloseHandle(file);
    ASSERT_EQ(size, fs::file_size(path));
}

}  // namespace

// Cancel while a slow service has read a third of the recording: the connection ends within a second
// of the click, the service makes no video of the part it has, and the form comes back without a box.
// A recording that fits the system's buffers whole (the short one) is cut as the long one is.
TEST_F(ClipferryTransfer, CancelAtAThirdOfASlowUploadEndsTheConnectionAtOnceAndMakesNoVideo)
{
    struct Case {
        const char* name;
        std::size_t size;
        const wchar_t* rate;  // bytes a second the service reads
    } cases[] = {
        {"short", 900 * 1000, L"100000"},
        {"long", 24 * 1024 * 1024, L"3000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoServiceGet(L"/_reset");
        VideoServiceGet(std::wstring(L"/_mode?upload=slow&upload.rate=") + c.rate);
        WriteRecording(c.size);
        TInstallation installation(L"cancel-slow");
        TProgram program(installation, JobWithAccountArguments());
        const HWND dialog = StartUpload(program);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(ServiceHasRead(0.3)) << program.Describe();
        const HWND cancel = ButtonNamed(dialog, L"&Cancel");
        ASSERT_TRUE(cancel);
        RECT r;
        ::GetWindowRect(cancel, &r);
        ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const double clicked = Number(VideoServiceGet(L"/_clock"));
        ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});

        ASSERT_TRUE(WaitFor([] { return Fact(L"upload", L"ended") == "closed"; }, std::chrono::seconds(30)))
            << "ended: " << Fact(L"upload", L"ended") << "\n" << program.Describe();
        const double closed = Number(Fact(L"upload", L"closed_at"));
        // The click's own input takes a tenth of a second after the clock was read.
        EXPECT_LT(closed - clicked, 1.1) << "the connection stayed open after Cancel";
        EXPECT_LT(Number(Fact(L"upload", L"received")), static_cast<double>(c.size));
        ASSERT_TRUE(WaitFor([&] { return program.Window(L"TCFY_MainForm") != nullptr; })) << program.Describe();
        EXPECT_EQ(nullptr, program.Window(L"TCFY_YAPIUploader"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(nullptr, program.Window(L"")) << "no box after a Cancel that cut the body";
        EXPECT_EQ("null", Fact(L"upload", L"video_id"));
        EXPECT_EQ(1, Count(L"upload"));
    }
}

TEST_F(ClipferryTransfer, AFileOver4GiBIsRefusedWithItsReasonBeforeAnythingIsSent)
{
    MakeFileOfSize(m_video, std::uint64_t{5} << 30);
    TInstallation installation(L"huge");
    TProgram program(installation, JobWithAccountArguments());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the form settles before the click
    ClickOn(ButtonNamed(main, L"&Upload"));
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = program.Window(L"")) != nullptr; })) << program.Describe();
    EXPECT_EQ(0, Count(L"signin"));
    EXPECT_EQ(0, Count(L"upload"));
    DismissErrorBox(program);
}

// A close request while the upload runs: Alt+F4 on the dialog is refused and the upload ends at Done;
// "Kit CloseApp" ends the transfer at once and the program with it.
TEST_F(ClipferryTransfer, AltF4DuringTheUploadKeepsTheFinishedUpload)
{
    VideoServiceGet(L"/_mode?upload=slow&upload.rate=1000000");
    WriteRecording(3 * 1000 * 1000);
    TInstallation installation(L"altf4");
    TProgram program(installation, JobWithAccountArguments());
    const HWND dialog = StartUpload(program);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(ServiceHasRead(0.2)) << program.Describe();
    INPUT keys[4] = {};
    for (INPUT& key : keys)
        key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = VK_F4;
    keys[2].ki.wVk = VK_F4;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(4, keys, sizeof(INPUT));

    HWND done = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (done = ButtonNamed(dialog, L"&Done")) != nullptr; }, std::chrono::seconds(60)))
        << program.Describe();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(dialog, program.Window(L"TCFY_YAPIUploader")) << program.Describe();
    EXPECT_EQ("whole", Fact(L"upload", L"ended"));
    EXPECT_NE("null", Fact(L"upload", L"video_id"));
    ClickOn(done);
    ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
    EXPECT_EQ(0u, program.ExitCode());
}

TEST_F(ClipferryTransfer, ACloseRequestDuringTheUploadEndsTheTransferAndTheProgram)
{
    VideoServiceGet(L"/_mode?upload=slow&upload.rate=500000");
    WriteRecording(6 * 1000 * 1000);
    TInstallation installation(L"closeapp");
    TProgram program(installation, JobWithAccountArguments());
    const HWND main = MainForm(program);
    const HWND dialog = StartUpload(program);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(ServiceHasRead(0.1)) << program.Describe();
    const double asked = Number(VideoServiceGet(L"/_clock"));
    ::PostMessageW(main, ::RegisterWindowMessageW(L"Kit CloseApp"), 0, 0);
    ASSERT_TRUE(WaitFor([] { return Fact(L"upload", L"ended") == "closed"; })) << program.Describe();
    EXPECT_LT(Number(Fact(L"upload", L"closed_at")) - asked, 1.0);
    ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
    EXPECT_EQ("null", Fact(L"upload", L"video_id"));
}
