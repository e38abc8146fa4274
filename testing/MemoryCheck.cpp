// Replaces the test program's operator new and delete (see MemoryCheck.h). It allocates nothing through
// them for its own books: fixed tables, malloc and the system's pages only.
#include "testing/MemoryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kLive = 0x4556494C;   // "LIVE"
constexpr std::uint32_t kFreed = 0x45455246;  // "FREE"
constexpr std::size_t kAlignment = 16;        // what operator new gives without an alignment asked
constexpr std::size_t kTail = 16;             // canary bytes behind a heap block's end
constexpr unsigned char kCanary = 0xCB;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kQuarantineBytes = std::size_t{32} << 20;
constexpr std::size_t kQuarantineSlots = std::size_t{1} << 17;
// A larger block is checked for overflow when freed and then freed at once: filling and verifying
// it would cost more than its use does, and it would push everything else out of the quarantine.
constexpr std::size_t kLargestQuarantined = std::size_t{1} << 20;
// One block in so many gets pages of its own; no more than so many at once (live or freed), as
// each is a mapping of its own and the system's count of those is bounded.
constexpr unsigned kGuardOneIn = 64;
constexpr std::size_t kLargestSampled = std::size_t{64} << 10;
constexpr int kGuardedSlots = 6144;
constexpr std::size_t kPoisonRegion = std::size_t{1} << 20;
constexpr int kStackDepth = 8;

struct alignas(16) THeader {
    std::uint32_t State;
    std::int32_t GuardedSlot;  // -1 for a heap block
    std::size_t Size;
    void* Raw;   // what malloc gave
    void* Site;  // the caller of new; once freed, the caller of delete
};
static_assert(sizeof(THeader) == 32);

enum TSlotState : int { slotEmpty, slotLive, slotFreed };

struct TGuardedSlot {
    char* Base = nullptr;
    std::size_t Committed = 0;  // the block's pages; one inaccessible page follows them
    char* User = nullptr;
    std::size_t Size = 0;
    void* Made[kStackDepth] = {};
    void* Freed[kStackDepth] = {};
    std::atomic<int> State{slotEmpty};
};

// A freed heap block waiting before its memory goes back to malloc.
struct TQuarantined {
    THeader* Header;
};

INIT_ONCE g_start = INIT_ONCE_STATIC_INIT;
bool g_enabled = false;
std::uint64_t g_poison = 0;
char* g_poisonBase = nullptr;
std::atomic<unsigned> g_allocations{0};
std::atomic<int> g_guardEverything{0};
char g_step[256] = "starting";

SRWLOCK g_quarantineLock = SRWLOCK_INIT;
TQuarantined g_quarantine[kQuarantineSlots];
std::size_t g_quarantineFirst = 0;
std::size_t g_quarantineCount = 0;
std::size_t g_quarantineBytes = 0;

SRWLOCK g_guardedLock = SRWLOCK_INIT;
TGuardedSlot g_slots[kGuardedSlots];
int g_freeSlots[kGuardedSlots];
int g_freeSlotCount = 0;
int g_freedSlots[kGuardedSlots];  // freed guarded blocks, oldest first (a ring)
int g_freedFirst = 0;
int g_freedCount = 0;

// ---- Reports ----

void Write(const char* text)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

// "module 0x140012345": the module and the address addr2line reads for it (its preferred base).
void DescribeCode(const void* address, char* out, std::size_t size)
{
    HMODULE module = nullptr;
    if (!address || !::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                          static_cast<const char*>(address), &module)) {
        std::snprintf(out, size, "%p", address);
        return;
    }
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(module) + dos->e_lfanew);
    const auto offset = static_cast<unsigned long long>(static_cast<const char*>(address) - reinterpret_cast<const char*>(module));
    std::snprintf(out, size, "%s 0x%llx", name, static_cast<unsigned long long>(nt->OptionalHeader.ImageBase) + offset);
}

void WriteStack(const char* title, void* const* frames, int count)
{
    char line[MAX_PATH + 64];
    std::snprintf(line, sizeof line, "  %s:\n", title);
    Write(line);
    for (int i = 0; i < count && frames[i]; ++i) {
        char where[MAX_PATH + 32];
        DescribeCode(frames[i], where, sizeof where);
        std::snprintf(line, sizeof line, "    #%d %s\n", i, where);
        Write(line);
    }
}

void WriteFaultingStack(const CONTEXT& faulting)
{
    void* frames[16] = {};
    CONTEXT context = faulting;
    int count = 0;
    while (count < 16 && context.Rip) {
        frames[count++] = reinterpret_cast<void*>(context.Rip);
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (!function) {  // a leaf: the return address is on top of the stack
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher,
                           nullptr);
    }
    WriteStack("where", frames, count);
}

[[noreturn]] void EndTest()
{
    Write("  (names: scripts/symbolize.py <program> <address>...)\n");
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), memory_check::kFaultExitCode);
    std::abort();
}

// The first line of every report: "<fault>: <what> during <test>".
void WriteHeadline(const char* fault, const char* what)
{
    std::fflush(stdout);
    char line[1024];
    std::snprintf(line, sizeof line, "\nmemory check: %s: %s, during %s\n", fault, what, g_step);
    Write(line);
}

[[noreturn]] void ReportHeapBlock(const char* fault, const char* what, const THeader& header, const char* siteTitle)
{
    WriteHeadline(fault, what);
    void* site = header.Site;
    WriteStack(siteTitle, &site, 1);
    void* here[kStackDepth] = {};
    const int count = ::RtlCaptureStackBackTrace(2, kStackDepth, here, nullptr);
    WriteStack("found at", here, count);
    EndTest();
}

// ---- Start ----

BOOL CALLBACK Start(PINIT_ONCE, PVOID, PVOID*);
LONG CALLBACK OnFault(EXCEPTION_POINTERS* info);
void VerifyAtExit();

void EnsureStarted()
{
    ::InitOnceExecuteOnce(&g_start, Start, nullptr, nullptr);
}

BOOL CALLBACK Start(PINIT_ONCE, PVOID, PVOID*)
{
    char setting[8] = {};
    const DWORD length = ::GetEnvironmentVariableA("CV_MEMORY_CHECK", setting, sizeof setting);
    g_enabled = !(length == 1 && setting[0] == '0');
    if (!g_enabled)
        return TRUE;
    // Pointers read out of freed memory point into the middle of this region, which is never
    // accessible: following one, with an offset either way, faults.
    g_poisonBase = static_cast<char*>(::VirtualAlloc(nullptr, kPoisonRegion, MEM_RESERVE, PAGE_NOACCESS));
    g_poison = reinterpret_cast<std::uintptr_t>(g_poisonBase + kPoisonRegion / 2);
    for (int i = 0; i < kGuardedSlots; ++i)
        g_freeSlots[i] = kGuardedSlots - 1 - i;
    g_freeSlotCount = kGuardedSlots;
    ::AddVectoredExceptionHandler(1, OnFault);
    std::atexit(VerifyAtExit);
    return TRUE;
}

// ---- Freed memory's pattern ----

void Poison(char* user, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        std::memcpy(user + i, &g_poison, 8);
    std::memcpy(user + i, &g_poison, size - i);
}

// The offset of the first byte that differs from the pattern, or size when none does.
std::size_t FirstChange(const char* user, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, user + i, 8);
        if (word != g_poison)
            break;
    }
    const auto* pattern = reinterpret_cast<const char*>(&g_poison);
    for (; i < size; ++i)
        if (user[i] != pattern[i % 8])
            return i;
    return size;
}

bool CanaryWhole(const char* from, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<unsigned char>(from[i]) != kCanary)
            return false;
    return true;
}

char* UserOf(THeader* header)
{
    return reinterpret_cast<char*>(header + 1);
}

// ---- Heap blocks ----

void* AllocateHeap(std::size_t size, std::size_t alignment, void* site)
{
    const std::size_t extra = alignment > kAlignment ? alignment : 0;
    char* raw = static_cast<char*>(std::malloc(sizeof(THeader) + extra + size + kTail));
    if (!raw)
        return nullptr;
    char* user = raw + sizeof(THeader);
    if (extra)
        user = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(user) + alignment - 1) & ~(alignment - 1));
    auto* header = reinterpret_cast<THeader*>(user) - 1;
    *header = {kLive, -1, size, raw, site};
    std::memset(user + size, kCanary, kTail);
    return user;
}

// Verifies a quarantined block and gives its memory back. Under g_quarantineLock.
void Release(THeader* header)
{
    const std::size_t change = FirstChange(UserOf(header), header->Size);
    if (change != header->Size) {
        char what[256];
        std::snprintf(what, sizeof what, "byte %zu of a block of %zu bytes was written after the block was freed",
                      change, header->Size);
        ReportHeapBlock("use-after-free", what, *header, "freed at");
    }
    if (!CanaryWhole(UserOf(header) + header->Size, kTail))
        ReportHeapBlock("heap overflow", "the bytes behind a freed block's end were written", *header, "freed at");
    std::free(header->Raw);
}

void Quarantine(THeader* header)
{
    AcquireSRWLockExclusive(&g_quarantineLock);
    while (g_quarantineCount == kQuarantineSlots ||
           (g_quarantineCount && g_quarantineBytes + header->Size > kQuarantineBytes)) {
        THeader* oldest = g_quarantine[g_quarantineFirst].Header;
        g_quarantineFirst = (g_quarantineFirst + 1) % kQuarantineSlots;
        --g_quarantineCount;
        g_quarantineBytes -= oldest->Size;
        Release(oldest);
    }
    g_quarantine[(g_quarantineFirst + g_quarantineCount) % kQuarantineSlots] = {header};
    ++g_quarantineCount;
    g_quarantineBytes += header->Size;
    ReleaseSRWLockExclusive(&g_quarantineLock);
}

// ---- Guarded blocks ----

std::size_t RoundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

// Under g_guardedLock: a slot for a new block, taking back the oldest freed one when none is empty.
int TakeSlot()
{
    if (g_freeSlotCount)
        return g_freeSlots[--g_freeSlotCount];
    if (!g_freedCount)
        return -1;
    const int slot = g_freedSlots[g_freedFirst];
    g_freedFirst = (g_freedFirst + 1) % kGuardedSlots;
    --g_freedCount;
    ::VirtualFree(g_slots[slot].Base, 0, MEM_RELEASE);
    g_slots[slot].State = slotEmpty;
    return slot;
}

void* AllocateGuarded(std::size_t size, void* site)
{
    AcquireSRWLockExclusive(&g_guardedLock);
    const int slot = TakeSlot();
    ReleaseSRWLockExclusive(&g_guardedLock);
    if (slot < 0)
        return nullptr;
    const std::size_t span = RoundUp(size, kAlignment);
    const std::size_t committed = RoundUp(sizeof(THeader) + span, kPage);
    auto* base = static_cast<char*>(::VirtualAlloc(nullptr, committed + kPage, MEM_RESERVE, PAGE_NOACCESS));
    if (!base || !::VirtualAlloc(base, committed, MEM_COMMIT, PAGE_READWRITE)) {
        if (base)
            ::VirtualFree(base, 0, MEM_RELEASE);
        AcquireSRWLockExclusive(&g_guardedLock);
        g_freeSlots[g_freeSlotCount++] = slot;
        ReleaseSRWLockExclusive(&g_guardedLock);
        return nullptr;
    }
    // The block ends where the inaccessible page starts, but for the rounding to the alignment,
    // which holds canary bytes.
    char* user = base + committed - span;
    auto* header = reinterpret_cast<THeader*>(user) - 1;
    *header = {kLive, slot, size, base, site};
    std::memset(user + size, kCanary, span - size);
    TGuardedSlot& entry = g_slots[slot];
    entry.Base = base;
    entry.Committed = committed;
    entry.User = user;
    entry.Size = size;
    std::memset(entry.Freed, 0, sizeof entry.Freed);
    std::memset(entry.Made, 0, sizeof entry.Made);
    ::RtlCaptureStackBackTrace(3, kStackDepth, entry.Made, nullptr);
    entry.State = slotLive;
    return user;
}

void FreeGuarded(THeader* header)
{
    const int slot = header->GuardedSlot;
    TGuardedSlot& entry = g_slots[slot];
    ::RtlCaptureStackBackTrace(3, kStackDepth, entry.Freed, nullptr);
    entry.State = slotFreed;
    // Its pages stay reserved, so that no other block takes them while it is in quarantine.
    ::VirtualFree(entry.Base, entry.Committed, MEM_DECOMMIT);
    AcquireSRWLockExclusive(&g_guardedLock);
    g_freedSlots[(g_freedFirst + g_freedCount) % kGuardedSlots] = slot;
    ++g_freedCount;
    ReleaseSRWLockExclusive(&g_guardedLock);
}

// ---- The checks at each allocation and free ----

void* Allocate(std::size_t size, std::size_t alignment, void* site)
{
    EnsureStarted();
    if (!g_enabled)
        return alignment > kAlignment ? _aligned_malloc(size ? size : 1, alignment) : std::malloc(size ? size : 1);
    const unsigned count = g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (alignment <= kAlignment &&
        (g_guardEverything.load(std::memory_order_relaxed) > 0 || (count % kGuardOneIn == 0 && size <= kLargestSampled)))
        if (void* user = AllocateGuarded(size, site))
            return user;
    return AllocateHeap(size, alignment, site);
}

void Free(void* user, bool aligned, void* site)
{
    if (!user)
        return;
    if (!g_enabled) {
        if (aligned)
            _aligned_free(user);
        else
            std::free(user);
        return;
    }
    auto* header = static_cast<THeader*>(user) - 1;
    if (header->State == kFreed)
        ReportHeapBlock("double free", "a block was freed again", *header, "first freed at");
    if (header->State != kLive) {
        WriteHeadline("bad free", "delete was given memory that new did not give (or the bytes before a block were written)");
        void* here[kStackDepth] = {};
        WriteStack("freed at", here, ::RtlCaptureStackBackTrace(2, kStackDepth, here, nullptr));
        EndTest();
    }
    const std::size_t canaries = header->GuardedSlot >= 0 ? RoundUp(header->Size, kAlignment) - header->Size : kTail;
    if (!CanaryWhole(static_cast<char*>(user) + header->Size, canaries)) {
        char what[256];
        std::snprintf(what, sizeof what, "the bytes behind the end of a block of %zu bytes were written", header->Size);
        ReportHeapBlock("heap overflow", what, *header, "made at");
    }
    header->State = kFreed;
    header->Site = site;
    if (header->GuardedSlot >= 0) {
        FreeGuarded(header);
        return;
    }
    if (header->Size > kLargestQuarantined) {
        std::free(header->Raw);
        return;
    }
    Poison(static_cast<char*>(user), header->Size);
    Quarantine(header);
}

void VerifyQuarantine()
{
    if (!g_enabled)
        return;
    AcquireSRWLockExclusive(&g_quarantineLock);
    for (std::size_t i = 0; i < g_quarantineCount; ++i) {
        const THeader& header = *g_quarantine[(g_quarantineFirst + i) % kQuarantineSlots].Header;
        const char* user = reinterpret_cast<const char*>(&header + 1);
        const std::size_t change = FirstChange(user, header.Size);
        if (change != header.Size) {
            char what[256];
            std::snprintf(what, sizeof what, "byte %zu of a block of %zu bytes was written after the block was freed",
                          change, header.Size);
            ReportHeapBlock("use-after-free", what, header, "freed at");
        }
    }
    ReleaseSRWLockExclusive(&g_quarantineLock);
}

void VerifyAtExit()
{
    std::snprintf(g_step, sizeof g_step, "the program's end");
    VerifyQuarantine();
}

// ---- Faults ----

TGuardedSlot* SlotAt(std::uintptr_t address)
{
    for (TGuardedSlot& slot : g_slots) {
        const auto base = reinterpret_cast<std::uintptr_t>(slot.Base);
        if (slot.State != slotEmpty && address >= base && address < base + slot.Committed + kPage)
            return &slot;
    }
    return nullptr;
}

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const char* access = record.ExceptionInformation[0] == 1 ? "a write" : record.ExceptionInformation[0] == 8 ? "a call" : "a read";
    const std::uintptr_t address = record.ExceptionInformation[1];
    char what[512];
    const auto poison = reinterpret_cast<std::uintptr_t>(g_poisonBase);
    if (g_poisonBase && address >= poison && address < poison + kPoisonRegion) {
        std::snprintf(what, sizeof what,
                      "%s through a pointer read out of freed memory (at %p; freed memory holds %p)", access,
                      reinterpret_cast<void*>(address), reinterpret_cast<void*>(g_poison));
        WriteHeadline("use-after-free", what);
        WriteFaultingStack(*info->ContextRecord);
        EndTest();
    }
    TGuardedSlot* slot = SlotAt(address);
    if (!slot)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto user = reinterpret_cast<std::uintptr_t>(slot->User);
    if (slot->State == slotFreed) {
        std::snprintf(what, sizeof what, "%s at byte %lld of a freed block of %zu bytes", access,
                      static_cast<long long>(address - user), slot->Size);
        WriteHeadline("use-after-free", what);
        WriteFaultingStack(*info->ContextRecord);
        WriteStack("freed at", slot->Freed, kStackDepth);
        WriteStack("made at", slot->Made, kStackDepth);
    } else {
        std::snprintf(what, sizeof what, "%s %lld bytes past the end of a block of %zu bytes", access,
                      static_cast<long long>(address - user - slot->Size), slot->Size);
        WriteHeadline("heap overflow", what);
        WriteFaultingStack(*info->ContextRecord);
        WriteStack("made at", slot->Made, kStackDepth);
    }
    EndTest();
}

// Names each test case in the reports and verifies the quarantine as each ends, so that a write into
// freed memory is blamed on the case that made it.
class TCaseListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        memory_check::SetCurrentStep((std::string(test.test_suite_name()) + "." + test.name()).c_str());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { VerifyQuarantine(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        memory_check::SetCurrentStep("the end of the tests");
        VerifyQuarantine();
    }
};

[[maybe_unused]] const bool g_listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCaseListener);
    return true;
}();

}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size, kAlignment, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size, kAlignment, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, kAlignment, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, kAlignment, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    if (void* p = Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void operator delete(void* p) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete[](void* p) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p, false, __builtin_return_address(0)); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p, true, __builtin_return_address(0)); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p, true, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p, true, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p, true, __builtin_return_address(0)); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Free(p, true, __builtin_return_address(0));
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Free(p, true, __builtin_return_address(0));
}

namespace memory_check {

TGuardEverything::TGuardEverything()
{
    EnsureStarted();
    ++g_guardEverything;
}

TGuardEverything::~TGuardEverything() { --g_guardEverything; }

bool Enabled()
{
    EnsureStarted();
    return g_enabled;
}

void VerifyFreedBlocks() { VerifyQuarantine(); }

void SetCurrentStep(const char* name) { std::snprintf(g_step, sizeof g_step, "%s", name); }

}  // namespace memory_check
