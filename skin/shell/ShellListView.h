#pragma once
// The items of one shell folder in a skinned list view: folders first, then the files that pass a
// mask, with the system's icons, the shell's report columns, column-click sorting, keyboard and
// double-click navigation, the shell's context menu and in-place renaming. The list is virtual
// (owner data): the view keeps the item wrappers and the window asks for each row it paints. A
// linked tree view and combo box follow the folder shown, and it follows them.
#include "skin/controls/SkinListView.h"
#include "skin/shell/ShellChangeNotifier.h"
#include "skin/shell/ShellContextMenu.h"
#include "skin/shell/ShellRowIcons.h"
#include "toolkit/objects/Classes.h"

#include <map>
#include <memory>
#include <vector>

class TskCustomShellTreeView;
class TskCustomShellComboBox;
class TskCustomShellListView;

// Asked for each item a view is about to show; setting canAdd false leaves it out.
using TAddFolderEvent = TEvent<void(TObject* sender, TskShellFolder* folder, bool& canAdd)>;

class TskCustomShellListView : public TskSkinCustomListView, public IskShellVerbHandler {
public:
    explicit TskCustomShellListView(TComponent* owner);
    ~TskCustomShellListView() override;

    const String& Root() const { return m_root; }
    void SetRoot(const String& value);
    const String& Mask() const { return m_mask; }
    void SetMask(const String& value);
    TShellObjectTypes ObjectTypes() const { return m_objectTypes; }
    void SetObjectTypes(TShellObjectTypes value);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    bool AutoContextMenus() const { return m_autoContextMenus; }
    void SetAutoContextMenus(bool value) { m_autoContextMenus = value; }
    bool AutoNavigate() const { return m_autoNavigate; }
    void SetAutoNavigate(bool value) { m_autoNavigate = value; }
    bool AutoRefresh() const { return m_autoRefresh; }
    void SetAutoRefresh(bool value);
    TskCustomShellTreeView* ShellTreeView() const { return m_shellTreeView; }
    void SetShellTreeView(TskCustomShellTreeView* value);
    TskCustomShellComboBox* ShellComboBox() const { return m_shellComboBox; }
    void SetShellComboBox(TskCustomShellComboBox* value);
    void SetViewStyle(TViewStyle style) override;

    TskShellFolder* CurrentFolder() const { return m_currentFolder.get(); }
    String CurrentPath() const;
    // EInvalidPath "Error setting path: "<text>"" when the shell cannot parse the text.
    void OpenPath(const String& text);
    void OpenIdList(LPCITEMIDLIST fullIdList);
    // Opens the folder unless the view shows it already or is passing its own location on.
    void FollowIdList(LPCITEMIDLIST fullIdList);
    void GoUp();
    void RefreshView();
    void Reload();
    virtual void FillItems();
    void GetSelectedFiles(TStrings* files) const;
    String SelectedFileName() const;
    int ItemCount() const { return static_cast<int>(m_itemFolders.size()); }
    TskShellFolder* ItemFolder(int index) const;
    TskShellFolder* SelectedItemFolder() const;
    void RenameSelected();
    void BuildReportColumns();
    void ClearFolders();
    // The sort state of the last column click: the column (-1 none) and its direction.
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_sortDescending; }

    TAddFolderEvent OnAddFolder;
    TNotifyEvent OnFolderChanged;
    TLVEditingEvent OnEditing;  // published; the view never raises it

    // IskShellVerbHandler
    void HandleVerb(const String& verb, bool& handled) override;
    void VerbDone(const String& verb, bool succeeded) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    bool OwnerDataFetch(TListItem* item, TItemRequest request) override;
    void Change(TListItem* item, TItemChange change) override;
    int OwnerDataFind(TItemFind find, const String& findString, POINT findPosition, void* findData, int startIndex,
                      TSearchDirection direction, bool wrap) override;
    void ColClick(TListColumn* column) override;
    void DblClick() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void Edit(const LVITEMW& item) override;

private:
    friend class TskCustomShellTreeView;
    friend class TskCustomShellComboBox;
    void LoadRoot();
    void SyncLinkedControls();
    void SortItems(int column, bool descending);
    // Opening a folder puts only the rows the window shows first in the shell's order; the rest
    // follow when a row beyond them is asked for, or once the messages waiting are handled.
    int FirstPageRows() const;
    void OrderFirstPage();
    void OrderRemainingRows() const;
    // Orders rows [from, count) by a column (-1 the shell's order, folders first in every order),
    // with rows [from, placed) final now and the others after them in no order yet.
    void OrderRows(int column, bool descending, int from, int placed);
    bool MaskAllows(TskShellFolder* item) const;
    // The system icon of a row's item: files whose icon is their type's share one answer per type
    // (the shell's answer costs milliseconds a file under Wine), kept from folder to folder until
    // the view is refreshed; the ordinary folders of the folder shown (no icon of their own) share
    // one answer while it is shown; programs, icons, links and the other folders are asked one by one.
    int RowIconIndex(TskShellFolder* item);
    // The window draws the rows from empty stand-in image lists; the icons of the rows within the
    // repainted part are copied on after.
    void DrawRowIcons(HDC dc, const RECT& dirty);
    void DrawRowIcon(HDC dc, int row, const RECT& dirty);
    void OpenSelectedFolder();
    // A report column as a folder describes it.
    struct TColumnLayout {
        String caption;
        TAlignment alignment = taLeftJustify;
        int width = 50;
    };
    void AddDefaultColumns(int count, std::vector<TColumnLayout>& columns);
    // False when the caption is one of the columns already (the list ends there).
    bool AddColumnFromDetails(const SHELLDETAILS& details, std::vector<TColumnLayout>& columns);
    void ApplyColumns(const std::vector<TColumnLayout>& wanted);
    void ShowContextMenu(TMessage& message);
    // After a rename: the linked tree view reloads its selected node.
    void ReloadLinkedTreeSelection();
    bool LabelEditing() const;

    int m_previousSortColumn = -1;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    String m_previousRoot;
    String m_root = L"rfDesktop";
    std::unique_ptr<TskShellFolder> m_currentFolder;
    bool m_autoContextMenus = true;
    bool m_autoRefresh = false;
    bool m_autoNavigate = true;
    bool m_sorted = true;
    bool m_syncing = false;
    TShellObjectTypes m_objectTypes = otFolders | otNonFolders;
    TskRowIcons m_smallRowIcons;  // over the system's image lists
    TskRowIcons m_largeRowIcons;
    // The rows' wrappers, in order up to m_orderedRows (the rest is put in order on first need).
    std::vector<std::unique_ptr<TskShellFolder>> m_itemFolders;
    int m_orderedRows = 0;
    std::map<String, int> m_typeIconIndexes[2];  // small, large; by lower-case extension
    int m_plainFolderIconIndex[2] = {-1, -1};     // small, large; -1 not asked yet
    TskCustomShellTreeView* m_shellTreeView = nullptr;
    TskCustomShellComboBox* m_shellComboBox = nullptr;
    TskShellChangeNotifier* m_watcher = nullptr;
    bool m_rootPending = false;
    bool m_fetching = false;  // a row is being filled for the window
    String m_mask = L"*.*|*.*";
};

class TskSkinFileListView : public TskCustomShellListView {
public:
    explicit TskSkinFileListView(TComponent* owner);
};
