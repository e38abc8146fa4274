#pragma once
// A machine made busy as a user's is during a video call: one CPU-bound helper process
// (cpu_load_helper.exe, beside the test program) per processor, at normal priority.
#include "testing/SecondChance.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace capture_test {

// One helper per processor, in a job that ends them all when the load goes out of scope; each ends by
// itself after `bound`, should the test not end them. CV_LOAD_HELPERS gives another number (0 measures
// the same recording on an idle machine).
class TCpuLoad {
public:
    explicit TCpuLoad(std::chrono::seconds bound) : m_job(::CreateJobObjectW(nullptr, nullptr))
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (m_job)
            ::SetInformationJobObject(m_job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring helper = (std::filesystem::path(self).parent_path() / L"cpu_load_helper.exe").wstring();
        SYSTEM_INFO system = {};
        ::GetSystemInfo(&system);
        const char* wanted = std::getenv("CV_LOAD_HELPERS");
        m_wanted = wanted && *wanted ? std::strtoul(wanted, nullptr, 10) : system.dwNumberOfProcessors;
        for (DWORD i = 0; i < m_wanted; ++i) {
            std::wstring command = L"\"" + helper + L"\" " + std::to_wstring(bound.count());
            STARTUPINFOW startup = {};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION process = {};
            const bool started = testing_support::StartProcessWithSecondChance("a load helper", [&] {
                return ::CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE,
                                        CREATE_SUSPENDED | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process);
            });
            if (!started) {
                m_failures += " " + std::to_string(::GetLastError());
                continue;
            }
            if (m_job)
                ::AssignProcessToJobObject(m_job.Get(), process.hProcess);
            ::ResumeThread(process.hThread);
            ::CloseHandle(process.hThread);
            m_helpers.emplace_back(process.hProcess);
        }
    }
    ~TCpuLoad()
    {
        for (const TOwnedHandle& helper : m_helpers) {
            ::TerminateProcess(helper.Get(), 0);
            ::WaitForSingleObject(helper.Get(), 5000);
        }
    }
    TCpuLoad(const TCpuLoad&) = delete;
    TCpuLoad& operator=(const TCpuLoad&) = delete;

    size_t Helpers() const { return m_helpers.size(); }
    size_t Wanted() const { return m_wanted; }
    // The system's error codes of the helpers that did not start, each after a space.
    const std::string& Failures() const { return m_failures; }

private:
    size_t m_wanted = 0;
    TOwnedHandle m_job;
    std::vector<TOwnedHandle> m_helpers;
    std::string m_failures;
};

}  // namespace capture_test
