#pragma once
// Item id lists in shell memory, and their owner. Every list a routine here hands out is a TIdList:
// the receiver owns it and the owner frees it through the shell allocator, on every path. The owners
// keep a process-wide count of the lists they hold, by which the tests see that nothing leaks.
#include "toolkit/com/ComHelpers.h"

#include <shlobj.h>

#include <cstddef>
#include <vector>

class TIdList {
public:
    TIdList() noexcept = default;
    // Takes over a list the shell or an allocation made.
    explicit TIdList(LPITEMIDLIST adopted) noexcept { Reset(adopted); }
    TIdList(TIdList&& other) noexcept : m_list(other.Release()) { if (m_list) ++s_held; }
    TIdList& operator=(TIdList&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    TIdList(const TIdList&) = delete;
    TIdList& operator=(const TIdList&) = delete;
    ~TIdList() { Reset(); }

    LPITEMIDLIST Get() const noexcept { return m_list; }
    explicit operator bool() const noexcept { return m_list != nullptr; }
    // Hands the list over; the caller frees it (IdListFree).
    LPITEMIDLIST Release() noexcept;
    void Reset(LPITEMIDLIST list = nullptr) noexcept;

    // Lists held by owners now.
    static long HeldCount() noexcept { return s_held; }

private:
    LPITEMIDLIST m_list = nullptr;
    static long s_held;
};

// A block of that many zeroed bytes from the shell allocator; none when it gives none.
TIdList IdListAlloc(std::size_t size);
// The entry after this one.
LPITEMIDLIST IdListNext(LPCITEMIDLIST entry);
// In place: the last entry's count becomes the terminator. Nil and the empty list stay as they are.
void IdListStripLast(LPITEMIDLIST list);
int IdListCount(LPCITEMIDLIST list);
// Bytes with the terminator; 0 for nil.
std::size_t IdListSize(LPCITEMIDLIST list);
TIdList IdListCopy(LPCITEMIDLIST list);
// a without its terminator (nothing for nil), then all of b.
TIdList IdListConcat(LPCITEMIDLIST a, LPCITEMIDLIST b);
void IdListFree(LPITEMIDLIST list) noexcept;
// The last entry alone, as a one-entry list (the empty list for the empty list).
TIdList IdListLast(LPCITEMIDLIST list);
// The proper ancestors, the desktop (empty list) first and the parent last.
std::vector<TIdList> IdListAncestors(LPCITEMIDLIST list);
// The desktop folder's comparison of two absolute lists gives exactly 0.
bool IdListsEqual(LPCITEMIDLIST a, LPCITEMIDLIST b);
// The desktop's own (empty) list; EOleSysError when the shell gives none.
TIdList DesktopIdList();
// The desktop's folder interface; EOleSysError when the shell gives none.
ComPtr<IShellFolder> DesktopShellFolder();
// The id list of a special folder (CSIDL); empty when the system has none.
TIdList SpecialFolderIdList(int csidl);
