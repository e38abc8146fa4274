#include "skin/shell/ShellIdList.h"

#include "skin/shell/IdListLayout.h"

#include <cstring>

long TIdList::s_held = 0;

LPITEMIDLIST TIdList::Release() noexcept
{
    if (m_list)
        --s_held;
    return std::exchange(m_list, nullptr);
}

void TIdList::Reset(LPITEMIDLIST list) noexcept
{
    if (list == m_list)
        return;
    if (m_list) {
        IdListFree(m_list);
        --s_held;
    }
    m_list = list;
    if (m_list)
        ++s_held;
}

namespace {

ComPtr<IMalloc> ShellAllocator()
{
    ComPtr<IMalloc> allocator;
    OleCheck(::SHGetMalloc(allocator.GetAddressOf()));
    return allocator;
}

const unsigned char* Bytes(LPCITEMIDLIST list) { return reinterpret_cast<const unsigned char*>(list); }

}  // namespace

TIdList IdListAlloc(std::size_t size)
{
    void* block = ShellAllocator()->Alloc(size);
    if (!block)
        return {};
    std::memset(block, 0, size);
    return TIdList(static_cast<LPITEMIDLIST>(block));
}

LPITEMIDLIST IdListNext(LPCITEMIDLIST entry)
{
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<LPITEMIDLIST>(entry));
    return reinterpret_cast<LPITEMIDLIST>(bytes + IdEntryCount(bytes));
}

void IdListStripLast(LPITEMIDLIST list)
{
    const std::size_t last = IdLayoutLastEntry(Bytes(list));
    if (last != IdLayoutNone)
        std::memset(reinterpret_cast<unsigned char*>(list) + last, 0, 2);
}

int IdListCount(LPCITEMIDLIST list) { return IdLayoutCount(Bytes(list)); }

std::size_t IdListSize(LPCITEMIDLIST list) { return IdLayoutSize(Bytes(list)); }

TIdList IdListCopy(LPCITEMIDLIST list)
{
    const std::size_t size = IdListSize(list);
    TIdList copy = IdListAlloc(size);
    if (copy && size)
        std::memcpy(copy.Get(), list, size);
    return copy;
}

TIdList IdListConcat(LPCITEMIDLIST a, LPCITEMIDLIST b)
{
    const std::size_t headSize = a ? IdListSize(a) - 2 : 0;
    const std::size_t tailSize = b ? IdListSize(b) : 2;
    TIdList joined = IdListAlloc(headSize + tailSize);
    if (!joined)
        return joined;
    auto* bytes = reinterpret_cast<unsigned char*>(joined.Get());
    if (headSize)
        std::memcpy(bytes, a, headSize);
    if (b)
        std::memcpy(bytes + headSize, b, tailSize);
    return joined;
}

void IdListFree(LPITEMIDLIST list) noexcept
{
    if (list)
        ::CoTaskMemFree(list);  // the shell allocator is the task allocator
}

TIdList IdListLast(LPCITEMIDLIST list)
{
    const std::size_t last = IdLayoutLastEntry(Bytes(list));
    if (last == IdLayoutNone)
        return IdListCopy(list);
    return IdListCopy(reinterpret_cast<LPCITEMIDLIST>(Bytes(list) + last));
}

std::vector<TIdList> IdListAncestors(LPCITEMIDLIST list)
{
    std::vector<TIdList> ancestors;
    const int count = IdListCount(list);
    if (count == 0)
        return ancestors;
    TIdList chain = IdListCopy(list);
    for (int i = 0; i < count; ++i) {
        IdListStripLast(chain.Get());
        ancestors.push_back(IdListCopy(chain.Get()));
    }
    return {std::make_move_iterator(ancestors.rbegin()), std::make_move_iterator(ancestors.rend())};
}

bool IdListsEqual(LPCITEMIDLIST a, LPCITEMIDLIST b)
{
    if (!a || !b)
        return a == b;
    return DesktopShellFolder()->CompareIDs(0, a, b) == 0;
}

TIdList DesktopIdList()
{
    LPITEMIDLIST raw = nullptr;
    OleCheck(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &raw));
    return TIdList(raw);
}

ComPtr<IShellFolder> DesktopShellFolder()
{
    ComPtr<IShellFolder> desktop;
    OleCheck(::SHGetDesktopFolder(desktop.GetAddressOf()));
    return desktop;
}

TIdList SpecialFolderIdList(int csidl)
{
    LPITEMIDLIST raw = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &raw)))
        return {};
    return TIdList(raw);
}
