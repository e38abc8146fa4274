#include "skin/shell/ShellTreeView.h"

#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"
#include "skin/shell/ShellDrives.h"
#include "skin/shell/ShellScopes.h"
#include "skin/shell/ShellComboBox.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/forms/Screen.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace {

// Reloads the nodes an edit notification asked for, once that notification has ended.
constexpr UINT WM_RELOAD_PENDING = WM_APP + 0x242;

// The nodes' updates held back for a scope.
class TNodesUpdate {
public:
    explicit TNodesUpdate(TTreeNodes* nodes) : m_nodes(nodes) { nodes->BeginUpdate(); }
    ~TNodesUpdate() { m_nodes->EndUpdate(); }
    TNodesUpdate(const TNodesUpdate&) = delete;
    TNodesUpdate& operator=(const TNodesUpdate&) = delete;

private:
    TTreeNodes* m_nodes;
};

bool PathExists(const String& path)
{
    return !path.empty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TskCustomShellTreeView::TskCustomShellTreeView(TComponent* owner) : TskSkinCustomTreeView(owner)
{
    SetShowRoot(false);
    SetRightClickSelect(true);
    m_smallSysImages = SystemImageList(false);
    if (m_smallSysImages)
        ImageList_SetBkColor(m_smallSysImages, CLR_NONE);
}

TskCustomShellTreeView::~TskCustomShellTreeView()
{
    SetShellListView(nullptr);
    SetShellComboBox(nullptr);
    ClearNodes();
    m_rootShellFolder.reset();
}

void TskCustomShellTreeView::SetRoot(const String& value)
{
    if (SameText(value, m_root))
        return;
    m_previousRoot = m_root;
    m_root = value;
    ApplyRoot();
}

void TskCustomShellTreeView::SetObjectTypes(TShellObjectTypes value)
{
    m_objectTypes = value;
    ApplyRoot();
}

void TskCustomShellTreeView::ApplyRoot()
{
    if (m_syncing)
        return;
    TFlagScope syncing(m_syncing);
    LoadRoot();
    if (m_shellListView)
        m_shellListView->SetRoot(m_root);
}

void TskCustomShellTreeView::LoadRoot()
{
    if (ComponentState().Contains(csLoading) || !HandleAllocated())
        return;
    String kept;
    try {
        OpenRootFolder(m_rootShellFolder, m_previousRoot, m_root);
    } catch (const Exception& error) {
        kept = error.Message();
    }
    if (m_rootShellFolder) {
        TFlagScope building(m_buildingRoot);
        ClearNodes();
        auto top = std::make_unique<TskShellFolder>(nullptr, m_rootShellFolder->FolderIntf(), m_rootShellFolder->FullIdList());
        TskShellFolder* folder = top.get();
        TTreeNode* node = Items()->AddChild(nullptr, ItemDisplayName(DesktopShellFolder().Get(), folder->FullIdList(), SHGDN_NORMAL));
        m_nodeFolders[node] = std::move(top);
        SetNodeIcons(node, folder);
        node->SetHasChildren(folder->HasSubFolders());
        node->Expand(false);
        node->SetSelected(true);
    }
    if (!kept.empty())
        throw Exception(kept);
}

void TskCustomShellTreeView::SetNodeIcons(TTreeNode* node, TskShellFolder* folder)
{
    if (!m_useShellImages || Images())
        return;
    const int closed = ShellIconIndex(folder->FullIdList(), false, false);
    const int open = ShellIconIndex(folder->FullIdList(), false, true);
    node->SetImageIndex(closed);
    node->SetSelectedIndex(open == 0 ? closed : open);
}

TskShellFolder* TskCustomShellTreeView::FolderOf(const TTreeNode* node) const
{
    const auto found = m_nodeFolders.find(node);
    return found == m_nodeFolders.end() ? nullptr : found->second.get();
}

TTreeNode* TskCustomShellTreeView::AddNodeFor(TTreeNode* parentNode, std::unique_ptr<TskShellFolder> folder)
{
    TTreeNode* node = Items()->AddChild(parentNode, folder->DisplayName());
    m_nodeFolders[node] = std::move(folder);
    return node;
}

void TskCustomShellTreeView::LoadChildNodes(TTreeNode* node)
{
    THourGlass hourGlass;
    TErrorModeScope quiet;
    TNodesUpdate update(Items());
    TskShellFolder* folder = FolderOf(node);
    if (!folder || !folder->FolderIntf())
        return;
    if (IsDrivesFolder(folder->FullIdList())) {
        LoadDriveNodes(node, folder);
        return;
    }
    for (TIdList& id : EnumerateChildren(folder->FolderIntf(), nullptr, ObjectTypesToEnumFlags(m_objectTypes)))
        FillNode(nullptr, id.Get(), node);
    IShellFolder* parent = folder->FolderIntf();
    node->CustomSort([this, parent](TTreeNode* a, TTreeNode* b) {
        TskShellFolder* fa = FolderOf(a);
        TskShellFolder* fb = FolderOf(b);
        return fa && fb ? CompareChildIds(parent, fa->LocalIdList(), fb->LocalIdList()) : 0;
    });
}

void TskCustomShellTreeView::LoadDriveNodes(TTreeNode* node, TskShellFolder* computer)
{
    // The drives as every view saw them (already in the shell's order): asking each again would
    // make every dialog wait on network and removable drives.
    std::shared_ptr<const TskDriveList> drives = KnownDrives(computer, ObjectTypesToEnumFlags(m_objectTypes));
    for (const TskDriveAnswers& drive : *drives) {
        auto owned = CreateChildFolder(computer, drive.id.Get());
        owned->KeepKnownAnswers(drive.name, drive.isFolder, drive.icon);
        TskShellFolder* folder = owned.get();
        TTreeNode* child = AddNodeFor(node, std::move(owned));
        if (m_useShellImages && !Images()) {
            child->SetImageIndex(drive.icon);
            child->SetSelectedIndex(drive.openIcon == 0 ? drive.icon : drive.openIcon);
        }
        AddedNode(child, folder, drive.hasChildren);
    }
}

void TskCustomShellTreeView::FillNode(TTreeNode*, LPCITEMIDLIST id, TTreeNode* parentNode)
{
    TskShellFolder* parent = FolderOf(parentNode);
    auto owned = CreateChildFolder(parent, id);
    TskShellFolder* folder = owned.get();
    TTreeNode* node = AddNodeFor(parentNode, std::move(owned));
    SetNodeIcons(node, folder);
    bool hasChildren = folder->HasSubFolders();
    if ((m_objectTypes & otNonFolders) && folder->FolderIntf())
        hasChildren = FolderHasChildren(folder->FolderIntf(), ObjectTypesToEnumFlags(m_objectTypes));
    AddedNode(node, folder, hasChildren);
}

void TskCustomShellTreeView::AddedNode(TTreeNode* node, TskShellFolder* folder, bool hasChildren)
{
    node->SetHasChildren(hasChildren && folder->IsFolder());
    bool canAdd = true;
    if (OnAddFolder)
        OnAddFolder(this, folder, canAdd);
    if (!canAdd)
        node->Delete();  // frees its wrapper
}

bool TskCustomShellTreeView::CanExpand(TTreeNode* node)
{
    bool result = TskSkinCustomTreeView::CanExpand(node);
    if (result && node) {
        TskShellFolder* folder = FolderOf(node);
        // A node that is not a folder (a file, an archive, a program) opens nothing: it has no
        // children to show.
        if (folder && folder->IsFolder() && node->HasChildren() && node->Count() == 0)
            LoadChildNodes(node);
        node->SetHasChildren(node->Count() > 0);
    }
    return result;
}

bool TskCustomShellTreeView::CanChange(TTreeNode* node)
{
    const bool result = TskSkinCustomTreeView::CanChange(node);
    if (result && !m_syncing && node) {
        const bool autoRefresh = m_autoRefresh;
        SetAutoRefresh(false);
        TskShellFolder* folder = FolderOf(node);
        if (folder && !folder->IsFolder() && folder->ParentFolder())
            folder = folder->ParentFolder();
        if (folder) {
            TFlagScope syncing(m_syncing);
            if (m_shellComboBox)
                m_shellComboBox->FollowIdList(folder->FullIdList());
            if (m_shellListView)
                m_shellListView->FollowIdList(folder->FullIdList());
        }
        m_watchNode = node;
        SetAutoRefresh(autoRefresh);
        m_watchNode = nullptr;
    }
    return result;
}

void TskCustomShellTreeView::SelectIdList(LPCITEMIDLIST fullIdList)
{
    if (ComponentState().Contains(csLoading) || !fullIdList)
        return;
    TskShellFolder* selected = SelectedFolder();
    if (selected && IdListsEqual(selected->FullIdList(), fullIdList))
        return;
    TTreeNode* found = nullptr;
    {
        TFlagScope syncing(m_syncing);
        TNodesUpdate update(Items());
        TTreeNode* start = Items()->GetFirstNode();
        for (TIdList& ancestor : IdListAncestors(fullIdList)) {
            if (TTreeNode* node = FindNodeById(ancestor.Get(), start)) {
                node->Expand(false);
                start = node;
            }
        }
        found = FindNodeById(fullIdList, start);
        SetSelected(found);
    }
    if (found) {
        TskShellFolder* folder = FolderOf(found);
        TFlagScope syncing(m_syncing);
        if (m_shellListView)
            m_shellListView->FollowIdList(folder->FullIdList());
        if (m_shellComboBox)
            m_shellComboBox->FollowIdList(folder->FullIdList());
    }
}

TTreeNode* TskCustomShellTreeView::FindNodeById(LPCITEMIDLIST fullIdList, TTreeNode* start) const
{
    if (!start || !fullIdList)
        return nullptr;
    ComPtr<IShellFolder> desktop = DesktopShellFolder();
    const int level = start->Level();
    for (TTreeNode* node = start; node && (node == start || node->Level() > level); node = node->GetNext()) {
        TskShellFolder* folder = FolderOf(node);
        if (folder && desktop->CompareIDs(0, fullIdList, folder->FullIdList()) == 0)
            return node;
    }
    return nullptr;
}

void TskCustomShellTreeView::SelectPath(const String& text)
{
    TIdList id = ParsePath(text);
    SelectIdList(id.Get());
    if (TTreeNode* node = Selected()) {
        node->Expand(false);
        CanChange(node);
    }
    m_pendingPath = text;
}

TskShellFolder* TskCustomShellTreeView::SelectedFolder() const
{
    return FolderOf(Selected());
}

String TskCustomShellTreeView::SelectedPath() const
{
    TskShellFolder* folder = SelectedFolder();
    return folder ? folder->ParsingName() : String();
}

void TskCustomShellTreeView::ReloadNode(TTreeNode* node)
{
    TskShellFolder* old = FolderOf(node);
    if (!old || !old->FolderIntf())
        return;
    THourGlass hourGlass;
    TIdList topId, selectedId;
    if (TskShellFolder* top = FolderOf(TopItem()))
        topId = IdListCopy(top->FullIdList());
    if (TskShellFolder* selected = SelectedFolder())
        selectedId = IdListCopy(selected->FullIdList());
    {
        TFlagScope syncing(m_syncing);
        TNodesUpdate update(Items());
        auto fresh = std::make_unique<TskShellFolder>(old->ParentFolder() == DesktopObject() ? nullptr : old->ParentFolder(),
                                                      BindChildFolder(old->ParentShellFolder(), old->LocalIdList(), nullptr),
                                                      old->LocalIdList());
        if (!fresh->FolderIntf())
            fresh = std::make_unique<TskShellFolder>(old->ParentFolder() == DesktopObject() ? nullptr : old->ParentFolder(),
                                                     old->FolderIntf(), old->LocalIdList());
        TskShellFolder* folder = fresh.get();
        TTreeNode* renewed = Items()->Insert(node, folder->DisplayName());
        m_nodeFolders[renewed] = std::move(fresh);
        LoadChildNodes(renewed);
        SetNodeIcons(renewed, folder);
        renewed->SetHasChildren(renewed->Count() > 0 || folder->HasSubFolders());
        // What was open stays open.
        std::vector<TIdList> expanded;
        const int level = node->Level();
        for (TTreeNode* walk = node; walk && (walk == node || walk->Level() > level); walk = walk->GetNext())
            if (walk->Expanded())
                if (TskShellFolder* f = FolderOf(walk))
                    expanded.push_back(IdListCopy(f->FullIdList()));
        node->Delete();  // frees the old wrappers, the children's before their parent's
        for (TIdList& id : expanded)
            if (TTreeNode* again = FindNodeById(id.Get(), renewed))
                again->Expand(false);
        TTreeNode* first = Items()->GetFirstNode();
        if (selectedId)
            SetSelected(FindNodeById(selectedId.Get(), first));
        if (topId)
            if (TTreeNode* top = FindNodeById(topId.Get(), first))
                SetTopItem(top);
    }
}

void TskCustomShellTreeView::RefreshSelectedNode()
{
    if (TTreeNode* node = Selected())
        ReloadNode(node);
}

void TskCustomShellTreeView::SelectComputerFolder()
{
    TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    SelectIdList(drives.Get());
    if (TTreeNode* node = Selected())
        node->Expand(false);
}

TskShellFolder* TskCustomShellTreeView::NodeFolder(int index) const
{
    if (Items()->Count() == 0 || index < 0 || index >= Items()->Count())
        return nullptr;
    return FolderOf(Items()->Item(index));
}

void TskCustomShellTreeView::ClearNodes()
{
    TNodesUpdate update(Items());
    Items()->Clear();
    // A node's wrapper hangs under its parent node's: the deepest go first (the map's own clear
    // frees them in no order).
    std::vector<std::unique_ptr<TskShellFolder>> folders;
    for (auto& entry : m_nodeFolders)
        if (entry.second)
            folders.push_back(std::move(entry.second));
    m_nodeFolders.clear();
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });
    while (!folders.empty())
        folders.pop_back();
}

void TskCustomShellTreeView::Delete(TTreeNode* node)
{
    // The children's wrappers point at this one: the tree deletes them first.
    m_nodeFolders.erase(node);
    TskSkinCustomTreeView::Delete(node);
}

void TskCustomShellTreeView::Edit(const TVITEMW& item)
{
    TTreeNode* node = Items()->GetNode(item.hItem);
    TskShellFolder* folder = FolderOf(node);
    if (!node || !folder || !item.pszText || !*item.pszText)
        return;
    String text = item.pszText;
    if (OnEdited)
        OnEdited(this, node, text);
    try {
        if (!folder->Rename(text))
            return;
    } catch (const Exception&) {
        Application->HandleException(this);  // one message; the node keeps its name
        return;
    }
    node->SetText(text);
    // The parent is rebuilt after this notification: the node being edited must outlive it.
    if (TTreeNode* parent = node->Parent())
        PostReload(parent);
}

void TskCustomShellTreeView::PostReload(TTreeNode* node)
{
    TskShellFolder* folder = FolderOf(node);
    if (!folder || !HandleAllocated())
        return;
    m_pendingReloads.push_back(IdListCopy(folder->FullIdList()));
    ::PostMessageW(Handle(), WM_RELOAD_PENDING, 0, 0);
}

void TskCustomShellTreeView::HandleVerb(const String& verb, bool& handled)
{
    if (SameText(verb, L"rename") && Selected()) {
        Selected()->EditText();
        handled = true;
    }
}

void TskCustomShellTreeView::VerbDone(const String& verb, bool succeeded)
{
    TTreeNode* node = Selected();
    if (!succeeded || !node)
        return;
    if (SameText(verb, L"delete")) {
        // A delete cancelled in the shell's confirmation leaves the item, and so its node.
        TskShellFolder* folder = FolderOf(node);
        if (folder && !PathExists(folder->FileSystemPath()))
            node->Delete();
    } else if (SameText(verb, L"paste")) {
        ReloadNode(node);
    }
}

void TskCustomShellTreeView::SetUseShellImages(bool value)
{
    m_useShellImages = value;
    ApplyImageList();
}

void TskCustomShellTreeView::ApplyImageList()
{
    if (!HandleAllocated())
        return;
    TFlagScope setting(m_settingImageList);
    HIMAGELIST list = Images() ? Images()->Handle() : (m_useShellImages ? m_smallSysImages : nullptr);
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
}

void TskCustomShellTreeView::SetAutoRefresh(bool value)
{
    m_autoRefresh = value;
    if (ComponentState().Contains(csLoading))
        return;
    delete m_watcher;
    m_watcher = nullptr;
    TskShellFolder* watched = m_watchNode ? FolderOf(m_watchNode) : m_rootShellFolder.get();
    if (value && watched) {
        m_watcher = new TskShellChangeNotifier(this);
        m_watcher->SetWatchSubTree(false);
        m_watcher->SetRoot(watched->ParsingName());
        m_watcher->SetOnChange([this] { RefreshSelectedNode(); });
    }
}

void TskCustomShellTreeView::WndProc(TMessage& message)
{
    if (PassToActiveContextMenu(message))
        return;
    switch (message.Msg) {
    case TVM_SETIMAGELIST:
        if (!m_settingImageList) {
            // The view shows the list its own settings choose, whoever asks.
            ApplyImageList();
            return;
        }
        break;
    case WM_RELOAD_PENDING: {
        std::vector<TIdList> pending = std::move(m_pendingReloads);
        m_pendingReloads.clear();
        for (TIdList& id : pending)
            if (TTreeNode* node = FindNodeById(id.Get(), Items()->GetFirstNode()))
                ReloadNode(node);
        return;
    }
    case WM_CONTEXTMENU:
        if (m_autoContextMenus && SelectedFolder() && !(PopupMenu() && PopupMenu()->AutoPopup())) {
            POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            if (point.x == -1 && point.y == -1)
                point = {0, 0};
            else
                ::ScreenToClient(Handle(), &point);
            ShowShellContextMenu(this, SelectedFolder(), point.x, point.y);
            message.Result = 1;
            return;
        }
        break;
    }
    TskSkinCustomTreeView::WndProc(message);
}

void TskCustomShellTreeView::CreateWnd()
{
    TskSkinCustomTreeView::CreateWnd();
    ClearNodes();
    ApplyImageList();
    if (!m_buildingRoot) {
        LoadRoot();
        if (!m_pendingPath.empty())
            SelectPath(m_pendingPath);
    }
}

void TskCustomShellTreeView::DestroyWnd()
{
    ClearNodes();
    TskSkinCustomTreeView::DestroyWnd();
}

void TskCustomShellTreeView::Loaded()
{
    TskSkinCustomTreeView::Loaded();
    LoadRoot();
}

TskSkinDirTreeView::TskSkinDirTreeView(TComponent* owner) : TskCustomShellTreeView(owner) {}
