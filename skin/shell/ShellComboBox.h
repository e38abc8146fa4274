#pragma once
// A skinned combo box whose drop-down list is a short outline of the shell namespace: the root, its
// folders, the drives under the computer folder and the chain of folders down to the folder shown,
// each with its small system icon and indented by its depth. Choosing an entry moves a linked tree
// view and file list there; when they move, the combo box follows. Only the chain below the standard
// entries is rebuilt when the folder shown changes.
#include "skin/edits/SkinComboBox.h"
#include "skin/shell/ShellFolder.h"

#include <memory>
#include <vector>

class TskCustomShellTreeView;
class TskCustomShellListView;

// One entry of the outline; its wrapper is the combo box's.
struct TskItemEx {
    String Caption;
    std::unique_ptr<TskShellFolder> Folder;
    int Indent = 0;
    int ImageIndex = -1;
    bool PathItem = false;  // part of the chain to the folder shown, not a standard entry
};

class TskCustomShellComboBox : public TskSkinCustomComboBox {
public:
    explicit TskCustomShellComboBox(TComponent* owner);
    ~TskCustomShellComboBox() override;

    const String& Root() const { return m_root; }
    void SetRoot(const String& value);
    TShellObjectTypes ObjectTypes() const { return m_objectTypes; }
    virtual void SetObjectTypes(TShellObjectTypes value);
    TskCustomShellTreeView* ShellTreeView() const { return m_shellTreeView; }
    void SetShellTreeView(TskCustomShellTreeView* value);
    TskCustomShellListView* ShellListView() const { return m_shellListView; }
    void SetShellListView(TskCustomShellListView* value);
    bool ShowShellImages() const { return m_showShellImages; }
    void SetShowShellImages(bool value);

    // Shows the folder unless it is the one selected or the combo box is passing its own on.
    void FollowIdList(LPCITEMIDLIST fullIdList);
    void ShowIdList(LPCITEMIDLIST fullIdList);
    int ItemCount() const { return static_cast<int>(m_shellItems.size()); }
    const TskItemEx& ShellItem(int index) const { return m_shellItems[static_cast<size_t>(index)]; }
    // An index past the last entry means the last entry; none when there are no entries.
    TskShellFolder* ItemFolder(int index) const;
    int IndexOfIdList(LPCITEMIDLIST fullIdList) const;
    int ItemIconIndex(TskShellFolder* folder) const;
    void SyncStrings();
    void ClearShellItems();
    void FreeShellItems();  // ClearShellItems without telling the window
    int IconWidth() const { return m_iconWidth; }
    int IconHeight() const { return m_iconHeight; }

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CreateWnd() override;
    void Change() override;
    virtual void AddStandardItems();

private:
    friend class TskCustomShellListView;
    friend class TskCustomShellTreeView;
    void ReloadRoot();
    void ResetRoot();
    void InsertChildItems(int index, TskShellFolder* parent);
    void InsertDriveItems(int index, TskShellFolder* computer);
    void InsertPathItem(int index, std::unique_ptr<TskShellFolder> folder);
    void RemovePathItems();
    void DrawListItem(TCanvas* canvas, int index, int itemWidth, int itemHeight, RECT textRect, UINT state);
    void DrawFaceItem(TCanvas* canvas, int index, int itemWidth, int itemHeight, RECT textRect, UINT state);
    void DrawEntry(TCanvas* canvas, int index, const RECT& rect, int indent);

    std::vector<TskItemEx> m_shellItems;
    HIMAGELIST m_smallSysImages = nullptr;
    int m_iconHeight = 16;
    int m_iconWidth = 16;
    String m_previousRoot;
    String m_root = L"rfDesktop";
    std::unique_ptr<TskShellFolder> m_rootShellFolder;
    TskCustomShellTreeView* m_shellTreeView = nullptr;
    TskCustomShellListView* m_shellListView = nullptr;
    TShellObjectTypes m_objectTypes = otFolders;
    bool m_showShellImages = true;
    bool m_syncing = false;
    bool m_updatingItems = false;
};

class TskSkinShellComboBox : public TskCustomShellComboBox {
public:
    explicit TskSkinShellComboBox(TComponent* owner);
};
