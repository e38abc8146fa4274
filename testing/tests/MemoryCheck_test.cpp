// The checking allocator as a failing test meets it: each fault runs in a child process of this
// program (one case, picked by the environment), which must end with the checker's exit code and a
// message naming the fault.
#include "testing/MemoryCheck.h"
#include "testing/SecondChance.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The faults below are made on purpose.
#pragma GCC diagnostic ignored "-Wuse-after-free"

namespace {

constexpr wchar_t kFaultVariable[] = L"CV_MEMORY_CHECK_FAULT";

// Larger than the sampled share's blocks: always a heap block with a quarantine.
struct THeapObject {
    char* Pointer = nullptr;
    char Payload[96 * 1024] = {};
};

// Kept out of the compiler's sight, so that it does not drop the touches as undefined behaviour.
template <typename T>
T* Opaque(T* pointer)
{
    asm volatile("" : "+r"(pointer));
    return pointer;
}

void RunFault(const std::string& fault)
{
    if (fault == "write-after-free") {
        auto* object = new THeapObject;
        delete object;
        Opaque(object)->Payload[10] = 1;
    } else if (fault == "pointer-from-freed") {
        static char target = 0;
        auto* object = new THeapObject;
        object->Pointer = &target;
        delete object;
        volatile char value = *Opaque(object)->Pointer;
        (void)value;
    } else if (fault == "write-past-end") {
        auto* bytes = new char[70000];
        Opaque(bytes)[70000] = 1;
        delete[] bytes;
    } else if (fault == "double-free") {
        auto* object = new THeapObject;
        delete object;
        delete Opaque(object);
    } else if (fault == "guarded-read-after-free") {
        memory_check::TGuardEverything guard;
        auto* value = new int(5);
        delete value;
        volatile int read = *Opaque(value);
        (void)read;
    } else if (fault == "guarded-read-past-end") {
        memory_check::TGuardEverything guard;
        auto* values = new int[4];
        volatile int read = Opaque(values)[4];
        (void)read;
    } else if (fault == "write-after-free-at-exit") {
        static THeapObject* kept = nullptr;
        kept = new THeapObject;
        delete kept;
        std::atexit([] { Opaque(kept)->Payload[0] = 1; });
    }
}

struct TChildResult {
    DWORD ExitCode = 0;
    std::string Output;
};

// Runs this program's FaultInAChild case with `fault` set; its standard error comes back.
TChildResult RunChild(const std::string& fault)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" --gtest_filter=MemoryCheck.FaultInAChild";
    ::SetEnvironmentVariableW(kFaultVariable, std::wstring(fault.begin(), fault.end()).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const BOOL started = testing_support::StartProcessWithSecondChance("the faulting child", [&] {
        return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                &process);
    });
    ::SetEnvironmentVariableW(kFaultVariable, nullptr);
    ::CloseHandle(writeEnd);
    TChildResult result;
    if (!started) {
        ::CloseHandle(readEnd);
        ADD_FAILURE() << "the child did not start";
        return result;
    }
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got)
        result.Output.append(buffer, got);
    ::CloseHandle(readEnd);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    ::GetExitCodeProcess(process.hProcess, &result.ExitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return result;
}

TEST(MemoryCheck, FaultInAChild)
{
    char fault[64] = {};
    if (!::GetEnvironmentVariableA("CV_MEMORY_CHECK_FAULT", fault, sizeof fault))
        GTEST_SKIP() << "runs as a child of the other cases";
    RunFault(fault);
}

TEST(MemoryCheck, EachFaultEndsTheTestWithItsName)
{
    ASSERT_TRUE(memory_check::Enabled());
    struct TCase {
        const char* Fault;
        const char* Message;
        const char* During;
    };
    const char* const inTheCase = "during MemoryCheck.FaultInAChild";
    const TCase cases[] = {
        {"write-after-free", "use-after-free: byte 18 of a block of 98312 bytes was written after the block was freed",
         inTheCase},
        {"pointer-from-freed", "use-after-free: a read through a pointer read out of freed memory", inTheCase},
        {"write-past-end", "heap overflow: the bytes behind the end of a block of 70000 bytes were written", inTheCase},
        {"double-free", "double free: a block was freed again", inTheCase},
        {"guarded-read-after-free", "use-after-free: a read at byte 0 of a freed block of 4 bytes", inTheCase},
        {"guarded-read-past-end", "heap overflow: a read 0 bytes past the end of a block of 16 bytes", inTheCase},
        {"write-after-free-at-exit", "use-after-free: byte 8 of a block of 98312 bytes", "during the program's end"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Fault);
        const TChildResult child = RunChild(c.Fault);
        EXPECT_EQ(child.ExitCode, memory_check::kFaultExitCode) << child.Output;
        EXPECT_NE(child.Output.find(c.Message), std::string::npos) << child.Output;
        EXPECT_NE(child.Output.find(c.During), std::string::npos) << child.Output;
    }
}

TEST(MemoryCheck, SoundUseOfMemoryPasses)
{
    const TChildResult child = RunChild("none");
    EXPECT_EQ(child.ExitCode, 0u) << child.Output;
}

}  // namespace
