// Clipferry as a process: a command line it refuses ends it before its main window, with the reason
// in a message box and on its standard error; one it accepts opens the main window.
#include "testing/Mouse.h"
#include "testing/SecondChance.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

std::wstring ExePath()
{
    std::wstring path = L"Z:" CLIPFERRY_EXE;
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

struct TRun {
    DWORD ExitCode = STILL_ACTIVE;
    std::string ErrorOutput;
    bool WindowSeen = false;
    std::wstring BoxText;  // the text of the system message box it showed, empty when none
    bool BoxLeftOpen = false;  // its button was clicked and the box stayed
};

// The system message box of the process, if it shows one.
HWND MessageBoxOf(DWORD processId)
{
    struct TSearch {
        DWORD ProcessId;
        HWND Found = nullptr;
    } search{processId};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<TSearch*>(data);
            DWORD owner = 0;
            wchar_t name[64] = {};
            ::GetWindowThreadProcessId(window, &owner);
            ::GetClassNameW(window, name, 64);
            if (owner == s.ProcessId && ::IsWindowVisible(window) && std::wstring(name) == L"#32770")
                s.Found = window;
            return s.Found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The box's push button.
HWND ButtonOf(HWND box)
{
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (std::wstring(name) == L"Button")
            return child;
    }
    return nullptr;
}

// The box's text.
std::wstring BoxText(HWND box)
{
    std::wstring text;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (std::wstring(name) == L"Static")
            text += testing_support::AskedWindowText(child);
    }
    return text;
}

// A real click at the middle of the button.
void ClickOn(HWND button)
{
    RECT r;
    ::GetWindowRect(button, &r);
    testing_support::MouseAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// Runs the program with `arguments`; when it opens its main window, closes it again.
TRun RunClipferry(const std::wstring& arguments)
{
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = writeEnd;
    startup.hStdOutput = writeEnd;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + ExePath() + L"\" " + arguments;
    TRun run;
    const BOOL started = testing_support::StartProcessWithSecondChance("Clipferry.exe", [&] {
        return ::CreateProcessW(ExePath().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
    });
    ::CloseHandle(writeEnd);
    EXPECT_TRUE(started) << ::GetLastError();
    if (!started) {
        ::CloseHandle(readEnd);
        return run;
    }
    // The program either ends by itself or shows its window; a box it shows is read and closed by one
    // click once its button takes it. Only a program stuck for a minute fails (starting a process
    // under Wine on a loaded machine takes tens of seconds).
    const auto deadline = std::chrono::steady_clock::now() + 2 * testing_support::kStuckLimit;
    HWND clicked = nullptr;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
        if (HWND box = MessageBoxOf(process.dwProcessId); box && box != clicked) {
            HWND button = ButtonOf(box);
            // A box found as it is being shown may not take input yet: the click waits until it would land.
            if (button && testing_support::ClickWouldLandOn(box, button)) {
                run.BoxText = BoxText(box);
                ClickOn(button);
                clicked = box;
            }
        }
        DWORD processId = 0;
        HWND window = ::FindWindowW(L"TCFY_MainForm", nullptr);
        if (window && ::GetWindowThreadProcessId(window, &processId) && processId == process.dwProcessId) {
            run.WindowSeen = true;
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
    run.BoxLeftOpen = clicked && ::IsWindow(clicked) && ::IsWindowVisible(clicked);
    if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 99);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::GetExitCodeProcess(process.hProcess, &run.ExitCode);
    // Only what is there: a process the program started (Wine's desktop, for its first window) may
    // hold the pipe open, so reading to its end could wait for ever.
    char buffer[4096];
    DWORD available = 0;
    DWORD got = 0;
    while (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
           ::ReadFile(readEnd, buffer, std::min<DWORD>(available, sizeof(buffer)), &got, nullptr) && got > 0)
        run.ErrorOutput.append(buffer, got);
    ::CloseHandle(readEnd);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return run;
}

}  // namespace

// Started on its own (no arguments, as a double click starts it) or with a line it refuses: a message
// box says why, the console gets the same, and the program ends with code 2 without its main window.
TEST(ClipferryStart, RefusedCommandLinesShowTheReasonInABoxAndEndWithoutTheMainWindow)
{
    struct Case {
        const wchar_t* arguments;
        const char* reason;
    } cases[] = {
        {L"", "\"CF\""},
        {L"cf -f a.avi", "\"CF\""},
        {L"CF -f \"C:\\unclosed.avi", "quote"},
        {L"CF -m 2 -f a.avi", "\"-m\" 2"},
    };
    for (const auto& c : cases) {
        const TRun run = RunClipferry(c.arguments);
        EXPECT_EQ(2u, run.ExitCode) << testing::PrintToString(std::wstring(c.arguments))
                                    << (run.BoxLeftOpen ? ": the box stayed after the click on its button" : "");
        EXPECT_FALSE(run.WindowSeen);
        EXPECT_NE(std::string::npos, run.ErrorOutput.find("Clipferry: ")) << run.ErrorOutput;
        EXPECT_NE(std::string::npos, run.ErrorOutput.find(c.reason)) << run.ErrorOutput;
        const std::string boxText(run.BoxText.begin(), run.BoxText.end());
        EXPECT_NE(std::string::npos, boxText.find(c.reason)) << boxText;
    }
}

TEST(ClipferryStart, AnAcceptedCommandLineOpensTheMainWindow)
{
    const TRun run = RunClipferry(L"CF -f \"C:\\videos\\chat.avi\" -language \"C:\\langs\\x.lan\" -k Chatvault");
    EXPECT_TRUE(run.WindowSeen);
    EXPECT_EQ(0u, run.ExitCode);
    EXPECT_EQ("", run.ErrorOutput);
    EXPECT_EQ(L"", run.BoxText);
}
