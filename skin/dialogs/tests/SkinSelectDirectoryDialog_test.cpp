// The select-folder dialog as a user meets it, on a folder tree made by the test: it starts at
// Directory, OK (a real click) returns the selected folder, Cancel changes nothing, the tool strip's
// path edit navigates on Enter without closing, the new-folder button makes one folder, and OK is
// offered only for a file-system folder.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/dialogs/tests/DialogTesting.h"
#include "skin/edits/SkinEdit.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/Keyboard.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace shell_test;
using dialog_test::ClickControl;
using dialog_test::RunInModalLoop;

class SelectDirectoryDialog : public ::testing::Test {
protected:
    TShellTestTree tree{L"seldir"};
    TskSkinSelectDirectoryDialog dialog{nullptr};
};

TEST_F(SelectDirectoryDialog, StartsAtDirectoryAndOKReturnsTheChosenFolder)
{
    dialog.Directory = tree.Path(L"Alpha");
    String started;
    bool okEnabled = false;
    RunInModalLoop([&] {
        TskSelDirDlgForm* form = dialog.DlgForm();
        started = form->FolderTree->SelectedPath();
        form->FolderTree->SelectPath(tree.Path(L"Alpha\\Inner"));
        okEnabled = form->OKButton->Enabled();
        ClickControl(form->OKButton);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(SameText(started, tree.Path(L"Alpha")));
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(SameText(dialog.Directory, tree.Path(L"Alpha\\Inner")));
    EXPECT_EQ(dialog.DlgForm(), nullptr);
    EXPECT_EQ(dialog.DialogWidth, 280);
    EXPECT_EQ(dialog.DialogHeight, 280);
}

TEST_F(SelectDirectoryDialog, CancelReturnsFalseAndKeepsDirectory)
{
    dialog.Directory = tree.Path(L"Alpha");
    dialog.DialogWidth = 320;
    bool accepted = false;
    dialog.OnAccept = [&](TObject*) { accepted = true; };
    RunInModalLoop([&] {
        dialog.DlgForm()->FolderTree->SelectPath(tree.Path(L"Beta Folder"));
        ClickControl(dialog.DlgForm()->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(SameText(dialog.Directory, tree.Path(L"Alpha")));
    EXPECT_EQ(dialog.DialogWidth, 320);
}

TEST_F(SelectDirectoryDialog, ADriveRootKeepsItsBackslash)
{
    dialog.Directory = L"C:\\";
    RunInModalLoop([&] { ClickControl(dialog.DlgForm()->OKButton); });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(SameText(dialog.Directory, L"C:\\"));
}

// A start folder that is gone (an unplugged drive): the drives folder, where OK is not offered,
// since no file-system folder is selected.
TEST_F(SelectDirectoryDialog, AMissingStartFolderOpensTheDrivesFolderWithoutOK)
{
    for (const String& missing : {tree.Path(L"gone"), String(L"Q:\\no medium"), String(L"")}) {
        dialog.Directory = missing;
        bool okEnabled = true;
        String shown;
        RunInModalLoop([&] {
            TskSelDirDlgForm* form = dialog.DlgForm();
            okEnabled = form->OKButton->Enabled();
            shown = form->FolderTree->SelectedPath();
            ClickControl(form->OKButton);  // refused: the dialog stays
            testing_support::PumpPending();
            ClickControl(form->CancelButton);
        });
        EXPECT_FALSE(dialog.Execute()) << missing;
        EXPECT_FALSE(okEnabled) << missing;
        EXPECT_FALSE(IsExistingDirectory(shown)) << shown;
        EXPECT_EQ(dialog.Directory, missing);
    }
}

TEST_F(SelectDirectoryDialog, EnterInThePathEditNavigatesWithoutClosing)
{
    dialog.Directory = tree.Path();
    dialog.ShowToolBar = true;
    String afterEnter;
    TModalResult resultAfterEnter = -1;
    RunInModalLoop([&] {
        TskSelDirDlgForm* form = dialog.DlgForm();
        EXPECT_TRUE(SameText(form->PathEdit->Text(), tree.Path()));
        form->PathEdit->SetText(tree.Path(L"Beta Folder"));
        EXPECT_TRUE(testing_support::FocusForKeys(form->Handle(), form->PathEdit->Handle()));
        testing_support::StrikeKey(VK_RETURN);
        testing_support::PumpPending();
        afterEnter = form->FolderTree->SelectedPath();
        resultAfterEnter = form->ModalResult();
        ClickControl(form->OKButton);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(resultAfterEnter, mrNone);
    EXPECT_TRUE(SameText(afterEnter, tree.Path(L"Beta Folder")));
    EXPECT_TRUE(SameText(dialog.Directory, tree.Path(L"Beta Folder")));
}

TEST_F(SelectDirectoryDialog, NewFolderIsMadeOnceUnderTheSelection)
{
    dialog.Directory = tree.Path(L"Alpha");
    dialog.ShowToolBar = true;
    RunInModalLoop([&] {
        TskSelDirDlgForm* form = dialog.DlgForm();
        ClickControl(form->NewFolderButton);
        ClickControl(form->NewFolderButton);  // present already: nothing more
        EXPECT_TRUE(SameText(form->FolderTree->SelectedPath(), tree.Path(L"Alpha")));
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(IsExistingDirectory(tree.Path(L"Alpha\\New Folder")));
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tree.Root() / L"Alpha"))
        count += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(count, 2u);  // Inner and New Folder
    EXPECT_TRUE(SameText(dialog.Directory, tree.Path(L"Alpha")));
}
