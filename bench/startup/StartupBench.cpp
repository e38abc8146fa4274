// Start-up of a program until its main window has painted whole: the program is started, and the time
// is taken at the first moment when a top-level window of its class is on screen (visible, and not a
// layered window still at alpha 0), it and every visible window inside it have nothing left to paint,
// and the program's thread is back in its message loop. The driver sees the program at each of its
// message-loop turns: once the window is visible it keeps a WM_NULL sent to it, which the program
// answers when it next takes a message, after the handler it is in (a paint, say) has returned.
// Work that a program begins after its first paint (Chatvault's tips browser) is thus never counted,
// however short the pause before it. Then its private memory is read and it is closed.
// The programs start in turns, round by round, each round beginning with the next program; each time
// is printed as the median with its spread, and the ratios of the medians with the spread of the
// per-round ratios.
//   startup_bench.exe ROUNDS [BEFORE]   (bare_window.exe and Chatvault.exe in the current folder;
//                                        BEFORE: another Chatvault.exe, measured in the same rounds)
#include "common/BenchStats.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TProgram {
    const char* Name;
    std::wstring File;
    const wchar_t* WindowClass;
    UINT CloseMessage;  // sent to the window to end the program without a question
    std::vector<double> Milliseconds;
    std::vector<double> PrivateMegabytes;
};

struct TRun {
    double Milliseconds = -1;
    double PrivateMegabytes = 0;
};

using TClock = std::chrono::steady_clock;

HWND VisibleWindowOf(DWORD processId, const wchar_t* windowClass)
{
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, windowClass, nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId && ::IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// A form that shows layered at alpha 0 (so that its frame is complete before it is seen) is not on
// screen until it drops the style or raises the alpha.
bool OnScreen(HWND window)
{
    if (!::IsWindowVisible(window) || ::IsIconic(window))
        return false;
    if (!(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED))
        return true;
    BYTE alpha = 255;
    DWORD flags = 0;
    return !(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha == 0);
}

BOOL CALLBACK FindChildToPaint(HWND child, LPARAM found)
{
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool NothingLeftToPaint(HWND window)
{
    if (::GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool found = false;
    ::EnumChildWindows(window, FindChildToPaint, reinterpret_cast<LPARAM>(&found));
    return !found;
}

// Waits, from the window's show, for the loop turn at which it is on screen and painted whole; returns
// that moment, or nothing when the program stops answering.
bool WaitForWholePaint(HWND window, TClock::time_point deadline, TClock::time_point& painted)
{
    while (TClock::now() < deadline) {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer))
            return false;
        const auto turn = TClock::now();
        if (OnScreen(window) && NothingLeftToPaint(window)) {
            painted = turn;
            return true;
        }
        ::Sleep(0);
    }
    return false;
}

TRun StartOnce(const TProgram& program)
{
    TRun run;
    std::wstring commandLine = L"\"" + program.File + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = TClock::now();
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return run;
    const auto deadline = start + std::chrono::seconds(60);
    HWND window = nullptr;
    while (!(window = VisibleWindowOf(process.dwProcessId, program.WindowClass)) && TClock::now() < deadline &&
           ::WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
    }
    TClock::time_point painted;
    if (window && WaitForWholePaint(window, deadline, painted)) {
        run.Milliseconds = std::chrono::duration<double, std::milli>(painted - start).count();
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof(memory);
        if (::GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                   sizeof(memory)))
            // Wine leaves PrivateUsage at 0; the commit charge is the same count of private bytes.
            run.PrivateMegabytes = (memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / (1024.0 * 1024.0);
    }
    if (window) {
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(window, program.CloseMessage, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
    if (::WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return run;
}

std::wstring Widened(const char* text)
{
    std::wstring wide;
    for (; *text; ++text)
        wide += static_cast<unsigned char>(*text);
    return wide;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const UINT chatvaultQuietClose = WM_USER + 1003;
    std::vector<TProgram> programs{{"bare-window", L"bare_window.exe", L"BareWindow", WM_CLOSE, {}, {}},
                                   {"chatvault", L"Chatvault.exe", L"TfrmMainForm", chatvaultQuietClose, {}, {}}};
    if (argc > 2)
        programs.push_back({"chatvault-before", Widened(argv[2]), L"TfrmMainForm", chatvaultQuietClose, {}, {}});
    for (const TProgram& program : programs)
        StartOnce(program);  // warm the file cache and Wine's server for each
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < programs.size(); ++i) {
            TProgram& program = programs[(round + i) % programs.size()];
            const TRun run = StartOnce(program);
            if (run.Milliseconds < 0) {
                std::printf("a start of %s failed\n", program.Name);
                return 1;
            }
            program.Milliseconds.push_back(run.Milliseconds);
            program.PrivateMegabytes.push_back(run.PrivateMegabytes);
        }
    bench::PrintMachineLoad();
    for (const TProgram& program : programs)
        bench::PrintSummary((std::string(program.Name) + "-ms").c_str(), bench::Summarize(program.Milliseconds));
    for (size_t i = 1; i < programs.size(); ++i)
        bench::PrintRatio((std::string(programs[i].Name) + "/bare").c_str(), programs[i].Milliseconds,
                          programs[0].Milliseconds);
    std::printf("(goal: chatvault/bare <= 1.50)\n");
    if (programs.size() > 2)
        bench::PrintRatio("chatvault/chatvault-before", programs[1].Milliseconds, programs[2].Milliseconds);
    for (size_t i = 1; i < programs.size(); ++i)
        bench::PrintSummary((std::string(programs[i].Name) + "-private-MB").c_str(),
                            bench::Summarize(programs[i].PrivateMegabytes));
    std::printf("(goal: < 40 MB)\n");
    return 0;
}
