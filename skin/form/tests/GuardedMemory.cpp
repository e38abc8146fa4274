// Replaces the program's operator new and delete: outside a guarded scope they are malloc and free.
#include "skin/form/tests/GuardedMemory.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct TGuardedBlock {
    void* base = nullptr;
    SIZE_T size = 0;
    bool freed = false;
};

// Fixed storage: the allocator cannot allocate for its own books.
std::array<TGuardedBlock, 4096> g_blocks;
std::atomic<int> g_blockCount{0};
std::atomic<int> g_scopes{0};
std::atomic<int> g_freedTouches{0};
std::atomic<bool> g_endOnTouch{false};
std::atomic<unsigned> g_endExitCode{0};
PVOID g_handler = nullptr;

TGuardedBlock* FindBlock(const void* address, bool wholeBlock)
{
    const int count = g_blockCount.load();
    for (int i = 0; i < count; ++i) {
        TGuardedBlock& block = g_blocks[static_cast<size_t>(i)];
        const auto* base = static_cast<const char*>(block.base);
        const auto* p = static_cast<const char*>(address);
        if (wholeBlock ? p == base : (p >= base && p < base + block.size))
            return &block;
    }
    return nullptr;
}

LONG CALLBACK CountFreedTouch(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    TGuardedBlock* block = FindBlock(reinterpret_cast<const void*>(record->ExceptionInformation[1]), false);
    if (!block || !block->freed)
        return EXCEPTION_CONTINUE_SEARCH;
    ++g_freedTouches;
    if (g_endOnTouch.load())
        ::TerminateProcess(::GetCurrentProcess(), g_endExitCode.load());
    DWORD old = 0;
    ::VirtualProtect(block->base, block->size, PAGE_READWRITE, &old);
    return EXCEPTION_CONTINUE_EXECUTION;
}

void* Allocate(std::size_t size)
{
    if (size == 0)
        size = 1;
    if (g_scopes.load() > 0 && g_blockCount.load() < static_cast<int>(g_blocks.size())) {
        const SIZE_T rounded = (size + 4095) & ~SIZE_T{4095};
        if (void* base = ::VirtualAlloc(nullptr, rounded, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
            g_blocks[static_cast<size_t>(g_blockCount.load())] = {base, rounded, false};
            ++g_blockCount;
            return base;
        }
    }
    if (void* p = std::malloc(size))
        return p;
    throw std::bad_alloc();
}

void Release(void* p)
{
    if (!p)
        return;
    if (TGuardedBlock* block = FindBlock(p, true)) {
        block->freed = true;
        DWORD old = 0;
        ::VirtualProtect(block->base, block->size, PAGE_NOACCESS, &old);
        return;
    }
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace guarded_memory {

TScope::TScope()
{
    if (!g_handler)
        g_handler = ::AddVectoredExceptionHandler(1, CountFreedTouch);
    ++g_scopes;
}

TScope::~TScope() { --g_scopes; }

int FreedTouches() { return g_freedTouches.load(); }

void EndProcessOnFreedTouch(unsigned exitCode)
{
    g_endExitCode = exitCode;
    g_endOnTouch = true;
}

}  // namespace guarded_memory
