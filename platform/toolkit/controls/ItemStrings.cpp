#include "toolkit/controls/ItemStrings.h"

#include "toolkit/controls/WinControl.h"

#include <algorithm>

const TItemMessages kListBoxMessages{LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_ADDSTRING, LB_INSERTSTRING,
                                     LB_DELETESTRING, LB_RESETCONTENT, LB_GETITEMDATA, LB_SETITEMDATA,
                                     LB_GETCURSEL, LB_SETCURSEL, static_cast<UINT>(LB_ERR),
                                     static_cast<UINT>(LB_ERRSPACE)};
const TItemMessages kComboBoxMessages{CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_ADDSTRING, CB_INSERTSTRING,
                                      CB_DELETESTRING, CB_RESETCONTENT, CB_GETITEMDATA, CB_SETITEMDATA,
                                      CB_GETCURSEL, CB_SETCURSEL, static_cast<UINT>(CB_ERR),
                                      static_cast<UINT>(CB_ERRSPACE)};

TItemStrings::TItemStrings(TWinControl& control, const TItemMessages& messages)
    : m_control(control), m_messages(messages)
{
}

bool TItemStrings::Live() const
{
    return m_control.HandleAllocated();
}

LRESULT TItemStrings::Send(UINT msg, WPARAM wparam, LPARAM lparam) const
{
    return ::SendMessageW(const_cast<TWinControl&>(m_control).Handle(), msg, wparam, lparam);
}

void TItemStrings::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        IndexError(index);
}

int TItemStrings::Count() const
{
    return Live() ? static_cast<int>(Send(m_messages.GetCount)) : static_cast<int>(m_saved.size());
}

String TItemStrings::Get(int index) const
{
    CheckIndex(index, Count());
    if (!Live())
        return m_saved[static_cast<size_t>(index)].first;
    const auto length = Send(m_messages.GetTextLen, static_cast<WPARAM>(index));
    String text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const auto copied = Send(m_messages.GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(copied, 0)));
    return text;
}

void TItemStrings::Put(int index, const String& text)
{
    // A new line in the old one's place, with the old one's object and selection.
    TObject* object = GetObjectAt(index);
    const int selected = Live() ? static_cast<int>(Send(m_messages.GetCurSel)) : -1;
    Delete(index);
    InsertObject(index, text, object);
    if (selected == index)
        Send(m_messages.SetCurSel, static_cast<WPARAM>(index));
}

TObject* TItemStrings::GetObjectAt(int index) const
{
    CheckIndex(index, Count());
    if (!Live())
        return m_saved[static_cast<size_t>(index)].second;
    const LRESULT data = Send(m_messages.GetItemData, static_cast<WPARAM>(index));
    return data == static_cast<LRESULT>(static_cast<int>(m_messages.Error)) ? nullptr
                                                                           : reinterpret_cast<TObject*>(data);
}

void TItemStrings::PutObjectAt(int index, TObject* object)
{
    CheckIndex(index, Count());
    if (!Live()) {
        m_saved[static_cast<size_t>(index)].second = object;
        return;
    }
    Send(m_messages.SetItemData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

int TItemStrings::SortedPosition(const String& text) const
{
    // The system sorts without regard to case; the saved lines follow the same order.
    const auto it = std::upper_bound(m_saved.begin(), m_saved.end(), text, [](const String& a, const auto& b) {
        return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                                b.first.c_str(), static_cast<int>(b.first.size())) == CSTR_LESS_THAN;
    });
    return static_cast<int>(it - m_saved.begin());
}

int TItemStrings::InsertLive(int index, const String& text, bool sorted)
{
    const LRESULT result = sorted ? Send(m_messages.AddString, 0, reinterpret_cast<LPARAM>(text.c_str()))
                                  : Send(m_messages.InsertString, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(text.c_str()));
    if (result == static_cast<LRESULT>(static_cast<int>(m_messages.Error)) ||
        result == static_cast<LRESULT>(static_cast<int>(m_messages.ErrSpace)))
        throw EOutOfMemory(L"Not enough room in the list for another item");
    return static_cast<int>(result);
}

int TItemStrings::Add(const String& text)
{
    if (!Live()) {
        const int index = m_sorted ? SortedPosition(text) : static_cast<int>(m_saved.size());
        m_saved.insert(m_saved.begin() + index, {text, nullptr});
        return index;
    }
    return InsertLive(-1, text, m_sorted);
}

void TItemStrings::Insert(int index, const String& text)
{
    CheckIndex(index, Count() + 1);
    if (!Live()) {
        m_saved.insert(m_saved.begin() + index, {text, nullptr});
        return;
    }
    InsertLive(index, text, false);
}

void TItemStrings::Delete(int index)
{
    CheckIndex(index, Count());
    if (!Live()) {
        m_saved.erase(m_saved.begin() + index);
        return;
    }
    Send(m_messages.DeleteString, static_cast<WPARAM>(index));
}

void TItemStrings::Clear()
{
    m_saved.clear();
    if (Live())
        Send(m_messages.ResetContent);
}

void TItemStrings::SetSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted && !Live())
        std::stable_sort(m_saved.begin(), m_saved.end(), [](const auto& a, const auto& b) {
            return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.first.c_str(),
                                    static_cast<int>(a.first.size()), b.first.c_str(),
                                    static_cast<int>(b.first.size())) == CSTR_LESS_THAN;
        });
}

void TItemStrings::SetUpdateState(bool updating)
{
    if (!Live())
        return;
    Send(WM_SETREDRAW, updating ? FALSE : TRUE);
    if (!updating)
        m_control.Invalidate();
}

void TItemStrings::WindowCreated()
{
    const auto saved = std::move(m_saved);
    m_saved.clear();
    for (const auto& [text, object] : saved) {
        const int index = InsertLive(-1, text, m_sorted);
        Send(m_messages.SetItemData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
    }
}

void TItemStrings::WindowDestroying()
{
    std::vector<std::pair<String, TObject*>> lines;
    const int count = Count();
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.emplace_back(Get(i), GetObjectAt(i));
    m_saved = std::move(lines);
}
