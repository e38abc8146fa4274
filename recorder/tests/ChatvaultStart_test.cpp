// Chatvault.exe started as a user starts it, in the test's own installation: one copy a machine,
// the hand-over to a running copy, the quiet close, the restart and the tray-only start. The test
// process plays foreign "TfrmMainForm" windows where a case needs one.
#include "recorder/RecorderMessages.h"
#include "recorder/tests/ChatvaultProcess.h"
#include "recorder/tests/TestInstallation.h"
#include "testing/MessagePump.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// The test installation of these tests: the program, and no server to ask for updates.
struct TStartInstallation : TTestInstallation {
    TStartInstallation()
    {
        CopyProgram(L"Chatvault.exe");
        WriteConstants({{L"URL.update", L"http://127.0.0.1:9/update/"}});
    }
    int AppId() const { return std::stoi(Constants().at(L"App.ID")); }
};

int MainWindowsOf(DWORD processId)
{
    struct TCount {
        DWORD id;
        int count;
    } count{processId, 0};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* c = reinterpret_cast<TCount*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == c->id)
                ++c->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.count;
}

// A window of class "TfrmMainForm" made by the test: it answers the identity query with `answer`
// (or not at all: 0) and records what arrives.
class TForeignMainWindow {
public:
    explicit TForeignMainWindow(int answer) : m_answer(answer)
    {
        static const ATOM registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &TForeignMainWindow::WndProc;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"TfrmMainForm";
            return ::RegisterClassW(&windowClass);
        }();
        (void)registered;
        m_window = ::CreateWindowExW(0, L"TfrmMainForm", L"foreign", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr);
        Windows()[m_window] = this;
    }
    ~TForeignMainWindow()
    {
        Windows().erase(m_window);
        ::DestroyWindow(m_window);
    }
    TForeignMainWindow(const TForeignMainWindow&) = delete;
    TForeignMainWindow& operator=(const TForeignMainWindow&) = delete;

    int Queries = 0;
    int CloseRequests = 0;
    int CopyDataCount = 0;
    ULONG_PTR CopyDataTag = 99;
    std::string CopiedBytes;

private:
    static std::map<HWND, TForeignMainWindow*>& Windows()
    {
        static std::map<HWND, TForeignMainWindow*> windows;
        return windows;
    }
    static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam)
    {
        auto found = Windows().find(window);
        TForeignMainWindow* self = found == Windows().end() ? nullptr : found->second;
        if (self && msg == WM_QUERY_INSTANCE_ID) {
            ++self->Queries;
            return self->m_answer;
        }
        if (self && msg == WM_CLOSE_INSTANCE)
            ++self->CloseRequests;
        if (self && msg == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
            ++self->CopyDataCount;
            self->CopyDataTag = data->dwData;
            self->CopiedBytes.assign(static_cast<const char*>(data->lpData), data->cbData);
            return 0;
        }
        return ::DefWindowProcW(window, msg, wparam, lparam);
    }

    int m_answer;
    HWND m_window = nullptr;
};

TEST(ChatvaultStart, SecondCopyBringsTheFirstToTheFrontAndLeavesNothing)
{
    TStartInstallation installation;
    TChatvaultProcess first(installation, L"");
    HWND window = first.MainWindow(true);
    ASSERT_NE(nullptr, window);
    ::ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return ::IsIconic(window) != FALSE; }));

    TChatvaultProcess second(installation, L"");
    ASSERT_TRUE(second.Ended());
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_EQ(0, MainWindowsOf(second.Id()));
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !::IsIconic(window) && ::IsWindowVisible(window); }))
        << "restored from minimised";
    EXPECT_EQ(window, ::GetForegroundWindow());

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(first.Ended());
}

TEST(ChatvaultStart, QuietCloseSwitchesCloseTheRunningCopyWithoutAsking)
{
    for (const wchar_t* closeSwitch : {L"/S", L"-s"}) {
        TStartInstallation installation;
        TChatvaultProcess running(installation, L"");
        ASSERT_NE(nullptr, running.MainWindow(true)) << closeSwitch;
        TChatvaultProcess closer(installation, closeSwitch);
        ASSERT_TRUE(closer.Ended()) << closeSwitch;
        EXPECT_EQ(0, MainWindowsOf(closer.Id()));
        EXPECT_TRUE(running.Ended(15s)) << closeSwitch << ": the quit question would have held it";
    }
}

TEST(ChatvaultStart, RestartWaitsForTheOldCopyAndTakesOver)
{
    TStartInstallation installation;
    TChatvaultProcess old(installation, L"");
    ASSERT_NE(nullptr, old.MainWindow(true));
    TChatvaultProcess restarted(installation, L"-r");
    EXPECT_TRUE(old.Ended());
    ASSERT_NE(nullptr, restarted.MainWindow(true)) << "the new copy runs";

    TChatvaultProcess another(installation, L"");
    EXPECT_TRUE(another.Ended()) << "the restarted copy holds the instance mark";
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(restarted.Ended());
}

// The copy that asks for the restart closes its window at once and may still be ending (holding the
// instance mark) when the new copy looks: the new copy waits for the mark instead of giving up.
TEST(ChatvaultStart, RestartWaitsForTheMarkOfACopyStillEnding)
{
    TStartInstallation installation;
    HANDLE mark = ::CreateMutexW(nullptr, FALSE, (L"Global\\" + installation.Constants().at(L"App.GUID")).c_str());
    // The new copy asks the main windows for the one to close first (a foreign one answers nothing), and
    // looks at the mark after.
    TForeignMainWindow foreign(0);
    TChatvaultProcess restarted(installation, L"-r");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return foreign.Queries > 0; }))
        << "the restarted copy looks for the copy to close";
    testing_support::PumpFor(2000ms);  // the ending copy holds its mark this long: the new copy looks meanwhile
    ::CloseHandle(mark);
    EXPECT_NE(nullptr, restarted.MainWindow(true)) << "the restarted copy runs";
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(restarted.Ended());
}

// A copy that holds the instance mark but does not answer yet (still starting, or too busy on a loaded
// machine) is asked again: the quiet close does not end with that copy still running.
TEST(ChatvaultStart, QuietCloseAsksAgainWhileACopyHoldsTheMarkAndNoneAnswers)
{
    TStartInstallation installation;
    HANDLE mark = ::CreateMutexW(nullptr, FALSE, (L"Global\\" + installation.Constants().at(L"App.GUID")).c_str());
    TForeignMainWindow silent(0);
    TChatvaultProcess closer(installation, L"-s");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return silent.Queries >= 2; }))
        << "the closer looks again while the mark is held";
    TForeignMainWindow late(installation.AppId());
    EXPECT_TRUE(testing_support::PumpUntil([&] { return late.CloseRequests > 0; }))
        << "the copy that answers at last is asked to close";
    ::CloseHandle(mark);
    EXPECT_TRUE(closer.Ended());
    EXPECT_EQ(0, silent.CloseRequests);
}

TEST(ChatvaultStart, ScopeSwitchStartsTheNewCopyWhichTakesOver)
{
    TStartInstallation installation;
    TChatvaultProcess old(installation, L"");
    HWND oldWindow = old.MainWindow(true);
    ASSERT_NE(nullptr, oldWindow);
    HWND engine = nullptr;
    while ((engine = ::FindWindowExW(nullptr, engine, L"TfrmEngineWnd", nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(engine, &owner);
        if (owner == old.Id())
            break;
    }
    ASSERT_NE(nullptr, engine);
    ::PostMessageW(engine, WM_SWITCH_SCOPE, 0, 0);  // as the options dialog does: the current user
    EXPECT_TRUE(old.Ended()) << "closed quietly once the new copy had started";
    HWND newWindow = nullptr;
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] {
            newWindow = ::FindWindowExW(nullptr, nullptr, L"TfrmMainForm", nullptr);
            return newWindow && newWindow != oldWindow && ::IsWindowVisible(newWindow);
        },
        30s));
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !::IsWindow(newWindow); }, 20s));
}

TEST(ChatvaultStart, AutorunStartsInTheTrayAndASecondCopyShowsIt)
{
    TStartInstallation installation;
    // As the Run entry starts it at logon ("\\AutoRun" of older entries is read alike).
    TChatvaultProcess tray(installation, L"-autorun");
    HWND window = tray.MainWindow(false);
    ASSERT_NE(nullptr, window);
    // The window answers once the program's message loop runs, past the place where a start shows it.
    ASSERT_TRUE(user_input::WaitUntilAnswering(window));
    EXPECT_FALSE(::IsWindowVisible(window));

    TChatvaultProcess second(installation, L"");
    ASSERT_TRUE(second.Ended());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return ::IsWindowVisible(window) != FALSE; }));
    // The first show's set-up ran for a window shown from outside.
    EXPECT_TRUE(testing_support::PumpUntil([&] {
        return ReadWholeFile(installation.ProcessSettingsFolder() + L"Setting.dat").find("FirstTimeRun=0") !=
               std::string::npos;
    }));
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(tray.Ended());
}

TEST(ChatvaultStart, ForeignWindowsOfTheClassAreLeftAlone)
{
    TStartInstallation installation;
    TForeignMainWindow otherBuild(installation.AppId() + 1);
    TForeignMainWindow silent(0);
    {
        TChatvaultProcess closer(installation, L"-s");
        ASSERT_TRUE(closer.Ended());
    }
    TChatvaultProcess program(installation, L"");
    EXPECT_NE(nullptr, program.MainWindow(true)) << "no copy of this build runs, so this one starts";
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
    EXPECT_EQ(0, otherBuild.CloseRequests);
    EXPECT_EQ(0, silent.CloseRequests);
}

TEST(ChatvaultStart, SecondCopyHandsItsFilePathOverByteForByte)
{
    TStartInstallation installation;
    // The test plays the running copy: it holds the instance mark and answers the identity.
    HANDLE mark = ::CreateMutexW(nullptr, FALSE, (L"Global\\" + installation.Constants().at(L"App.GUID")).c_str());
    TForeignMainWindow running(installation.AppId());
    TChatvaultProcess second(installation, L"C:\\a\\bcd.mpg");
    EXPECT_TRUE(second.Ended());
    ::CloseHandle(mark);
    ASSERT_EQ(1, running.CopyDataCount);
    EXPECT_EQ(0u, running.CopyDataTag);
    EXPECT_EQ(std::string("C:\\a\\bcd.mpg"), running.CopiedBytes);
    EXPECT_EQ(12u, running.CopiedBytes.size());
    EXPECT_EQ(0, running.CloseRequests);
}

TEST(ChatvaultStart, HungWindowOfTheClassDoesNotHangTheStart)
{
    TStartInstallation installation;
    HANDLE madeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE releaseEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread hung([&] {
        TForeignMainWindow window(installation.AppId());
        ::SetEvent(madeEvent);
        ::WaitForSingleObject(releaseEvent, 180000);  // answers nothing meanwhile
    });
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(madeEvent, testing_support::kStuckLimitMs));
    // The closer ends while the window still answers nothing: a start that waited for it would end only
    // once the window is let go, minutes later. The two stuck limits given to it are for a new process
    // on a busy machine (tens of seconds under Wine).
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended(2 * testing_support::kStuckLimit)) << "the closer waited for the hung window";
    ::SetEvent(releaseEvent);
    hung.join();
    ::CloseHandle(madeEvent);
    ::CloseHandle(releaseEvent);
}

}  // namespace
