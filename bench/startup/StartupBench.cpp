// Start-up of a program until its main window has painted: the program is started, and the time is
// taken when a visible top-level window of its class exists and the program waits for input (it has
// handled the paint that the show queued). Then its private memory is read and it is closed. The two
// programs start in turns, round by round; each time is printed as the median with its spread, and the
// ratio of the medians with the spread of the per-round ratios.
//   startup_bench.exe ROUNDS  (bare_window.exe and Chatvault.exe in the current folder)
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
    const wchar_t* File;
    const wchar_t* WindowClass;
    UINT CloseMessage;  // sent to the window to end the program without a question
};

struct TRun {
    double Milliseconds = -1;
    double PrivateMegabytes = 0;
};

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

TRun StartOnce(const TProgram& program)
{
    TRun run;
    std::wstring commandLine = std::wstring(L"\"") + program.File + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return run;
    HWND window = nullptr;
    const auto deadline = start + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        ::WaitForInputIdle(process.hProcess, 1000);
        window = VisibleWindowOf(process.dwProcessId, program.WindowClass);
        if (window && ::WaitForInputIdle(process.hProcess, 0) == 0)
            break;
        ::Sleep(1);
    }
    if (window) {
        run.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        PROCESS_MEMORY_COUNTERS_EX memory{};
        memory.cb = sizeof(memory);
        if (::GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                   sizeof(memory)))
            // Wine leaves PrivateUsage at 0; the commit charge is the same count of private bytes.
            run.PrivateMegabytes = (memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / (1024.0 * 1024.0);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(window, program.CloseMessage, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
    if (::WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const TProgram bare{L"bare_window.exe", L"BareWindow", WM_CLOSE};
    const TProgram chatvault{L"Chatvault.exe", L"TfrmMainForm", WM_USER + 1003};  // its quiet close
    StartOnce(bare);  // warm the file cache and Wine's server for both
    StartOnce(chatvault);
    std::vector<double> bareTimes, chatvaultTimes, chatvaultMemory;
    for (int i = 0; i < rounds; ++i) {
        const TRun reference = StartOnce(bare);
        const TRun measured = StartOnce(chatvault);
        if (reference.Milliseconds < 0 || measured.Milliseconds < 0) {
            std::printf("a start failed (bare %.1f ms, Chatvault %.1f ms)\n", reference.Milliseconds,
                        measured.Milliseconds);
            return 1;
        }
        bareTimes.push_back(reference.Milliseconds);
        chatvaultTimes.push_back(measured.Milliseconds);
        chatvaultMemory.push_back(measured.PrivateMegabytes);
    }
    bench::PrintMachineLoad();
    bench::PrintSummary("bare-window-ms", bench::Summarize(bareTimes));
    bench::PrintSummary("chatvault-ms", bench::Summarize(chatvaultTimes));
    bench::PrintRatio("chatvault/bare", chatvaultTimes, bareTimes);
    std::printf("(goal: ratio <= 1.50)\n");
    bench::PrintSummary("chatvault-private-MB", bench::Summarize(chatvaultMemory));
    std::printf("(goal: < 40 MB)\n");
    return 0;
}
