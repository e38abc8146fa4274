#include "skin/shell/ShellListView.h"

#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/SkinResourceStrings.h"
#include "skin/form/SkinData.h"
#include "skin/shell/ShellItems.h"
#include "skin/shell/ShellNames.h"
#include "skin/shell/ShellScopes.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/forms/Screen.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <numeric>

namespace {

int CompareLocaleText(const String& a, const String& b)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                            static_cast<int>(b.size())) - CSTR_EQUAL;
}

// Posted after a fill that put only the first page in order.
constexpr UINT WM_ORDER_REMAINING_ROWS = WM_APP + 0x243;

template <typename T>
int CompareValues(T a, T b)
{
    return a == b ? 0 : (a > b ? 1 : -1);
}

// Whether a folder's path names an item of the folder shown, as an ordinary folder there does. The
// desktop lists the namespace's folders (the documents, the computer, the Unix root) beside its own
// folder's items: none of them is taken for an ordinary one.
bool IsOrdinaryFolderOf(const String& folderPath, const TskShellFolder* shown)
{
    if (!shown || shown->IsDesktop())
        return false;
    const String shownPath = shown->FileSystemPath();
    return !shownPath.empty() &&
           SameText(ExtractFilePath(ExcludeTrailingPathDelimiter(folderPath)), IncludeTrailingPathDelimiter(shownPath));
}

}  // namespace

TskCustomShellListView::TskCustomShellListView(TComponent* owner)
    : TskSkinCustomListView(owner), m_smallRowIcons(SystemImageList(false)), m_largeRowIcons(SystemImageList(true))
{
    SetOwnerData(true);
    SetHideSelection(false);
}

TskCustomShellListView::~TskCustomShellListView()
{
    SetShellTreeView(nullptr);
    SetShellComboBox(nullptr);
    ClearFolders();  // the rows point into the folder: they go first
    m_currentFolder.reset();
}

void TskCustomShellListView::SetRoot(const String& value)
{
    if (SameText(value, m_root))
        return;
    m_previousRoot = m_root;
    m_root = value;
    LoadRoot();
    m_rootPending = true;
    Reload();
}

void TskCustomShellListView::LoadRoot()
{
    // A root the shell refuses leaves the folder shown as it is.
    std::unique_ptr<TskShellFolder> folder;
    OpenRootFolder(folder, m_previousRoot, m_root);
    // The rows point into the folder shown: they go before it.
    ClearFolders();
    m_currentFolder = std::move(folder);
}

void TskCustomShellListView::SetMask(const String& value)
{
    if (value == m_mask)
        return;
    m_mask = value;
    Reload();
}

void TskCustomShellListView::SetObjectTypes(TShellObjectTypes value)
{
    m_objectTypes = value;
    if (!ComponentState().Contains(csLoading))
        Reload();
}

void TskCustomShellListView::SetSorted(bool value)
{
    if (value == m_sorted)
        return;
    m_sorted = value;
    FillItems();
}

void TskCustomShellListView::SetViewStyle(TViewStyle style)
{
    TskSkinCustomListView::SetViewStyle(style);
    if (style == vsReport)
        BuildReportColumns();
}

void TskCustomShellListView::SetAutoRefresh(bool value)
{
    m_autoRefresh = value;
    if (ComponentState().Contains(csLoading))
        return;
    delete m_watcher;
    m_watcher = nullptr;
    if (value && m_currentFolder) {
        m_watcher = new TskShellChangeNotifier(this);
        m_watcher->SetWatchSubTree(false);
        m_watcher->SetRoot(m_currentFolder->ParsingName());
        m_watcher->SetOnChange([this] { RefreshView(); });
    }
}

String TskCustomShellListView::CurrentPath() const
{
    return m_currentFolder ? m_currentFolder->ParsingName() : String();
}

void TskCustomShellListView::OpenPath(const String& text)
{
    TIdList id = ParsePath(text);
    OpenIdList(id.Get());
}

void TskCustomShellListView::OpenIdList(LPCITEMIDLIST fullIdList)
{
    if (m_syncing || !fullIdList)
        return;
    if (m_currentFolder && IdListsEqual(m_currentFolder->FullIdList(), fullIdList))
        return;
    // The id may lie inside a wrapper of the rows or the folder: copy it before they go.
    TIdList id = IdListCopy(fullIdList);
    ClearFolders();
    m_currentFolder.reset();
    m_rootPending = false;
    m_currentFolder = CreateFolderFromIdList(id.Get());
    Reload();
    if (OnFolderChanged)
        OnFolderChanged(this);
}

void TskCustomShellListView::FollowIdList(LPCITEMIDLIST fullIdList)
{
    if (m_syncing || (m_currentFolder && IdListsEqual(m_currentFolder->FullIdList(), fullIdList)))
        return;
    OpenIdList(fullIdList);
}

void TskCustomShellListView::GoUp()
{
    if (!m_currentFolder || m_currentFolder->IsDesktop())
        return;
    TIdList up = IdListCopy(m_currentFolder->FullIdList());
    IdListStripLast(up.Get());
    OpenIdList(up.Get());
}

void TskCustomShellListView::RefreshView()
{
    if (!m_currentFolder)
        return;
    // Types may have been registered or changed since the last look.
    for (std::map<String, int>& kept : m_typeIconIndexes)
        kept.clear();
    m_smallRowIcons.Clear();
    m_largeRowIcons.Clear();
    const int selected = HandleAllocated() ? ItemIndex() : -1;
    if (HandleAllocated())
        SetItemIndex(-1);
    // The same folder read again is no navigation: OnFolderChanged stays quiet, so a dialog's
    // history does not take the folder a second time.
    TIdList copy = IdListCopy(m_currentFolder->FullIdList());
    ClearFolders();
    m_currentFolder.reset();
    m_rootPending = false;
    m_currentFolder = CreateFolderFromIdList(copy.Get());
    Reload();
    if (selected >= 0 && selected < ItemCount())
        SetItemIndex(selected);
}

void TskCustomShellListView::Reload()
{
    if (m_syncing)
        return;
    TFlagScope syncing(m_syncing);
    const bool autoRefresh = m_autoRefresh;
    SetAutoRefresh(false);
    SyncLinkedControls();
    FillItems();
    if (ViewStyle() == vsReport)
        BuildReportColumns();
    SetAutoRefresh(autoRefresh);
}

bool TskCustomShellListView::MaskAllows(TskShellFolder* item) const
{
    return FileMaskAllows(m_mask, ExtractFileName(item->FileSystemPath()));
}

int TskCustomShellListView::RowIconIndex(TskShellFolder* item)
{
    constexpr int kIconPerFile = -3;
    const bool large = ViewStyle() == vsIcon;
    const String path = item->FileSystemPath();
    if (item->IsFolder()) {
        // The shell looks for a folder's own icon in the folder (three reads of its desktop.ini under
        // Wine, tens of milliseconds a folder); one without one shows the plain folder icon. Only a
        // folder of the file system that lies in the folder shown: a drive, the Unix root or a special
        // folder on the desktop has an icon of its own, and kept as the plain one it would show on
        // every folder opened later.
        if (FolderMayBeCustomized(path) || !IsOrdinaryFolderOf(path, m_currentFolder.get()))
            return item->IconIndex(large);
        int& plain = m_plainFolderIconIndex[large ? 1 : 0];
        if (plain < 0)
            plain = item->IconIndex(large);
        return plain;
    }
    if (path.empty())
        return item->IconIndex(large);
    std::map<String, int>& kept = m_typeIconIndexes[large ? 1 : 0];
    const String extension = LowerCase(ExtractFileExt(path));
    auto found = kept.find(extension);
    if (found == kept.end()) {
        const int index = TypeHasIconPerFile(extension) ? kIconPerFile : item->IconIndex(large);
        if (index == -1)
            return index;  // no answer this time: asked again for the next file of the type
        found = kept.emplace(extension, index).first;
    }
    return found->second == kIconPerFile ? item->IconIndex(large) : found->second;
}

void TskCustomShellListView::FillItems()
{
    if (ComponentState().Contains(csLoading) && !HandleAllocated())
        return;
    Items()->BeginUpdate();
    try {
        ClearFolders();
        THourGlass hourGlass;
        TErrorModeScope quiet;
        IShellFolder* folder = m_currentFolder ? m_currentFolder->FolderIntf() : nullptr;
        // Reading every file's name for a mask that takes them all would cost as much as the listing.
        const bool everyName = FileMaskAllowsEveryName(m_mask);
        for (TIdList& id : EnumerateChildren(folder, nullptr, ObjectTypesToEnumFlags(m_objectTypes))) {
            std::unique_ptr<TskShellFolder> item = WrapListedChild(m_currentFolder.get(), std::move(id));
            bool canAdd = item->IsFolder() || everyName || MaskAllows(item.get());
            if (OnAddFolder)
                OnAddFolder(this, item.get(), canAdd);
            if (canAdd)
                m_itemFolders.push_back(std::move(item));
        }
        Items()->SetCount(ItemCount());
        if (m_sorted)
            OrderFirstPage();
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    if (HandleAllocated())
        ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TskCustomShellListView::ClearFolders()
{
    if (!ComponentState().Contains(csDestroying))
        Items()->SetCount(0);
    m_itemFolders.clear();
    m_orderedRows = 0;
    // The plain folder's icon is the answer for the folder shown: a folder of another kind shown
    // next must not inherit it.
    m_plainFolderIconIndex[0] = m_plainFolderIconIndex[1] = -1;
}

int TskCustomShellListView::FirstPageRows() const
{
    // The window counts whole rows (and every item in the icon styles); one more for a row cut at
    // the bottom. A row beyond asked for sooner puts the rest in order then.
    const int count = ItemCount();
    if (!HandleAllocated() || (ViewStyle() != vsReport && ViewStyle() != vsList))
        return count;
    const int perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    const int top = std::max(0, static_cast<int>(Send(LVM_GETTOPINDEX)));
    return perPage > 0 ? std::min(count, top + perPage + 1) : count;
}

void TskCustomShellListView::OrderFirstPage()
{
    const int rows = FirstPageRows();
    OrderRows(-1, false, 0, rows);
    if (m_orderedRows < ItemCount())
        ::PostMessageW(Handle(), WM_ORDER_REMAINING_ROWS, 0, 0);
}

void TskCustomShellListView::OrderRemainingRows() const
{
    // The order is the view's state that its readers only see settled: a const reader settles it.
    if (m_orderedRows < ItemCount())
        const_cast<TskCustomShellListView*>(this)->OrderRows(-1, false, m_orderedRows, ItemCount());
}

void TskCustomShellListView::SortItems(int column, bool descending)
{
    OrderRows(column, descending, 0, ItemCount());
    if (HandleAllocated())
        ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TskCustomShellListView::OrderRows(int column, bool descending, int from, int placed)
{
    // Every key an order needs is read once per item, not once per comparison.
    struct TKey {
        bool folder = false;
        String name;
        std::int64_t size = 0;
        TDateTime written = 0;
        String detail;
    };
    const int count = ItemCount();
    std::vector<TKey> keys(static_cast<size_t>(count));
    const bool fileSystem = column > 0 && m_currentFolder && (m_currentFolder->Properties() & propFileSystem);
    for (int i = from; i < count; ++i) {
        TskShellFolder* item = m_itemFolders[static_cast<size_t>(i)].get();
        TKey& key = keys[static_cast<size_t>(i)];
        key.folder = item->IsFolder();
        if (column == 0)
            key.name = item->DisplayName();
        if ((column == 1 || column == 3) && fileSystem) {
            try {
                const WIN32_FIND_DATAW record = item->FindData();
                key.size = FindDataSize(record);
                key.written = FindDataWriteTime(record);
            } catch (const EInvalidPath&) {
                key.size = -1;  // gone meanwhile: sorts as the smallest and oldest
                key.written = -1.0;
            }
        }
        if (column == 2 || column >= 4 || ((column == 1 || column == 3) && !fileSystem)) {
            item->LoadColumnDetails(m_currentFolder.get(), HandleAllocated() ? Handle() : nullptr,
                                    std::max(4, column + 1));
            key.detail = item->DetailTextOrEmpty(column);
        }
    }
    IShellFolder* folder = m_currentFolder ? m_currentFolder->FolderIntf() : nullptr;
    auto compare = [&](int a, int b) {
        const TKey& ka = keys[static_cast<size_t>(a)];
        const TKey& kb = keys[static_cast<size_t>(b)];
        int r = CompareValues(kb.folder, ka.folder);  // folders first
        if (r == 0 && column >= 0) {
            if (column == 0)
                r = CompareLocaleText(ka.name, kb.name);
            else if ((column == 1 || column == 3) && fileSystem)
                r = column == 1 ? (ka.folder ? 0 : CompareValues(ka.size, kb.size)) : CompareValues(ka.written, kb.written);
            else
                r = CompareLocaleText(ka.detail, kb.detail);
        }
        if (r == 0)
            r = CompareChildIds(folder, m_itemFolders[static_cast<size_t>(a)]->LocalIdList(),
                                m_itemFolders[static_cast<size_t>(b)]->LocalIdList());
        return descending ? -r : r;
    };
    // Ties (the shell's comparison gives 0 for names that differ only in letter case) keep the
    // rows' present order, which keeps the order strict.
    auto before = [&](int a, int b) {
        const int r = compare(a, b);
        return r != 0 ? r < 0 : a < b;
    };
    std::vector<int> order(static_cast<size_t>(count - from));
    std::iota(order.begin(), order.end(), from);
    // Puts a part in order as far as `needed` rows and gives the end of the rows it placed. A folder
    // is mostly listed by name already (NTFS and Wine list in name order), which n - 1 comparisons
    // confirm. Else the rows shown first need only the smallest items: a heap of them, one
    // comparison for most other items, rather than n log n calls into the shell for the whole part.
    using TOrderIt = std::vector<int>::iterator;
    auto orderPart = [&](TOrderIt begin, TOrderIt end, std::ptrdiff_t needed) {
        if (needed <= 0)
            return begin;
        if (std::is_sorted(begin, end, before))
            return end;
        if (needed >= end - begin) {
            std::sort(begin, end, before);
            return end;
        }
        std::partial_sort(begin, begin + needed, end, before);
        return begin + needed;
    };
    // Folders and files apart first (folders first upwards), each in the listing's order.
    const auto split = std::stable_partition(order.begin(), order.end(), [&](int i) {
        return keys[static_cast<size_t>(i)].folder != descending;
    });
    const std::ptrdiff_t needed = std::max(0, placed - from);
    auto placedEnd = orderPart(order.begin(), split, needed);
    if (placedEnd == split)
        placedEnd = orderPart(split, order.end(), needed - (split - order.begin()));
    std::vector<std::unique_ptr<TskShellFolder>> sorted;
    sorted.reserve(order.size());
    for (int index : order)
        sorted.push_back(std::move(m_itemFolders[static_cast<size_t>(index)]));
    std::move(sorted.begin(), sorted.end(), m_itemFolders.begin() + from);
    m_orderedRows = from + static_cast<int>(placedEnd - order.begin());
}

void TskCustomShellListView::GetSelectedFiles(TStrings* files) const
{
    files->Clear();
    if (!HandleAllocated())
        return;
    for (int row = -1; (row = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;) {
        TskShellFolder* item = ItemFolder(row);
        if (item && !item->IsFolder())
            files->Add(item->FileSystemPath());
    }
}

String TskCustomShellListView::SelectedFileName() const
{
    TskShellFolder* item = SelectedItemFolder();
    return item && !item->IsFolder() ? item->FileSystemPath() : String();
}

TskShellFolder* TskCustomShellListView::ItemFolder(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    if (index >= m_orderedRows)
        OrderRemainingRows();
    return m_itemFolders[static_cast<size_t>(index)].get();
}

TskShellFolder* TskCustomShellListView::SelectedItemFolder() const
{
    return ItemFolder(ItemIndex());
}

void TskCustomShellListView::RenameSelected()
{
    const int row = ItemIndex();
    if (row >= 0 && HandleAllocated()) {
        SetFocus();
        ::SendMessageW(Handle(), LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
    }
}

bool TskCustomShellListView::LabelEditing() const
{
    return HandleAllocated() && Send(LVM_GETEDITCONTROL) != 0;
}

void TskCustomShellListView::BuildReportColumns()
{
    if (!m_currentFolder || !m_currentFolder->FolderIntf())
        return;
    m_currentFolder->SetOwnerWnd(HandleAllocated() ? Handle() : nullptr);
    std::vector<TColumnLayout> wanted;
    constexpr int kMostColumns = 64;  // a folder that answers for every column ends somewhere
    if (IShellFolder2* folder2 = m_currentFolder->Folder2Interface()) {
        bool onByDefaultSeen = false;
        SHELLDETAILS details{};
        for (int column = 0; column < kMostColumns && SUCCEEDED(folder2->GetDetailsOf(nullptr, column, &details)); ++column) {
            SHCOLSTATEF state = 0;
            if (FAILED(folder2->GetDefaultColumnState(column, &state)))
                state = 0;
            const bool onByDefault = (state & SHCOLSTATE_ONBYDEFAULT) != 0;
            if (onByDefaultSeen && !onByDefault) {
                StrRetToText(nullptr, details.str);  // frees the caption
                break;
            }
            onByDefaultSeen = onByDefaultSeen || onByDefault;
            AddColumnFromDetails(details, wanted);
            details = {};
        }
    } else if (IShellDetails* shellDetails = m_currentFolder->DetailsInterface()) {
        SHELLDETAILS details{};
        for (int column = 0; column < kMostColumns && SUCCEEDED(shellDetails->GetDetailsOf(nullptr, column, &details)); ++column) {
            if (!AddColumnFromDetails(details, wanted))
                break;
            details = {};
        }
    } else {
        AddDefaultColumns((m_currentFolder->Properties() & propFileSystem) ? 4 : 1, wanted);
    }
    ApplyColumns(wanted);
}

void TskCustomShellListView::ApplyColumns(const std::vector<TColumnLayout>& wanted)
{
    // The same columns as shown (the usual case between two folders of the disk): nothing to do;
    // rebuilding them makes the window lay out every row again for each column.
    bool same = Columns()->Count() == static_cast<int>(wanted.size());
    for (int i = 0; same && i < Columns()->Count(); ++i) {
        const TListColumn* column = Columns()->Items(i);
        const TColumnLayout& layout = wanted[static_cast<size_t>(i)];
        same = column->Caption() == layout.caption && column->Alignment() == layout.alignment;
    }
    if (same)
        return;
    if (HandleAllocated())
        Send(WM_SETREDRAW, FALSE);
    Columns()->BeginUpdate();
    try {
        Columns()->Clear();
        for (const TColumnLayout& layout : wanted) {
            TListColumn* column = Columns()->Add();
            column->SetCaption(layout.caption);
            column->SetAlignment(layout.alignment);
            column->SetWidth(layout.width);
        }
    } catch (...) {
        Columns()->EndUpdate();
        if (HandleAllocated())
            Send(WM_SETREDRAW, TRUE);
        throw;
    }
    Columns()->EndUpdate();
    if (HandleAllocated()) {
        Send(WM_SETREDRAW, TRUE);
        ::InvalidateRect(Handle(), nullptr, TRUE);
    }
}

namespace {

int CharacterWidth(TFont* font)
{
    TWindowDC dc(nullptr);
    TSelectObject selected(dc.Get(), font->Handle());
    SIZE size{};
    ::GetTextExtentPoint32W(dc.Get(), L"X", 1, &size);
    return size.cx;
}

}  // namespace

bool TskCustomShellListView::AddColumnFromDetails(const SHELLDETAILS& details, std::vector<TColumnLayout>& columns)
{
    SHELLDETAILS copy = details;
    const String caption = StrRetToText(nullptr, copy.str);
    if (caption.empty())
        return true;
    if (std::any_of(columns.begin(), columns.end(), [&](const TColumnLayout& used) { return SameText(used.caption, caption); }))
        return false;
    const TAlignment alignment = details.fmt == LVCFMT_RIGHT ? taRightJustify : details.fmt == LVCFMT_CENTER ? taCenter : taLeftJustify;
    columns.push_back({caption, alignment, details.cxChar * CharacterWidth(Font())});
    return true;
}

void TskCustomShellListView::AddDefaultColumns(int count, std::vector<TColumnLayout>& columns)
{
    struct TDefaultColumn {
        const wchar_t* key;
        const wchar_t* text;
        TAlignment alignment;
        int characters;
    };
    static constexpr TDefaultColumn kColumns[] = {
        {L"FLV_NAME", L"Name", taLeftJustify, 25}, {L"FLV_SIZE", L"Size", taRightJustify, 10},
        {L"FLV_TYPE", L"Type", taLeftJustify, 10}, {L"FLV_MODIFIED", L"Modified", taLeftJustify, 14}};
    const int characterWidth = CharacterWidth(Font());
    for (int i = 0; i < count && i < 4; ++i) {
        String caption;
        if (SkinData() && SkinData()->ResourceStrData())
            caption = SkinData()->ResourceStrData()->GetResStr(kColumns[i].key);
        if (caption.empty())
            caption = kColumns[i].text;
        columns.push_back({caption, kColumns[i].alignment, kColumns[i].characters * characterWidth});
    }
}

bool TskCustomShellListView::OwnerDataFetch(TListItem* item, TItemRequest request)
{
    const int row = item->Index();
    TskShellFolder* folder = ItemFolder(row);
    if (!folder)
        return true;
    // The one row object is filled for the row the window asks about: without a row index its
    // setters do not redraw that row (which would ask again, for ever), and what they report is no
    // change of the list (passed on, it would lay the view out again and ask for another row
    // through the same object while this one is being filled).
    TFlagScope fetching(m_fetching);
    item->SetIndexForOwnerData(-1);
    struct TRowBack {
        TListItem* item;
        int row;
        ~TRowBack() { item->SetIndexForOwnerData(row); }
    } rowBack{item, row};
    if (request.Contains(irText))
        item->SetCaption(folder->DisplayName());
    if (request.Contains(irImage))
        item->SetImageIndex(RowIconIndex(folder));
    if (ViewStyle() == vsReport && request.Contains(irText)) {
        const int columns = Columns()->Count();
        // Only a window that exists: making it here would list the folder again under this row.
        folder->LoadColumnDetails(m_currentFolder.get(), HandleAllocated() ? Handle() : nullptr, columns);
        item->SubItems()->Clear();
        for (int column = 1; column < columns; ++column)
            item->SubItems()->Add(folder->DetailTextOrEmpty(column));
    }
    return true;
}

void TskCustomShellListView::Change(TListItem* item, TItemChange change)
{
    if (!m_fetching)
        TskSkinCustomListView::Change(item, change);
}

int TskCustomShellListView::OwnerDataFind(TItemFind find, const String& findString, POINT, void*, int startIndex,
                                          TSearchDirection, bool wrap)
{
    if ((find != ifPartialString && find != ifExactString) || startIndex == -1)
        return -1;
    OrderRemainingRows();
    return FindRowByPrefix(ItemCount(), startIndex, wrap, findString,
                           [this](int row) { return m_itemFolders[static_cast<size_t>(row)]->DisplayName(); });
}

void TskCustomShellListView::ColClick(TListColumn* column)
{
    TskSkinCustomListView::ColClick(column);
    const int index = column->Index();
    m_previousSortColumn = m_sortColumn;
    m_sortColumn = index;
    m_sortDescending = (m_sortColumn == m_previousSortColumn && m_previousSortColumn != -1) ? !m_sortDescending : false;
    Items()->BeginUpdate();
    try {
        SortItems(m_sortColumn, m_sortDescending);
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
}

void TskCustomShellListView::OpenSelectedFolder()
{
    TskShellFolder* item = SelectedItemFolder();
    if (item && item->IsFolder()) {
        TIdList id = IdListCopy(item->FullIdList());  // the wrapper goes with the rows
        OpenIdList(id.Get());
    }
}

void TskCustomShellListView::DblClick()
{
    if (m_autoNavigate)
        OpenSelectedFolder();
    TskSkinCustomListView::DblClick();
}

void TskCustomShellListView::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCustomListView::KeyDown(key, shift);
    if (!m_autoNavigate)
        return;
    switch (key) {
    case VK_BACK:
        if (!LabelEditing())
            GoUp();
        break;
    case VK_RETURN:
        if (shift.Contains(ssAlt)) {
            if (TskShellFolder* item = SelectedItemFolder())
                item->ExecuteVerb(L"properties");
            key = 0;
        } else {
            OpenSelectedFolder();
        }
        break;
    case VK_F5: RefreshView(); break;
    }
}

void TskCustomShellListView::Edit(const LVITEMW& item)
{
    TskShellFolder* folder = ItemFolder(item.iItem);
    if (!folder || !item.pszText || !*item.pszText)
        return;
    try {
        folder->Rename(item.pszText);
    } catch (const Exception&) {
        // One message, and the row keeps its name.
        Application->HandleException(this);
        return;
    }
    if (HandleAllocated())
        ::SendMessageW(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(item.iItem), static_cast<LPARAM>(item.iItem));
    ReloadLinkedTreeSelection();
}

void TskCustomShellListView::HandleVerb(const String& verb, bool& handled)
{
    if (SameText(verb, L"rename")) {
        RenameSelected();
        handled = true;
    }
}

void TskCustomShellListView::VerbDone(const String& verb, bool succeeded)
{
    if (succeeded && (SameText(verb, L"delete") || SameText(verb, L"paste")))
        RefreshView();
}

void TskCustomShellListView::ShowContextMenu(TMessage& message)
{
    TskShellFolder* item = SelectedItemFolder();
    POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    if (point.x == -1 && point.y == -1) {
        point = {0, 0};
    } else {
        ::ScreenToClient(Handle(), &point);
    }
    // The rows stay as they are: a verb that changes the folder reads it again when it is done
    // (VerbDone), and Rename edits the row in place.
    ShowShellContextMenu(this, item, point.x, point.y);
    message.Result = 1;
}

void TskCustomShellListView::WndProc(TMessage& message)
{
    if (PassToActiveContextMenu(message))
        return;
    switch (message.Msg) {
    case WM_ORDER_REMAINING_ROWS:
        OrderRemainingRows();
        return;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // The window draws its rows without icons (its image lists are empty); the icons go on
        // after, on what it drew. Custom drawing would do it row by row, but under Wine a row drawn
        // with custom draw shows its selection behind every column.
        RECT dirty{};
        if (message.WParam)
            ::GetClientRect(Handle(), &dirty);
        else if (!::GetUpdateRect(Handle(), &dirty, FALSE))
            dirty = {};
        TskSkinCustomListView::WndProc(message);
        if (::IsRectEmpty(&dirty))
            return;
        if (message.WParam) {
            DrawRowIcons(reinterpret_cast<HDC>(message.WParam), dirty);
        } else {
            TWindowDC dc(Handle());
            ::IntersectClipRect(dc.Get(), dirty.left, dirty.top, dirty.right, dirty.bottom);
            DrawRowIcons(dc.Get(), dirty);
        }
        return;
    }
    case WM_CONTEXTMENU:
        if (m_autoContextMenus && SelectedItemFolder() && !(PopupMenu() && PopupMenu()->AutoPopup())) {
            ShowContextMenu(message);
            return;
        }
        break;
    }
    TskSkinCustomListView::WndProc(message);
}

void TskCustomShellListView::DrawRowIcons(HDC dc, const RECT& dirty)
{
    const int count = ItemCount();
    if (count == 0)
        return;
    // The report and list styles show a run of rows from the top one; the icon styles may place
    // any row anywhere.
    int first = 0, last = count - 1;
    if (ViewStyle() == vsReport || ViewStyle() == vsList) {
        first = std::max(0, static_cast<int>(Send(LVM_GETTOPINDEX)));
        const int perPage = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
        // The list style may show part of one more column of rows.
        const int shown = ViewStyle() == vsList ? 2 * perPage + 1 : perPage + 1;
        last = std::min(count - 1, first + shown);
    }
    for (int row = first; row <= last; ++row)
        DrawRowIcon(dc, row, dirty);
}

void TskCustomShellListView::DrawRowIcon(HDC dc, int row, const RECT& dirty)
{
    RECT icon{LVIR_ICON, 0, 0, 0};
    RECT shown{};
    if (!Send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon)) ||
        !::IntersectRect(&shown, &icon, &dirty))
        return;
    TskShellFolder* item = ItemFolder(row);
    if (!item)
        return;
    // As the window draws its rows' images: selected rows blended with the selection colour while
    // the window has the focus, every image on the window's background.
    const bool selected = (Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const UINT style = selected && ::GetFocus() == Handle() ? ILD_SELECTED : ILD_NORMAL;
    const auto background = static_cast<COLORREF>(Send(LVM_GETBKCOLOR));
    TskRowIcons& icons = ViewStyle() == vsIcon ? m_largeRowIcons : m_smallRowIcons;
    icons.Draw(dc, icon.left, icon.top, RowIconIndex(item), style, background);
}

void TskCustomShellListView::CreateWnd()
{
    TskSkinCustomListView::CreateWnd();
    if (HandleAllocated()) {
        ::SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_smallRowIcons.StandIn()));
        ::SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_largeRowIcons.StandIn()));
    }
    LoadRoot();
    Reload();
}

void TskCustomShellListView::DestroyWnd()
{
    ClearFolders();
    TskSkinCustomListView::DestroyWnd();
}

void TskCustomShellListView::Loaded()
{
    TskSkinCustomListView::Loaded();
    FillItems();
    SetAutoRefresh(m_autoRefresh);
}

TskSkinFileListView::TskSkinFileListView(TComponent* owner) : TskCustomShellListView(owner) {}
