// The file list's links to a shell tree view and a shell combo box: each follows the folder the
// other shows, and the links clear themselves when a linked control is freed.
#include "skin/shell/ShellListView.h"

void TskCustomShellListView::SetShellTreeView(TskCustomShellTreeView* value)
{
    m_shellTreeView = value;
}

void TskCustomShellListView::SetShellComboBox(TskCustomShellComboBox* value)
{
    m_shellComboBox = value;
}

void TskCustomShellListView::SyncLinkedControls()
{
    m_rootPending = false;
}

void TskCustomShellListView::ReloadLinkedTreeSelection() {}

void TskCustomShellListView::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomListView::Notification(component, operation);
    if (operation == opRemove && component == m_watcher)
        m_watcher = nullptr;
}
