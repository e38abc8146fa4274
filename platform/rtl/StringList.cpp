#include "rtl/StringList.h"

#include "rtl/Exceptions.h"
#include "rtl/StringRoutines.h"

#include <algorithm>
#include <numeric>
#include <utility>

TStringList::~TStringList()
{
    // Nobody is told about the lines going away with the list.
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        IndexError(index);
}

void TStringList::SortedListError() const
{
    throw EStringListError(L"Operation not allowed on sorted list");
}

String TStringList::Get(int index) const
{
    CheckIndex(index, Count());
    return m_items[index].Text;
}

void TStringList::Put(int index, const String& text)
{
    if (m_sorted)
        SortedListError();
    CheckIndex(index, Count());
    Changing();
    m_items[index].Text = text;
    Changed();
}

TObject* TStringList::GetObjectAt(int index) const
{
    CheckIndex(index, Count());
    return m_items[index].Object;
}

void TStringList::PutObjectAt(int index, TObject* object)
{
    CheckIndex(index, Count());
    Changing();
    m_items[index].Object = object;
    Changed();
}

void TStringList::Insert(int index, const String& text)
{
    if (m_sorted)
        SortedListError();
    CheckIndex(index, Count() + 1);
    InsertItem(index, text, nullptr);
}

void TStringList::InsertItem(int index, const String& text, TObject* object)
{
    Changing();
    m_items.insert(m_items.begin() + index, TItem{text, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    Changing();
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    if (m_items.empty())
        return;
    Changing();
    m_items.clear();
    Changed();
}

int TStringList::Add(const String& text)
{
    return AddObject(text, nullptr);
}

int TStringList::AddObject(const String& text, TObject* object)
{
    int index = Count();
    if (m_sorted && Find(text, index)) {
        if (m_duplicates == dupIgnore)
            return index;
        if (m_duplicates == dupError)
            throw EStringListError(L"String list does not allow duplicates");
    }
    InsertItem(index, text, object);
    return index;
}

void TStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    Changing();
    std::swap(m_items[index1], m_items[index2]);
    Changed();
}

int TStringList::IndexOf(const String& text) const
{
    if (!m_sorted)
        return TStrings::IndexOf(text);
    int index = -1;
    return Find(text, index) ? index : -1;
}

bool TStringList::Find(const String& text, int& index) const
{
    bool found = false;
    int low = 0, high = Count() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int compared = CompareStrings(m_items[middle].Text, text);
        if (compared < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (compared == 0) {
                found = true;
                // Without duplicates the first match is the only one.
                if (m_duplicates != dupAccept)
                    low = middle;
            }
        }
    }
    index = low;
    return found;
}

void TStringList::Sort()
{
    CustomSort([](TStringList& list, int a, int b) { return list.CompareStrings(list.m_items[a].Text, list.m_items[b].Text); });
}

void TStringList::CustomSort(const std::function<int(TStringList&, int, int)>& compare)
{
    if (m_sorted || Count() < 2)
        return;
    Changing();
    // The comparison sees the list as it was: sort an index permutation, then apply it.
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TItem> sorted;
    sorted.reserve(m_items.size());
    for (const int i : order)
        sorted.push_back(std::move(m_items[i]));
    m_items = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool sorted)
{
    if (m_sorted == sorted)
        return;
    if (sorted)
        Sort();
    m_sorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (m_caseSensitive == caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    if (m_sorted) {
        m_sorted = false;
        Sort();
        m_sorted = true;
    }
}

int TStringList::CompareStrings(const String& a, const String& b) const
{
    return m_caseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}
