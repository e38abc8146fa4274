#pragma once
// A list of untyped pointers. It owns nothing; a descendant that does hears of every removal
// through Notify (and, as Notify is not virtual during destruction, clears itself in its own
// destructor).
#include "rtl/Object.h"

#include <functional>
#include <vector>

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

class TList : public TObject {
public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    // Growing adds nil entries; shrinking deletes from the end.
    void SetCount(int count);
    void* Get(int index) const;
    void* Items(int index) const { return Get(index); }
    void Put(int index, void* item);

    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    // The index the item had, or -1.
    int Remove(void* item);
    // Removes the item without a delete notification; answers it, or nullptr when absent.
    void* Extract(void* item);
    int IndexOf(const void* item) const;
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int currentIndex, int newIndex);
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }
    // Drops the nil entries.
    void Pack();
    // compare(a, b) < 0 when a comes first; equal items keep their order.
    void Sort(const std::function<int(void*, void*)>& compare);

protected:
    virtual void Notify(void* item, TListNotification action);

private:
    void CheckIndex(int index, int limit) const;

    std::vector<void*> m_items;
};
