#pragma once
// The shell namespace below a root (the desktop by default) as a skinned tree of folders, filled
// as nodes expand, with the system's icons, the shell's context menu and renaming in place. A
// linked file list and shell combo box follow the selected folder, and the tree follows them.
#include "skin/controls/SkinTreeView.h"
#include "skin/shell/ShellChangeNotifier.h"
#include "skin/shell/ShellContextMenu.h"
#include "skin/shell/ShellListView.h"

#include <memory>
#include <unordered_map>

class TskCustomShellTreeView : public TskSkinCustomTreeView, public IskShellVerbHandler {
public:
    explicit TskCustomShellTreeView(TComponent* owner);
    ~TskCustomShellTreeView() override;

    const String& Root() const { return m_root; }
    void SetRoot(const String& value);
    TShellObjectTypes ObjectTypes() const { return m_objectTypes; }
    virtual void SetObjectTypes(TShellObjectTypes value);
    bool AutoContextMenus() const { return m_autoContextMenus; }
    void SetAutoContextMenus(bool value) { m_autoContextMenus = value; }
    bool UseShellImages() const { return m_useShellImages; }
    void SetUseShellImages(bool value);
    bool AutoRefresh() const { return m_autoRefresh; }
    void SetAutoRefresh(bool value);
    TskCustomShellListView* ShellListView() const { return m_shellListView; }
    void SetShellListView(TskCustomShellListView* value);
    TskCustomShellComboBox* ShellComboBox() const { return m_shellComboBox; }
    void SetShellComboBox(TskCustomShellComboBox* value);

    // EInvalidPath "Error setting path: "<text>"" when the shell cannot parse the text.
    void SelectPath(const String& text);
    void SelectIdList(LPCITEMIDLIST fullIdList);
    TskShellFolder* SelectedFolder() const;
    String SelectedPath() const;
    // Builds the node's children again (after a new folder or a rename), keeping what was expanded
    // and selected.
    void ReloadNode(TTreeNode* node);
    void RefreshSelectedNode();
    void SelectComputerFolder();
    TskShellFolder* NodeFolder(int index) const;
    TskShellFolder* FolderOf(const TTreeNode* node) const;
    virtual void ClearNodes();
    // The node in the subtree of start (start included) whose item is the id list; none when none.
    TTreeNode* FindNodeById(LPCITEMIDLIST fullIdList, TTreeNode* start) const;

    TAddFolderEvent OnAddFolder;

    // IskShellVerbHandler
    void HandleVerb(const String& verb, bool& handled) override;
    void VerbDone(const String& verb, bool succeeded) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    bool CanChange(TTreeNode* node) override;
    bool CanExpand(TTreeNode* node) override;
    void Delete(TTreeNode* node) override;
    void Edit(const TVITEMW& item) override;

private:
    friend class TskCustomShellListView;
    friend class TskCustomShellComboBox;
    void LoadRoot();
    void ApplyRoot();
    void LoadChildNodes(TTreeNode* node);
    void FillNode(TTreeNode* node, LPCITEMIDLIST id, TTreeNode* parentNode);
    void LoadDriveNodes(TTreeNode* node, TskShellFolder* computer);
    // A node just made for the folder: its button, then the OnAddFolder question (a refused node goes).
    void AddedNode(TTreeNode* node, TskShellFolder* folder, bool hasChildren);
    void SetNodeIcons(TTreeNode* node, TskShellFolder* folder);
    TTreeNode* AddNodeFor(TTreeNode* parentNode, std::unique_ptr<TskShellFolder> folder);
    void ApplyImageList();
    // Reloads the node once the notification being handled has ended.
    void PostReload(TTreeNode* node);

    String m_pendingPath;
    String m_root = L"rfDesktop";
    String m_previousRoot;
    std::unique_ptr<TskShellFolder> m_rootShellFolder;
    TShellObjectTypes m_objectTypes = otFolders;
    bool m_buildingRoot = false;
    bool m_autoContextMenus = true;
    bool m_syncing = false;
    TskCustomShellListView* m_shellListView = nullptr;
    TskCustomShellComboBox* m_shellComboBox = nullptr;
    bool m_autoRefresh = false;
    bool m_settingImageList = false;
    bool m_useShellImages = true;
    TskShellChangeNotifier* m_watcher = nullptr;
    TTreeNode* m_watchNode = nullptr;
    HIMAGELIST m_smallSysImages = nullptr;
    // The wrapper of every node, owned here and freed when its node goes.
    std::unordered_map<const TTreeNode*, std::unique_ptr<TskShellFolder>> m_nodeFolders;
    // Full id lists of nodes whose reload waits for the edit notification to end.
    std::vector<TIdList> m_pendingReloads;
};

class TskSkinDirTreeView : public TskCustomShellTreeView {
public:
    explicit TskSkinDirTreeView(TComponent* owner);
};
