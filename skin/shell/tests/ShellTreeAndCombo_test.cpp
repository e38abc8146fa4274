// The folder tree and the shell combo box against Wine's namespace, on a folder tree made by the
// test: lazy filling, selection by path with the linked list and combo box following, renaming, and
// the combo box's outline following the list and moving it.
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

using namespace shell_test;

namespace {

std::vector<String> ChildTexts(TTreeNode* node)
{
    std::vector<String> texts;
    for (TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        texts.push_back(child->Text());
    return texts;
}

}  // namespace

class ShellTreeAndCombo : public ::testing::Test {
protected:
    TShellTestTree tree{L"shelltree"};
    std::unique_ptr<TForm> form = skin_controls_test::MakeHostForm(640, 400);

    template <typename T>
    T* Add(int left, int top, int width, int height)
    {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }
};

TEST_F(ShellTreeAndCombo, TheTreeStartsAtTheDesktopAndFillsNodesAsTheyExpand)
{
    auto* view = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    testing_support::PumpPending();
    ASSERT_GE(view->Items()->Count(), 2);
    TTreeNode* top = view->Items()->GetFirstNode();
    EXPECT_FALSE(view->ShowRoot());
    EXPECT_TRUE(top->Selected());
    EXPECT_TRUE(top->Expanded());
    EXPECT_EQ(top->GetNextSibling(), nullptr);
    TIdList desktop = DesktopIdList();
    EXPECT_TRUE(IdListsEqual(view->FolderOf(top)->FullIdList(), desktop.Get()));

    view->SelectPath(tree.Path(L"Alpha"));
    TTreeNode* alpha = view->Selected();
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(SameText(view->SelectedPath(), tree.Path(L"Alpha")));
    EXPECT_EQ(alpha->Text(), L"Alpha");
    TTreeNode* rootNode = alpha->Parent();
    ASSERT_NE(rootNode, nullptr);
    // Only folders, none of the files; the hidden ones neither.
    std::vector<String> folders = ChildTexts(rootNode);
    EXPECT_EQ(folders, TShellTestTree::TopFolders());
    // A folder whose only child is a file has no button; with files shown it has one.
    view->SelectPath(tree.Path(L"Alpha\\Inner"));
    TTreeNode* inner = view->Selected();
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->HasChildren());
    EXPECT_EQ(inner->Count(), 0);
    EXPECT_THROW(view->SelectPath(tree.Path(L"missing")), EInvalidPath);
    EXPECT_EQ(view->Selected(), inner);
}

TEST_F(ShellTreeAndCombo, ExpandingAFileOpensNothingAndRefusedFoldersGo)
{
    auto* view = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    view->SetObjectTypes(otFolders | otNonFolders);
    view->OnAddFolder = [](TObject*, TskShellFolder* folder, bool& canAdd) {
        canAdd = folder->DisplayName() != L"Beta Folder";
    };
    const long live = TskShellFolder::LiveCount();
    view->SelectPath(tree.Path());
    TTreeNode* rootNode = view->Selected();
    ASSERT_NE(rootNode, nullptr);
    std::vector<String> texts = ChildTexts(rootNode);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Beta Folder"), 0);
    EXPECT_GT(TskShellFolder::LiveCount(), live);
    for (TTreeNode* child = rootNode->GetFirstChild(); child; child = child->GetNextSibling()) {
        TskShellFolder* folder = view->FolderOf(child);
        if (folder->IsFolder())
            continue;
        child->Expand(false);  // an archive or a program: nothing runs, nothing opens
        EXPECT_EQ(child->Count(), 0) << child->Text();
        EXPECT_FALSE(child->HasChildren()) << child->Text();
    }
}

TEST_F(ShellTreeAndCombo, RenamingANodeRenamesTheFolderAndReloadsItsParentAfterwards)
{
    auto* view = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    view->SelectPath(tree.Path(L"Beta Folder"));
    TTreeNode* node = view->Selected();
    ASSERT_NE(node, nullptr);
    TReportedErrors errors;
    node->EditText();
    HWND edit = reinterpret_cast<HWND>(::SendMessageW(view->Handle(), TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(edit, L"Gamma Folder");
    PressKeys({VK_RETURN});
    testing_support::PumpPending();
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"Gamma Folder"));
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / L"Beta Folder"));
    ASSERT_NE(view->Selected(), nullptr);
    std::vector<String> texts = ChildTexts(view->Selected()->Parent());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Gamma Folder"), 1);

    // To an existing name: one message, nothing lost.
    view->SelectPath(tree.Path(L"Gamma Folder"));
    view->Selected()->EditText();
    edit = reinterpret_cast<HWND>(::SendMessageW(view->Handle(), TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(edit, L"Alpha");
    PressKeys({VK_RETURN});
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"Gamma Folder"));
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"Alpha" / L"Inner"));
}

TEST_F(ShellTreeAndCombo, TheComboBoxFollowsTheTreeAndTheListAndMovesThem)
{
    auto* combo = Add<TskSkinShellComboBox>(0, 0, 300, 22);
    auto* view = Add<TskSkinDirTreeView>(0, 30, 300, 360);
    auto* list = Add<TskSkinFileListView>(310, 30, 320, 360);
    testing_support::PumpPending();
    ASSERT_GT(combo->ItemCount(), 3);
    EXPECT_EQ(combo->ShellItem(0).Indent, 0);
    // The drives right under the computer folder, one level deeper.
    TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    const int computer = combo->IndexOfIdList(drives.Get());
    ASSERT_GE(computer, 0);
    EXPECT_EQ(combo->ShellItem(computer + 1).Indent, combo->ShellItem(computer).Indent + 1);
    const int standard = combo->ItemCount();

    combo->SetShellTreeView(view);
    combo->SetShellListView(list);
    view->SetShellListView(list);
    EXPECT_EQ(list->ShellComboBox(), combo);
    EXPECT_EQ(list->ShellTreeView(), view);

    int listMoves = 0;
    list->OnFolderChanged = [&](TObject*) { ++listMoves; };
    view->SelectPath(tree.Path(L"Alpha\\Inner"));
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path(L"Alpha\\Inner")));
    EXPECT_EQ(listMoves, 1);
    ASSERT_GE(combo->ItemIndex(), 0);
    EXPECT_TRUE(SameText(combo->ItemFolder(combo->ItemIndex())->ParsingName(), tree.Path(L"Alpha\\Inner")));
    const int deepIndent = combo->ShellItem(combo->ItemIndex()).Indent;

    // The list goes up: the tree and the combo box follow, and only the chain changed.
    list->GoUp();
    EXPECT_TRUE(SameText(view->SelectedPath(), tree.Path(L"Alpha")));
    EXPECT_TRUE(SameText(combo->ItemFolder(combo->ItemIndex())->ParsingName(), tree.Path(L"Alpha")));
    EXPECT_EQ(combo->ShellItem(combo->ItemIndex()).Indent, deepIndent - 1);
    // The chain: every entry of the folder's list below the computer folder and the drive, which
    // are standard entries.
    EXPECT_EQ(combo->ItemCount(), standard + IdListCount(list->CurrentFolder()->FullIdList()) - 2);

    // Choosing an entry moves the list once and the tree with it.
    listMoves = 0;
    combo->SetItemIndex(computer);
    EXPECT_EQ(listMoves, 1);
    EXPECT_TRUE(IdListsEqual(list->CurrentFolder()->FullIdList(), drives.Get()));
    EXPECT_TRUE(IdListsEqual(view->SelectedFolder()->FullIdList(), drives.Get()));
    EXPECT_EQ(combo->ItemCount(), standard);

    // Freeing a linked control clears the links to it.
    delete list;
    EXPECT_EQ(combo->ShellListView(), nullptr);
    EXPECT_EQ(view->ShellListView(), nullptr);
}
