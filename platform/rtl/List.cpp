#include "rtl/List.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>

void TList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EListError(Format(L"List index out of bounds (%d)", {index}));
}

void TList::SetCount(int count)
{
    if (count < 0)
        throw EListError(Format(L"List count out of bounds (%d)", {count}));
    while (Count() > count)
        Delete(Count() - 1);
    m_items.resize(count, nullptr);
}

void* TList::Get(int index) const
{
    CheckIndex(index, Count());
    return m_items[index];
}

void TList::Put(int index, void* item)
{
    CheckIndex(index, Count());
    void* old = m_items[index];
    if (old == item)
        return;
    m_items[index] = item;
    if (old)
        Notify(old, lnDeleted);
    if (item)
        Notify(item, lnAdded);
}

int TList::Add(void* item)
{
    m_items.push_back(item);
    if (item)
        Notify(item, lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void* item)
{
    CheckIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, item);
    if (item)
        Notify(item, lnAdded);
}

void TList::Delete(int index)
{
    CheckIndex(index, Count());
    void* item = m_items[index];
    m_items.erase(m_items.begin() + index);
    if (item)
        Notify(item, lnDeleted);
}

int TList::Remove(void* item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void* TList::Extract(void* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    m_items.erase(m_items.begin() + index);
    Notify(item, lnExtracted);
    return item;
}

int TList::IndexOf(const void* item) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void TList::Clear()
{
    SetCount(0);
}

void TList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(m_items[index1], m_items[index2]);
}

void TList::Move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    CheckIndex(currentIndex, Count());
    CheckIndex(newIndex, Count());
    void* item = m_items[currentIndex];
    m_items.erase(m_items.begin() + currentIndex);
    m_items.insert(m_items.begin() + newIndex, item);
}

void TList::Pack()
{
    std::erase(m_items, nullptr);
}

void TList::Sort(const std::function<int(void*, void*)>& compare)
{
    std::stable_sort(m_items.begin(), m_items.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Notify(void*, TListNotification) {}
