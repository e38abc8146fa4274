#pragma once
// The Items of a list box or combo box: a TStrings whose lines live in the system control while
// it has a window, and in the wrapper while it has none (before its first window, and while a
// style change recreates it), so nothing is lost across a RecreateWnd.
#include "rtl/Strings.h"

#include <windows.h>

#include <utility>
#include <vector>

class TWinControl;

// The message numbers of one kind of list: LB_ for list boxes, CB_ for combo boxes.
struct TItemMessages {
    UINT GetCount, GetText, GetTextLen, AddString, InsertString, DeleteString, ResetContent;
    UINT GetItemData, SetItemData, GetCurSel, SetCurSel, Error, ErrSpace;
};

extern const TItemMessages kListBoxMessages;
extern const TItemMessages kComboBoxMessages;

class TItemStrings : public TStrings {
public:
    TItemStrings(TWinControl& control, const TItemMessages& messages);

    int Count() const override;
    String Get(int index) const override;
    void Put(int index, const String& text) override;
    TObject* GetObjectAt(int index) const override;
    void PutObjectAt(int index, TObject* object) override;
    int Add(const String& text) override;
    void Insert(int index, const String& text) override;
    void Delete(int index) override;
    void Clear() override;

    // The control's window comes and goes: the lines move into it and out of it.
    void WindowCreated();
    void WindowDestroying();
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);

protected:
    void SetUpdateState(bool updating) override;

private:
    bool Live() const;
    LRESULT Send(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) const;
    void CheckIndex(int index, int limit) const;
    int InsertLive(int index, const String& text, bool sorted);
    int SortedPosition(const String& text) const;

    TWinControl& m_control;
    const TItemMessages& m_messages;
    std::vector<std::pair<String, TObject*>> m_saved;  // the lines while there is no window
    bool m_sorted = false;
};
