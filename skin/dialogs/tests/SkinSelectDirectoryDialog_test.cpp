// The select-folder dialog as a user meets it, on a folder tree made by the test: it starts at
// Directory, OK (a real click) returns the selected folder, Cancel changes nothing, the tool strip's
// path edit navigates on Enter without closing, the new-folder button makes one folder, and OK is
// offered only for a file-system folder.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/dialogs/tests/DialogTesting.h"
#include "skin/edits/SkinEdit.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellIdList.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/Keyboard.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <shlobj.h>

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

// The current directory for the scope.
class TCurrentDirectoryScope {
public:
    explicit TCurrentDirectoryScope(const String& path)
    {
        ::GetCurrentDirectoryW(MAX_PATH, m_saved);
        ::SetCurrentDirectoryW(path.c_str());
    }
    ~TCurrentDirectoryScope() { ::SetCurrentDirectoryW(m_saved); }
    TCurrentDirectoryScope(const TCurrentDirectoryScope&) = delete;
    TCurrentDirectoryScope& operator=(const TCurrentDirectoryScope&) = delete;

private:
    wchar_t m_saved[MAX_PATH + 1] = {};
};

// A start folder that exists but that the shell cannot parse as it is given (a relative folder
// typed into "Save Folder", a "\\?\" path) still gets the dialog: at that folder when its full path
// parses, else at the drives folder; never an "Error setting path" box and no dialog.
TEST_F(SelectDirectoryDialog, AStartFolderTheShellCannotParseStillGetsTheDialog)
{
    TCurrentDirectoryScope current(tree.Path());
    const struct {
        String directory;
        String expected;  // empty: the drives folder will do
    } cases[] = {{L"Alpha", tree.Path(L"Alpha")},
                 {L"Alpha\\Inner", tree.Path(L"Alpha\\Inner")},
                 {L"\\\\?\\" + tree.Path(L"Alpha"), L""}};
    for (const auto& c : cases) {
        dialog.Directory = c.directory;
        bool shown = false;
        String started;
        RunInModalLoop([&] {
            TskSelDirDlgForm* form = dialog.DlgForm();
            shown = ::IsWindowVisible(form->Handle()) != FALSE;
            started = form->FolderTree->SelectedPath();
            ClickControl(form->CancelButton);
        });
        EXPECT_FALSE(dialog.Execute()) << c.directory;
        EXPECT_TRUE(shown) << c.directory;
        if (!c.expected.empty())
            EXPECT_TRUE(SameText(started, c.expected)) << c.directory << " -> " << started;
        else
            EXPECT_FALSE(started.empty()) << c.directory;
    }
}

// OK asks the shell for the selected folder's path: a virtual folder stays refused even where the
// current directory holds a folder of its name.
TEST_F(SelectDirectoryDialog, AVirtualFolderIsRefusedWhateverTheCurrentDirectoryHolds)
{
    TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    const String name = CreateFolderFromIdList(drives.Get())->DisplayName();
    ASSERT_FALSE(name.empty());
    std::filesystem::create_directories(tree.Root() / name);
    TCurrentDirectoryScope current(tree.Path());
    dialog.Directory = L"";
    bool okEnabled = true;
    RunInModalLoop([&] {
        okEnabled = dialog.DlgForm()->OKButton->Enabled();
        ClickControl(dialog.DlgForm()->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(okEnabled) << name;
}

// OK and Cancel stand at the right edge of the window, and stay there when it is resized.
TEST_F(SelectDirectoryDialog, OKAndCancelStandAtTheRight)
{
    dialog.Directory = tree.Path();
    int okRight = 0, cancelRight = 0, width = 0, wideCancelRight = 0, wideWidth = 0;
    bool okDefault = false;
    RunInModalLoop([&] {
        TskSelDirDlgForm* form = dialog.DlgForm();
        okDefault = form->OKButton->Default();
        okRight = form->OKButton->Left() + form->OKButton->Width();
        cancelRight = form->CancelButton->Left() + form->CancelButton->Width();
        width = form->ButtonPanel->Width();
        form->SetClientWidth(form->ClientWidth() + 100);
        wideCancelRight = form->CancelButton->Left() + form->CancelButton->Width();
        wideWidth = form->ButtonPanel->Width();
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(okDefault);
    EXPECT_EQ(cancelRight, width - 10);
    EXPECT_LT(okRight, cancelRight - 70);
    EXPECT_EQ(wideCancelRight, wideWidth - 10);
}
