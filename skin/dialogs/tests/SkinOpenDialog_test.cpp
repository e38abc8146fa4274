// The open and save dialogs as a user meets them, on a folder tree made by the test: typed paths
// (a folder name, "..", an absolute path) and Enter, Up and Back, the type filter, a missing file
// refused, the save dialog's one final name, and a vanished start folder.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/tests/DialogTesting.h"
#include "skin/edits/SkinEdit.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/Keyboard.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

using namespace shell_test;
using dialog_test::ClickControl;
using dialog_test::RunInModalLoop;

namespace {

// Puts the text into the file-name edit and strikes Enter there.
void TypeAndEnter(TskOpenDlgForm* form, const String& text)
{
    form->FileNameEdit->SetText(text);
    ASSERT_TRUE(testing_support::FocusForKeys(form->Handle(), form->FileNameEdit->Handle()));
    testing_support::StrikeKey(VK_RETURN);
    testing_support::PumpPending();
}

std::vector<String> ListedNames(TskOpenDlgForm* form)
{
    std::vector<String> names;
    for (int i = 0; i < form->FileListView->ItemCount(); ++i)
        names.push_back(form->FileListView->ItemFolder(i)->DisplayName());
    return names;
}

}  // namespace

class OpenSaveDialog : public ::testing::Test {
protected:
    TShellTestTree tree{L"openfile"};
};

TEST_F(OpenSaveDialog, OpenNavigatesByTypedPathsUpAndBackAndReturnsTheFile)
{
    TskSkinOpenDialog dialog(nullptr);
    dialog.InitialDir = tree.Path();
    std::vector<String> visited;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        visited.push_back(form->FileListView->CurrentPath());
        TypeAndEnter(form, L"Alpha");
        visited.push_back(form->FileListView->CurrentPath());
        TypeAndEnter(form, L"..");
        visited.push_back(form->FileListView->CurrentPath());
        TypeAndEnter(form, tree.Path(L"Alpha\\Inner"));
        visited.push_back(form->FileListView->CurrentPath());
        ClickControl(form->UpButton);
        visited.push_back(form->FileListView->CurrentPath());
        ClickControl(form->BackButton);
        visited.push_back(form->FileListView->CurrentPath());
        EXPECT_EQ(form->ModalResult(), mrNone);
        form->FileNameEdit->SetText(L"deep.txt");
        ClickControl(form->OKButton);
    });
    ASSERT_TRUE(dialog.Execute());
    const std::vector<String> expected{tree.Path(), tree.Path(L"Alpha"), tree.Path(), tree.Path(L"Alpha\\Inner"),
                                       tree.Path(L"Alpha"), tree.Path(L"Alpha\\Inner")};
    ASSERT_EQ(visited.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(SameText(visited[i], expected[i])) << i << ": " << visited[i];
    EXPECT_TRUE(SameText(dialog.FileName(), tree.Path(L"Alpha\\Inner\\deep.txt")));
}

TEST_F(OpenSaveDialog, OpenFiltersByTypeAndRefusesAMissingFile)
{
    TskSkinOpenDialog dialog(nullptr);
    dialog.InitialDir = tree.Path();
    dialog.Filter = L"Text|*.txt|Documents|*.doc";
    dialog.FilterIndex = 2;
    dialog.SetFileName(L"keep.me");
    std::vector<String> listed;
    TModalResult afterMissing = -1;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        listed = ListedNames(form);
        form->FileNameEdit->SetText(L"nothere.doc");
        ClickControl(form->OKButton);
        afterMissing = form->ModalResult();
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(afterMissing, mrNone);
    EXPECT_EQ(listed, (std::vector<String>{L"Alpha", L"Beta Folder", L"\u00dcn\u00efcode \u00e4", L"b.doc"}));
    EXPECT_EQ(dialog.FileName(), L"keep.me");
    EXPECT_EQ(dialog.FilterIndex, 2);
}

// One rule: the typed name, then the filter's extension, then DefaultExt; asked about and returned alike.
TEST_F(OpenSaveDialog, SaveProposesTheNameAndReturnsItInTheShownFolder)
{
    TskSkinSaveDialog dialog(nullptr);
    dialog.SetFileName(tree.Path(L"clip"));
    dialog.Filter = L"MPEG|*.mpg;*.mpeg";
    dialog.DefaultExt = L"avi";
    String proposed;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        proposed = form->FileNameEdit->Text();
        ClickControl(form->OKButton);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(proposed, L"clip");
    EXPECT_TRUE(SameText(dialog.FileName(), tree.Path(L"clip.mpg")));
}

TEST_F(OpenSaveDialog, AVanishedStartFolderFallsBackToInitialDir)
{
    TskSkinOpenDialog dialog(nullptr);
    dialog.SetFileName(L"Q:\\no medium\\clip.avi");
    dialog.InitialDir = tree.Path(L"Alpha");
    String shown, proposed;
    RunInModalLoop([&] {
        shown = dialog.DlgForm()->FileListView->CurrentPath();
        proposed = dialog.DlgForm()->FileNameEdit->Text();
        ClickControl(dialog.DlgForm()->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(SameText(shown, tree.Path(L"Alpha")));
    EXPECT_EQ(proposed, L"clip.avi");
}
