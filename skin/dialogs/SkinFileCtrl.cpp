#include "skin/dialogs/SkinFileCtrl.h"

#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "skin/dialogs/FileDialogNames.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Screen.h"

#include <windows.h>

#include <cwctype>

namespace {

constexpr int kHourglassFromEntry = 100;

bool SameFileName(const String& a, const String& b)
{
    return a.size() == b.size() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                        static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool HasWildcard(const String& text) { return text.find_first_of(L"*?") != String::npos; }

String CurrentDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return length > 0 && length <= MAX_PATH ? String(buffer, length) : String();
}

DWORD AttributeBits(TskFileType type)
{
    static const TskFileAttr members[] = {skftReadOnly, skftHidden, skftSystem, skftVolumeID, skftDirectory, skftArchive};
    DWORD bits = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (type.Contains(members[bit]))
            bits |= 1u << bit;
    return bits;
}

// Restores the screen cursor however the reading ends.
class TCursorRestorer {
public:
    TCursorRestorer() : m_saved(Screen ? Screen->Cursor() : crDefault) {}
    ~TCursorRestorer()
    {
        if (Screen)
            Screen->SetCursor(m_saved);
    }
    TCursorRestorer(const TCursorRestorer&) = delete;
    TCursorRestorer& operator=(const TCursorRestorer&) = delete;

private:
    TCursor m_saved;
};

}  // namespace

bool IsExistingDirectory(const String& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

String FullFolderPath(const String& path)
{
    if (path.empty())
        return path;
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (written == 0 || written >= size)
        return path;
    full.resize(written);
    return full;
}

// ---- TskSkinFileListBox ---------------------------------------------------------------------------

TskSkinFileListBox::TskSkinFileListBox(TComponent* owner) : TskSkinListBox(owner), m_directory(CurrentDirectory())
{
    SetWidth(145);
    SetMultiSelect(false);
    SetSorted(true);
}

void TskSkinFileListBox::CreateWnd()
{
    TskSkinListBox::CreateWnd();
    ReadFileNames();
}

void TskSkinFileListBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinListBox::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_fileEdit)
        m_fileEdit = nullptr;
    if (component == m_filterCombo)
        m_filterCombo = nullptr;
}

void TskSkinFileListBox::ReadFileNames()
{
    if (!HandleAllocated())
        return;
    if (!IsExistingDirectory(m_directory))
        throw EInOutError(L"The folder \"" + m_directory + L"\" cannot be read.");
    const DWORD wanted = AttributeBits(m_fileType);
    // As the toolkit's FindFirst: hidden, system, volume and folder entries only when asked for.
    const DWORD excluded = ~wanted & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x08 | FILE_ATTRIBUTE_DIRECTORY);
    const bool anyFile = m_fileType.Contains(skftNormal);
    Items()->Clear();
    TCursorRestorer cursor;
    String::size_type start = 0;
    while (start <= m_mask.size()) {
        const auto end = std::min(m_mask.find(L';', start), m_mask.size());
        const String part = m_mask.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW(AppendFileName(m_directory, part).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            if ((found.dwFileAttributes & excluded) != 0)
                continue;
            if (!anyFile && (found.dwFileAttributes & wanted) == 0)
                continue;
            const String name = found.cFileName;
            const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const int at = Items()->Add(folder ? L"[" + name + L"]" : name);
            if (at == kHourglassFromEntry && Screen)
                Screen->SetCursor(crHourGlass);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    Change();
}

void TskSkinFileListBox::Change()
{
    m_lastIndex = ItemIndex();
    if (m_fileEdit) {
        const String entry = SelectedEntry();
        m_fileEdit->SetText(entry.empty() ? m_mask : entry);
        m_fileEdit->SelectAll();
    }
    if (OnChange)
        OnChange(this);
}

void TskSkinFileListBox::ListBoxClick()
{
    TskSkinListBox::ListBoxClick();
    if (ItemIndex() != m_lastIndex)
        Change();
}

String TskSkinFileListBox::SelectedEntry() const
{
    const int index = ItemIndex();
    if (index < 0 || index >= Items()->Count() || !Selected(index))
        return {};
    return Items()->Get(index);
}

void TskSkinFileListBox::SelectEntry(const String& name)
{
    if (SameFileName(name, SelectedEntry()))
        return;
    int found = -1;
    for (int index = 0; index < Items()->Count() && found < 0; ++index)
        if (SameFileName(Items()->Get(index), name))
            found = index;
    SetItemIndex(found);
    Change();
}

String TskSkinFileListBox::GetFileName()
{
    const String entry = SelectedEntry();
    return entry.empty() ? String() : AppendFileName(m_directory, entry);
}

void TskSkinFileListBox::SetDirectory(const String& path)
{
    const String resolved = ResolveTypedPath(m_directory, path);
    if (SameFileName(resolved, m_directory))
        return;
    if (!IsExistingDirectory(resolved))
        throw EInOutError(L"The folder \"" + path + L"\" does not exist.");
    m_directory = resolved;
    ReadFileNames();
}

void TskSkinFileListBox::SetFileName(const String& text)
{
    if (text.empty() || SameFileName(text, GetFileName()))
        return;
    String typed = text;
    if (typed.size() >= 2 && typed.front() == L'[' && typed.back() == L']')
        typed = typed.substr(1, typed.size() - 2);
    const String resolved = ResolveTypedPath(m_directory, typed);
    String folder = ExtractFileDir(resolved);
    String name = ExtractFileName(resolved);
    if (!HasWildcard(name) && IsExistingDirectory(resolved)) {
        folder = resolved;
        name.clear();
    }
    SetDirectory(folder);
    if (HasWildcard(name)) {
        SetMask(name);
    } else if (!name.empty()) {
        SelectEntry(name);
        if (FileExists(AppendFileName(m_directory, name)) && SelectedEntry().empty()) {
            SetMask(name);
            SelectEntry(name);
        }
    }
}

void TskSkinFileListBox::SetMask(const String& value)
{
    if (value == m_mask)
        return;
    m_mask = value;
    ReadFileNames();
}

void TskSkinFileListBox::SetFileType(TskFileType value)
{
    if (value == m_fileType)
        return;
    m_fileType = value;
    ReadFileNames();
}

void TskSkinFileListBox::SetFileEdit(TEdit* value)
{
    if (m_fileEdit)
        m_fileEdit->RemoveFreeNotification(this);
    m_fileEdit = value;
    if (!m_fileEdit)
        return;
    m_fileEdit->FreeNotification(this);
    const String entry = SelectedEntry();
    m_fileEdit->SetText(entry.empty() ? m_mask : entry);
}

// ---- TskSkinFilterComboBox ------------------------------------------------------------------------

const wchar_t* const TskSkinFilterComboBox::kDefaultFilter = L"All files (*.*)|*.*";

// The entries live on the control, not its window: a choice made before the window exists, or
// before the window is made again, stays chosen.
TskSkinFilterComboBox::TskSkinFilterComboBox(TComponent* owner) : TskSkinComboBox(owner)
{
    ParseFilter();
}

void TskSkinFilterComboBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinComboBox::Notification(component, operation);
    if (operation == opRemove && component == m_fileList)
        m_fileList = nullptr;
}

void TskSkinFilterComboBox::ParseFilter()
{
    Items()->Clear();
    m_maskList.clear();
    for (const TskFilterEntry& entry : ParseFilterText(m_filter)) {
        Items()->Add(entry.Description);
        m_maskList.push_back(entry.Mask);
    }
    SetItemIndex(0);
}

String TskSkinFilterComboBox::CurrentMask()
{
    if (Items()->Count() == 0 || m_maskList.empty())
        return L"*.*";
    if (ItemIndex() < 0)
        SetItemIndex(Items()->Count() - 1);
    const int index = ItemIndex();
    return index >= 0 && index < static_cast<int>(m_maskList.size()) ? m_maskList[index] : String(L"*.*");
}

void TskSkinFilterComboBox::SetFilter(const String& value)
{
    if (SameFileName(value, m_filter))
        return;
    m_filter = value;
    ParseFilter();
    Change();
}

void TskSkinFilterComboBox::SetFileList(TskSkinFileListBox* value)
{
    if (m_fileList) {
        m_fileList->m_filterCombo = nullptr;
        m_fileList->RemoveFreeNotification(this);
    }
    m_fileList = value;
    if (!m_fileList)
        return;
    m_fileList->FreeNotification(this);
    m_fileList->m_filterCombo = this;
}

void TskSkinFilterComboBox::Change()
{
    if (m_fileList)
        m_fileList->SetMask(CurrentMask());
    TskSkinComboBox::Change();
}
