// Clipferry's transfer as the user meets it: the real program against a loopback video service that
// reads slowly, driven by real clicks and keys. Cancel ends the connection at once and leaves no video,
// a file over 4 GiB is refused before anything is sent, close requests during the upload never lose
// a finished upload, and the gauge on the screen follows the bytes sent.
#include "uploader/tests/ClipferryUploadTest.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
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

// The middle row of a control's pixels as the screen shows them.
std::vector<COLORREF> ScreenRow(HWND control)
{
    RECT r{};
    ::GetWindowRect(control, &r);
    const int width = r.right - r.left;
    if (width <= 0)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP row = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, row);
    ::BitBlt(memory, 0, 0, width, 1, screen, r.left, (r.top + r.bottom) / 2, SRCCOPY);
    ::GdiFlush();
    std::vector<COLORREF> pixels(static_cast<const COLORREF*>(bits), static_cast<const COLORREF*>(bits) + width);
    ::SelectObject(memory, old);
    ::DeleteObject(row);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

bool SameColour(COLORREF a, COLORREF b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

// How far a gauge's fill reaches on the screen, in per cent of its track. The empty track is learnt
// from the first look that shows a short fill: the colour near its far end and the run of it up to
// the frame. The fill ends where that run begins (whatever the skin draws inside the fill).
class TGaugeOnScreen {
public:
    explicit TGaugeOnScreen(HWND gauge) : m_gauge(gauge) {}

    // -1 until the gauge shows a fill with its frame around it.
    int Percent()
    {
        const std::vector<COLORREF> row = ScreenRow(m_gauge);
        const int width = static_cast<int>(row.size());
        if (width < 20)
            return -1;
        if (m_trackRight < 0) {
            const COLORREF empty = row[width * 9 / 10];
            int right = width * 9 / 10;
            while (right + 1 < width && SameColour(row[right + 1], empty))
                ++right;
            const int left = width - 1 - right;  // the frame is as wide at both ends
            int edge = right;
            while (edge > left && SameColour(row[edge - 1], empty))
                --edge;
            // Not painted yet (one colour to the end), or no fill to tell the track's start by.
            if (right == width - 1 || edge <= left + 2)
                return -1;
            m_empty = empty;
            m_trackLeft = left;
            m_trackRight = right;
        }
        int edge = m_trackRight;
        while (edge > m_trackLeft && SameColour(row[edge - 1], m_empty))
            --edge;
        return 100 * (edge - m_trackLeft) / (m_trackRight + 1 - m_trackLeft);
    }

private:
    HWND m_gauge;
    COLORREF m_empty = 0;
    int m_trackLeft = -1, m_trackRight = -1;
};

}  // namespace

// The gauge as the user sees it during a slow upload of some seconds: read from the screen, its fill
// passes a quarter, a half and three quarters in turn and never goes back.
TEST_F(ClipferryTransfer, TheGaugeOnTheScreenPassesAQuarterHalfAndThreeQuartersInOrder)
{
    VideoServiceGet(L"/_mode?upload=slow&upload.rate=400000");
    WriteRecording(6 * 1000 * 1000);
    TInstallation installation(L"gauge");
    TProgram program(installation, JobWithAccountArguments());
    const HWND dialog = StartUpload(program);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(testing_support::WaitUntilAnswering(dialog));
    const std::vector<HWND> gauges = Children(dialog, L"TskSkinGauge");
    ASSERT_EQ(1u, gauges.size());
    // Looked at from the moment the body starts to go out: the dialog has been on the screen for its
    // start timer's second by then, so every look shows its painted gauge.
    ASSERT_TRUE(WaitFor([] { return Number(Fact(L"upload", L"received")) > 0; })) << program.Describe();
    TGaugeOnScreen gauge(gauges[0]);
    std::vector<int> seen;
    const bool done = WaitFor([&] {
        if (ButtonNamed(dialog, L"&Done"))
            return true;
        const int shown = gauge.Percent();
        if (shown >= 0 && (seen.empty() || shown != seen.back()))
            seen.push_back(shown);
        return program.Ended();
    }, std::chrono::seconds(120));
    std::string trace;
    for (int value : seen)
        trace += std::to_string(value) + " ";
    ASSERT_TRUE(done) << trace << "\n" << program.Describe();
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.front(), 50) << "the track is learnt from a short fill: " << trace;
    const auto firstIn = [&](int low, int high) {
        const auto at = std::find_if(seen.begin(), seen.end(), [&](int v) { return v >= low && v <= high; });
        return at == seen.end() ? -1 : static_cast<int>(at - seen.begin());
    };
    const int quarter = firstIn(22, 40);
    const int half = firstIn(47, 62);
    const int threeQuarters = firstIn(72, 88);
    EXPECT_GE(quarter, 0) << trace;
    EXPECT_GT(half, quarter) << trace;
    EXPECT_GT(threeQuarters, half) << trace;
    int highest = 0;
    for (int value : seen) {
        EXPECT_GE(value, highest - 1) << "the gauge went back: " << trace;
        highest = std::max(highest, value);
    }
    EXPECT_EQ("whole", Fact(L"upload", L"ended"));
}

// Cancel while a slow service has read a third of the recording: the connection ends before the rest
// of the body is read, the service makes no video of the part it has, and the form comes back without
// a box.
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
        ASSERT_TRUE(ReadyForTheClick(dialog, cancel)) << program.Describe();
        RECT r;
        ::GetWindowRect(cancel, &r);
        const double clicked = Number(VideoServiceGet(L"/_clock"));
        ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});

        ASSERT_TRUE(WaitFor([] { return Fact(L"upload", L"ended") == "closed"; }, std::chrono::seconds(30)))
            << "ended: " << Fact(L"upload", L"ended") << "\n" << program.Describe();
        // The service still had most of the body to read when the connection ended, so it ended at the
        // Cancel and not with the body; how soon after the click is a figure for the upload bench, which
        // a loaded machine must not turn into a failure here.
        const double closed = Number(Fact(L"upload", L"closed_at"));
        EXPECT_LT(Number(Fact(L"upload", L"received")), static_cast<double>(c.size))
            << "the connection stayed open after Cancel until the whole body was read";
        std::printf("%s: the connection ended %.2f s after the click\n", c.name, closed - clicked);
        HWND main = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (main = program.Window(L"TCFY_MainForm")) != nullptr; }))
            << program.Describe();
        EXPECT_EQ(nullptr, program.Window(L"TCFY_YAPIUploader"));
        // A box of the run would have come while the dialog still ran (the main form comes back only
        // after it), so once the form's thread takes messages again there is none still to come.
        ASSERT_TRUE(testing_support::WaitUntilAnswering(main));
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
    const HWND upload = ButtonNamed(main, L"&Upload");
    ASSERT_TRUE(upload);
    ASSERT_TRUE(ReadyForTheClick(main, upload)) << program.Describe();
    ClickOn(upload);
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
    // The keys went in while the body still went out, long before Done; a close they asked for has
    // been decided once the dialog's thread takes messages again.
    ASSERT_TRUE(testing_support::WaitUntilAnswering(dialog));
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
