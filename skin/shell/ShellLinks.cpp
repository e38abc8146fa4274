// The links between the file list, the folder tree and the shell combo box: a newly linked control
// gets the linker's root and its link back, each hears when the other is freed, and each follows the
// folder the other shows (the Syncing flags keep the passing-on from echoing back).
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"

namespace {

// The common shape of every link setter: the new control gets the root and the link back, the old
// one loses its link back, and the linker hears when the linked control goes.
template <typename Linker, typename Linked, typename SetBack>
void SetLink(Linker* linker, Linked*& link, Linked* value, SetBack setBack)
{
    if (value == link)
        return;
    if (link) {
        link->RemoveFreeNotification(linker);
        setBack(link, nullptr);
    }
    link = value;
    if (value) {
        value->FreeNotification(linker);
        value->SetRoot(linker->Root());
        setBack(value, linker);
    }
}

}  // namespace

void TskCustomShellListView::SetShellTreeView(TskCustomShellTreeView* value)
{
    SetLink(this, m_shellTreeView, value, [](TskCustomShellTreeView* tree, TskCustomShellListView* list) {
        if (tree->ShellListView() != list)
            tree->m_shellListView = list;
    });
}

void TskCustomShellListView::SetShellComboBox(TskCustomShellComboBox* value)
{
    SetLink(this, m_shellComboBox, value, [](TskCustomShellComboBox* combo, TskCustomShellListView* list) {
        if (combo->ShellListView() != list)
            combo->m_shellListView = list;
    });
}

void TskCustomShellListView::SyncLinkedControls()
{
    if (m_rootPending) {
        if (m_shellTreeView)
            m_shellTreeView->SetRoot(m_root);
    } else if (m_currentFolder) {
        if (m_shellTreeView)
            m_shellTreeView->SelectIdList(m_currentFolder->FullIdList());
        if (m_shellComboBox)
            m_shellComboBox->FollowIdList(m_currentFolder->FullIdList());
    }
    m_rootPending = false;
}

void TskCustomShellListView::ReloadLinkedTreeSelection()
{
    if (m_shellTreeView && m_shellTreeView->Selected())
        m_shellTreeView->PostReload(m_shellTreeView->Selected());
}

void TskCustomShellListView::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomListView::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_watcher)
        m_watcher = nullptr;
    if (component == m_shellTreeView)
        m_shellTreeView = nullptr;
    if (component == m_shellComboBox)
        m_shellComboBox = nullptr;
}

void TskCustomShellTreeView::SetShellListView(TskCustomShellListView* value)
{
    SetLink(this, m_shellListView, value, [](TskCustomShellListView* list, TskCustomShellTreeView* tree) {
        if (list->ShellTreeView() != tree)
            list->m_shellTreeView = tree;
    });
}

void TskCustomShellTreeView::SetShellComboBox(TskCustomShellComboBox* value)
{
    SetLink(this, m_shellComboBox, value, [](TskCustomShellComboBox* combo, TskCustomShellTreeView* tree) {
        if (combo->ShellTreeView() != tree)
            combo->m_shellTreeView = tree;
    });
}

void TskCustomShellTreeView::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomTreeView::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_watcher)
        m_watcher = nullptr;
    if (component == m_shellListView)
        m_shellListView = nullptr;
    if (component == m_shellComboBox)
        m_shellComboBox = nullptr;
}

void TskCustomShellComboBox::SetShellTreeView(TskCustomShellTreeView* value)
{
    SetLink(this, m_shellTreeView, value, [](TskCustomShellTreeView* tree, TskCustomShellComboBox* combo) {
        if (tree->ShellComboBox() != combo)
            tree->m_shellComboBox = combo;
    });
}

void TskCustomShellComboBox::SetShellListView(TskCustomShellListView* value)
{
    SetLink(this, m_shellListView, value, [](TskCustomShellListView* list, TskCustomShellComboBox* combo) {
        if (list->ShellComboBox() != combo)
            list->m_shellComboBox = combo;
    });
}

void TskCustomShellComboBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomComboBox::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_shellTreeView)
        m_shellTreeView = nullptr;
    if (component == m_shellListView)
        m_shellListView = nullptr;
}
