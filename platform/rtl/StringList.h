#pragma once
// The stored list of strings: optionally kept sorted (with a duplicates policy), compared with or
// without regard to case, with change notifications that BeginUpdate/EndUpdate hold back until the
// outermost EndUpdate. Objects are attached, not owned.
#include "rtl/Event.h"
#include "rtl/Strings.h"

#include <functional>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    ~TStringList() override;

    int Count() const override { return static_cast<int>(m_items.size()); }
    String Get(int index) const override;
    void Put(int index, const String& text) override;
    TObject* GetObjectAt(int index) const override;
    void PutObjectAt(int index, TObject* object) override;
    void Insert(int index, const String& text) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const String& text) override;
    int AddObject(const String& text, TObject* object) override;
    void Exchange(int index1, int index2) override;
    int IndexOf(const String& text) const override;

    // Binary search of a sorted list: true when found; `index` is where the text is or would go.
    bool Find(const String& text, int& index) const;
    virtual void Sort();
    // Sorts with a comparison of two indexes (<0, 0, >0).
    void CustomSort(const std::function<int(TStringList& list, int index1, int index2)>& compare);

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return m_duplicates; }
    void SetDuplicates(TDuplicates duplicates) { m_duplicates = duplicates; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    int CompareStrings(const String& a, const String& b) const override;
    virtual void Changed();
    virtual void Changing();

private:
    struct TItem {
        String Text;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index, int limit) const;
    void InsertItem(int index, const String& text, TObject* object);
    [[noreturn]] void SortedListError() const;

    std::vector<TItem> m_items;
    bool m_sorted = false;
    TDuplicates m_duplicates = dupIgnore;
    bool m_caseSensitive = false;
};
