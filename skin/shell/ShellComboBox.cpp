#include "skin/shell/ShellComboBox.h"

#include "rtl/StringRoutines.h"
#include "skin/shell/ShellDrives.h"
#include "skin/shell/ShellScopes.h"
#include "skin/shell/ShellTreeView.h"
#include "toolkit/graphics/Canvas.h"

#include <shellapi.h>

TskCustomShellComboBox::TskCustomShellComboBox(TComponent* owner) : TskSkinCustomComboBox(owner)
{
    m_smallSysImages = SystemImageList(false);
    SetShowShellImages(true);
    SetOnListBoxDrawItem([this](TCanvas* canvas, int index, int width, int height, RECT rect, UINT state) {
        DrawListItem(canvas, index, width, height, rect, state);
    });
    OnComboBoxDrawItem = [this](TCanvas* canvas, int index, int width, int height, RECT rect, UINT state) {
        DrawFaceItem(canvas, index, width, height, rect, state);
    };
}

TskCustomShellComboBox::~TskCustomShellComboBox()
{
    SetShellTreeView(nullptr);
    SetShellListView(nullptr);
    FreeShellItems();
    m_rootShellFolder.reset();
}

void TskCustomShellComboBox::SetRoot(const String& value)
{
    if (SameText(value, m_root))
        return;
    m_previousRoot = m_root;
    m_root = value;
    ResetRoot();
}

void TskCustomShellComboBox::SetObjectTypes(TShellObjectTypes value)
{
    m_objectTypes = value;
    ResetRoot();
}

void TskCustomShellComboBox::SetShowShellImages(bool value)
{
    m_showShellImages = value;
    m_iconWidth = m_iconHeight = 16;
    if (value && m_smallSysImages)
        ImageList_GetIconSize(m_smallSysImages, &m_iconWidth, &m_iconHeight);
}

int TskCustomShellComboBox::ItemIconIndex(TskShellFolder* folder) const
{
    return m_showShellImages ? ShellIconIndex(folder->FullIdList(), false, false) : -1;
}

TskShellFolder* TskCustomShellComboBox::ItemFolder(int index) const
{
    if (m_shellItems.empty() || index < 0)
        return nullptr;
    return m_shellItems[std::min(static_cast<size_t>(index), m_shellItems.size() - 1)].Folder.get();
}

int TskCustomShellComboBox::IndexOfIdList(LPCITEMIDLIST fullIdList) const
{
    if (!fullIdList)
        return -1;
    ComPtr<IShellFolder> desktop = DesktopShellFolder();
    for (int i = ItemCount() - 1; i >= 0; --i) {
        TskShellFolder* folder = m_shellItems[static_cast<size_t>(i)].Folder.get();
        if (folder && desktop->CompareIDs(0, fullIdList, folder->FullIdList()) == 0)
            return i;
    }
    return -1;
}

void TskCustomShellComboBox::SyncStrings()
{
    TFlagScope updating(m_updatingItems);
    Items()->BeginUpdate();
    Items()->Clear();
    for (const TskItemEx& item : m_shellItems)
        Items()->Add(item.Caption);
    Items()->EndUpdate();
}

void TskCustomShellComboBox::RemovePathItems()
{
    // From the last: a chain entry hangs under the one before it.
    for (size_t i = m_shellItems.size(); i-- > 0;)
        if (m_shellItems[i].PathItem)
            m_shellItems.erase(m_shellItems.begin() + static_cast<std::ptrdiff_t>(i));
}

void TskCustomShellComboBox::FreeShellItems()
{
    RemovePathItems();  // the chain hangs under the standard entries
    while (!m_shellItems.empty())
        m_shellItems.pop_back();  // children before their parents (clear() frees the first first)
}

void TskCustomShellComboBox::ClearShellItems()
{
    FreeShellItems();
    SyncStrings();
}

void TskCustomShellComboBox::ReloadRoot()
{
    if (ComponentState().Contains(csLoading))
        return;
    TFlagScope updating(m_updatingItems);
    ClearShellItems();
    OpenRootFolder(m_rootShellFolder, m_previousRoot, m_root);
    TskItemEx root;
    root.Folder = std::make_unique<TskShellFolder>(nullptr, m_rootShellFolder->FolderIntf(), m_rootShellFolder->FullIdList());
    root.Caption = root.Folder->DisplayName();
    root.ImageIndex = ItemIconIndex(root.Folder.get());
    m_shellItems.push_back(std::move(root));
    AddStandardItems();
    SyncStrings();
    SetItemIndex(0);
}

void TskCustomShellComboBox::AddStandardItems()
{
    TFlagScope updating(m_updatingItems);
    InsertChildItems(0, m_shellItems[0].Folder.get());
    if (m_root == L"rfDesktop") {
        TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
        const int computer = IndexOfIdList(drives.Get());
        if (computer >= 0)
            InsertDriveItems(computer, m_shellItems[static_cast<size_t>(computer)].Folder.get());
    }
}

void TskCustomShellComboBox::InsertDriveItems(int index, TskShellFolder* computer)
{
    // The drives as every view saw them: asking each again would make every dialog wait on
    // network and removable drives.
    std::shared_ptr<const TskDriveList> drives = KnownDrives(computer, ObjectTypesToEnumFlags(m_objectTypes));
    int at = index + 1;
    for (const TskDriveAnswers& drive : *drives) {
        TskItemEx item;
        item.Folder = CreateChildFolder(computer, drive.id.Get());
        item.Folder->KeepKnownAnswers(drive.name, drive.isFolder, drive.icon);
        item.Caption = drive.name;
        item.Indent = item.Folder->Depth();
        item.ImageIndex = m_showShellImages ? drive.icon : -1;
        m_shellItems.insert(m_shellItems.begin() + at++, std::move(item));
    }
}

void TskCustomShellComboBox::InsertChildItems(int index, TskShellFolder* parent)
{
    // A branch the shell cannot enumerate is skipped: the outline shows what it can.
    TErrorModeScope quiet;
    std::vector<TIdList> ids = EnumerateChildren(parent->FolderIntf(), nullptr, ObjectTypesToEnumFlags(m_objectTypes));
    IShellFolder* folder = parent->FolderIntf();
    std::stable_sort(ids.begin(), ids.end(), [folder](const TIdList& a, const TIdList& b) {
        return CompareChildIds(folder, a.Get(), b.Get()) < 0;
    });
    int at = index + 1;
    for (TIdList& id : ids) {
        TskItemEx item;
        item.Folder = CreateChildFolder(parent, id.Get());
        item.Caption = item.Folder->DisplayName();
        item.Indent = item.Folder->Depth();
        item.ImageIndex = ItemIconIndex(item.Folder.get());
        m_shellItems.insert(m_shellItems.begin() + at++, std::move(item));
    }
}

void TskCustomShellComboBox::InsertPathItem(int index, std::unique_ptr<TskShellFolder> folder)
{
    TskItemEx item;
    item.Caption = folder->DisplayName();
    item.Indent = folder->Depth();
    item.ImageIndex = ItemIconIndex(folder.get());
    item.Folder = std::move(folder);
    item.PathItem = true;
    m_shellItems.insert(m_shellItems.begin() + index, std::move(item));
}

void TskCustomShellComboBox::ShowIdList(LPCITEMIDLIST fullIdList)
{
    if (!fullIdList)
        return;
    TIdList id = IdListCopy(fullIdList);  // it may lie in an entry about to go
    TFlagScope updating(m_updatingItems);
    if (m_shellItems.empty())
        ReloadRoot();
    // Only the chain to the folder shown changes; the standard entries stay as they are.
    RemovePathItems();
    std::vector<TIdList> ancestors = IdListAncestors(id.Get());
    int i = -1;
    size_t deeper = ancestors.size();
    for (size_t a = ancestors.size(); a-- > 0;) {
        i = IndexOfIdList(ancestors[a].Get());
        if (i >= 0) {
            deeper = a + 1;
            break;
        }
    }
    int k = IndexOfIdList(id.Get());
    if (i >= 0 && k < 0) {
        for (size_t a = deeper; a < ancestors.size(); ++a) {
            TIdList last = IdListLast(ancestors[a].Get());
            InsertPathItem(i + 1, CreateChildFolder(m_shellItems[static_cast<size_t>(i)].Folder.get(), last.Get()));
            ++i;
        }
        TIdList last = IdListLast(id.Get());
        InsertPathItem(i + 1, CreateChildFolder(m_shellItems[static_cast<size_t>(i)].Folder.get(), last.Get()));
        k = i + 1;
    }
    SyncStrings();
    SetItemIndex(k);
}

void TskCustomShellComboBox::FollowIdList(LPCITEMIDLIST fullIdList)
{
    if (m_syncing)
        return;
    TskShellFolder* selected = ItemIndex() >= 0 ? ItemFolder(ItemIndex()) : nullptr;
    if (selected && IdListsEqual(selected->FullIdList(), fullIdList))
        return;
    TFlagScope syncing(m_syncing);
    ShowIdList(fullIdList);
}

void TskCustomShellComboBox::ResetRoot()
{
    TFlagScope syncing(m_syncing);
    ClearShellItems();
    ReloadRoot();
    if (m_shellTreeView)
        m_shellTreeView->SetRoot(m_root);
    if (m_shellListView)
        m_shellListView->SetRoot(m_root);
}

void TskCustomShellComboBox::Change()
{
    if (m_updatingItems)
        return;
    TskSkinCustomComboBox::Change();
    const int index = ItemIndex();
    if (index < 0 || m_syncing || DroppedDown())
        return;
    TskShellFolder* folder = ItemFolder(index);
    if (!folder)
        return;
    TIdList id = IdListCopy(folder->FullIdList());
    {
        TFlagScope syncing(m_syncing);
        if (m_shellTreeView)
            m_shellTreeView->SelectIdList(id.Get());
        if (m_shellListView)
            m_shellListView->FollowIdList(id.Get());
        ShowIdList(id.Get());  // the outline around the chosen folder
    }
}

void TskCustomShellComboBox::DrawEntry(TCanvas* canvas, int index, const RECT& rect, int indent)
{
    if (index < 0 || index >= ItemCount())
        return;
    const TskItemEx& item = m_shellItems[static_cast<size_t>(index)];
    const int offset = indent * m_iconWidth / 2;
    const int height = rect.bottom - rect.top;
    int textLeft = rect.left + offset;
    if (m_smallSysImages && item.ImageIndex >= 0) {
        ImageList_DrawEx(m_smallSysImages, item.ImageIndex, canvas->Handle(), rect.left + offset,
                         rect.top + (height - m_iconHeight) / 2, m_iconWidth, m_iconHeight, CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
    if (m_smallSysImages)
        textLeft += m_iconWidth + 4;
    canvas->TextOut(textLeft, rect.top + height / 2 - canvas->TextHeight(L"Wg") / 2, item.Caption);
}

void TskCustomShellComboBox::DrawListItem(TCanvas* canvas, int index, int, int, RECT textRect, UINT)
{
    DrawEntry(canvas, index, textRect, index >= 0 && index < ItemCount() ? m_shellItems[static_cast<size_t>(index)].Indent : 0);
}

void TskCustomShellComboBox::DrawFaceItem(TCanvas* canvas, int index, int, int, RECT textRect, UINT)
{
    DrawEntry(canvas, index, textRect, 0);
}

void TskCustomShellComboBox::CreateWnd()
{
    TskSkinCustomComboBox::CreateWnd();
    SetShowShellImages(m_showShellImages);
    if (m_shellItems.empty())
        ReloadRoot();
    SyncStrings();
}

void TskCustomShellComboBox::Loaded()
{
    TskSkinCustomComboBox::Loaded();
    ReloadRoot();
}

TskSkinShellComboBox::TskSkinShellComboBox(TComponent* owner) : TskCustomShellComboBox(owner) {}
