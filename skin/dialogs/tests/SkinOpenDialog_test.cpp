// The open and save dialogs as a user meets them, on a folder tree made by the test: typed paths
// (a folder name, "..", an absolute path) and Enter, Up and Back, the type filter, a missing file
// refused, the save dialog's one final name, and a vanished start folder.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/dialogs/tests/DialogTesting.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/edits/SkinPopupListBox.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "skin/shell/ShellIdList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/tests/FormsTestSupport.h"
#include "testing/Keyboard.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <filesystem>

using namespace shell_test;
using dialog_test::ClickControl;
using dialog_test::RunInModalLoop;
using dialog_test::TMessageBoxAnswers;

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
    TMessageBoxAnswers answers;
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
    // Said, not only refused: Open doing nothing left the user guessing.
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], L"The file \"nothere.doc\" does not exist. Check the name, or choose a file from the list.");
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

// The dialog's control blending reaches the drop-down lists of its path and filter boxes: a list
// dropped from the filter box shows at the blend value.
TEST_F(OpenSaveDialog, ControlBlendingReachesBothDropDownListsAndTheMenus)
{
    TskSkinOpenDialog dialog(nullptr);
    EXPECT_FALSE(dialog.CtrlAlphaBlend);
    EXPECT_EQ(dialog.CtrlAlphaBlendValue, 225);
    EXPECT_FALSE(dialog.CtrlAlphaBlendAnimation);
    dialog.InitialDir = tree.Path(L"");
    dialog.CtrlAlphaBlend = true;
    dialog.CtrlAlphaBlendValue = 180;
    bool layered = false;
    BYTE alpha = 0;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        EXPECT_TRUE(form->SkinForm->MenusAlphaBlend());
        EXPECT_EQ(form->SkinForm->MenusAlphaBlendValue(), 180);
        EXPECT_FALSE(form->SkinForm->MenusAlphaBlendAnimation());
        for (TskSkinCustomComboBox* box : {static_cast<TskSkinCustomComboBox*>(form->PathComboBox),
                                           static_cast<TskSkinCustomComboBox*>(form->FilterComboBox)}) {
            EXPECT_TRUE(box->ListBoxAlphaBlend());
            EXPECT_EQ(box->ListBoxAlphaBlendValue(), 180);
            EXPECT_FALSE(box->ListBoxAlphaBlendAnimation());
        }
        form->FilterComboBox->DropDown();
        TskPopupListBox* list = form->FilterComboBox->DropDownList();
        layered = list->Layered() && (::GetWindowLongW(list->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        alpha = list->CurrentAlpha();
        form->FilterComboBox->CloseUp(false);
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(layered);
    EXPECT_EQ(alpha, 180);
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

// The question names the file the name settles on (typed name plus DefaultExt); Cancel keeps the form
// open, OK takes that name. Without OverwritePromt nothing is asked.
TEST_F(OpenSaveDialog, SaveAsksAboutOverwritingTheSettledNameOnlyWhenTold)
{
    WriteFile(tree.Root() / L"clip.avi", "kept");
    for (const bool prompt : {true, false}) {
        SCOPED_TRACE(prompt ? "OverwritePromt" : "no prompt");
        TskSkinSaveDialog dialog(nullptr);
        dialog.InitialDir = tree.Path();
        dialog.DefaultExt = L"avi";
        dialog.OverwritePromt = prompt;
        TMessageBoxAnswers answers({L"Cancel", L"OK"});
        TModalResult afterFirst = -1;
        RunInModalLoop([&] {
            TskOpenDlgForm* form = dialog.DlgForm();
            forms_test::TModalBound bound(*form);
            form->FileNameEdit->SetText(L"clip");
            ClickControl(form->OKButton);
            afterFirst = form->ModalResult();
            if (afterFirst == mrNone)
                ClickControl(form->OKButton);
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_TRUE(SameText(dialog.FileName(), tree.Path(L"clip.avi"))) << dialog.FileName();
        if (prompt) {
            EXPECT_EQ(afterFirst, mrNone) << "Cancel keeps the form open";
            ASSERT_EQ(answers.Texts().size(), 2u);
            for (const String& text : answers.Texts())
                EXPECT_NE(text.find(tree.Path(L"clip.avi")), String::npos) << text;
        } else {
            EXPECT_EQ(afterFirst, mrOk);
            EXPECT_TRUE(answers.Texts().empty());
        }
        EXPECT_EQ(std::filesystem::file_size(tree.Root() / L"clip.avi"), 4u) << "the dialog writes nothing";
    }
}

struct TRefusedCase {
    const char* what;
    String typed;
    bool inDrivesFolder;
};

class SaveRefusals : public OpenSaveDialog, public ::testing::WithParamInterface<TRefusedCase> {};

// Each refusal is one message; the form stays open, the name is not taken and nothing is written.
TEST_P(SaveRefusals, OneMessageAndTheFormStays)
{
    const TRefusedCase& c = GetParam();
    TskSkinSaveDialog dialog(nullptr);
    dialog.InitialDir = tree.Path();
    dialog.SetFileName(L"before.avi");
    TMessageBoxAnswers answers;
    TModalResult afterOK = -1;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        forms_test::TModalBound bound(*form);
        if (c.inDrivesFolder) {
            TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
            form->FileListView->FollowIdList(drives.Get());
        }
        form->FileNameEdit->SetText(c.typed);
        ClickControl(form->OKButton);
        afterOK = form->ModalResult();
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(afterOK, mrNone);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_FALSE(answers.Texts()[0].empty());
    EXPECT_EQ(dialog.FileName(), L"before.avi");
    std::error_code ignored;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(TShellTestTree::TopFolders().size() + TShellTestTree::TopFiles().size() + 1))
        << "nothing new in the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveRefusals,
    ::testing::Values(TRefusedCase{"characters the file system refuses", L"clip<1>.avi", false},
                      TRefusedCase{"a device name", L"CON.avi", false},
                      TRefusedCase{"longer than the file system allows", String(300, L'x') + L".avi", false},
                      TRefusedCase{"a folder that does not exist", L"Nowhere\\clip.avi", false},
                      TRefusedCase{"a shown folder that is not on a disk", L"clip.avi", true}),
    [](const ::testing::TestParamInfo<TRefusedCase>& info) { return std::to_string(info.index); });

// The tool buttons show the program's 16 x 16 glyphs; the view menu's items set the list's style and
// carry the check, and the style chosen is where the next run starts.
TEST_F(OpenSaveDialog, ToolButtonsShowGlyphsAndTheViewMenuKeepsTheChosenStyle)
{
    TskSkinOpenDialog dialog(nullptr);
    dialog.InitialDir = tree.Path();
    std::vector<String> captions;
    TViewStyle chosen = vsList;
    RunInModalLoop([&] {
        TskOpenDlgForm* form = dialog.DlgForm();
        forms_test::TModalBound bound(*form);
        for (TskSkinSpeedButton* button : std::initializer_list<TskSkinSpeedButton*>{
                 form->BackButton, form->UpButton, form->NewFolderButton, form->ViewMenuButton}) {
            ASSERT_NE(button->Glyph(), nullptr);
            EXPECT_EQ(button->Glyph()->Width(), 16);
            EXPECT_EQ(button->Glyph()->Height(), 16);
            EXPECT_TRUE(button->Caption().empty()) << button->Caption();
        }
        EXPECT_EQ(form->ViewMenuButton->SkinPopupMenu(), form->ViewMenu);
        for (int i = 0; i < form->ViewMenu->Items()->Count(); ++i)
            captions.push_back(form->ViewMenu->Items()->Items(i)->Caption());
        EXPECT_TRUE(form->ListItem->Checked());
        form->DetailsItem->Click();
        chosen = form->FileListView->ViewStyle();
        EXPECT_TRUE(form->DetailsItem->Checked());
        EXPECT_FALSE(form->ListItem->Checked());
        ClickControl(form->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(captions, (std::vector<String>{L"Large icons", L"Small icons", L"List", L"Details"}));
    EXPECT_EQ(chosen, vsReport);
    EXPECT_EQ(dialog.ListViewStyle, vsReport);

    bool detailsChecked = false;
    TViewStyle started = vsList;
    RunInModalLoop([&] {
        started = dialog.DlgForm()->FileListView->ViewStyle();
        detailsChecked = dialog.DlgForm()->DetailsItem->Checked();
        ClickControl(dialog.DlgForm()->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(started, vsReport);
    EXPECT_TRUE(detailsChecked);
}

// What the dialog says comes from the control skin's string table, in the program's language, with
// the name put in; Open and Save are the default buttons, at the right of the bottom strip.
TEST_F(OpenSaveDialog, MessagesSpeakTheSkinsLanguageAndOKIsTheDefault)
{
    TskResourceStrData texts(nullptr);
    texts.SetDefaults();
    texts.ResStrings()->SetValues(L"MSG_FILE_MISSING", L"Die Datei \u201e{1}\u201c gibt es nicht.");
    texts.ResStrings()->SetValues(L"MSG_BTN_OPEN", L"\u00d6&ffnen");
    TskSkinData controls(nullptr);
    controls.SetResourceStrData(&texts);
    for (const bool save : {false, true}) {
        std::unique_ptr<TskSkinOpenDialog> dialog =
            save ? std::make_unique<TskSkinSaveDialog>(nullptr) : std::make_unique<TskSkinOpenDialog>(nullptr);
        dialog->SetCtrlSkinData(&controls);
        dialog->InitialDir = tree.Path();
        TMessageBoxAnswers answers;
        bool isDefault = false, atTheRight = false;
        String caption;
        RunInModalLoop([&] {
            TskOpenDlgForm* form = dialog->DlgForm();
            forms_test::TModalBound bound(*form);
            isDefault = form->OKButton->Default();
            atTheRight = form->OKButton->Left() + form->OKButton->Width() > form->FileNameEdit->Left() + form->FileNameEdit->Width();
            caption = form->OKButton->Caption();
            if (!save) {
                form->FileNameEdit->SetText(L"nothere.doc");
                ClickControl(form->OKButton);
            }
            ClickControl(form->CancelButton);
        });
        EXPECT_FALSE(dialog->Execute());
        EXPECT_TRUE(isDefault) << save;
        EXPECT_TRUE(atTheRight) << save;
        if (save)
            continue;
        EXPECT_EQ(caption, L"\u00d6&ffnen");
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(answers.Texts()[0], L"Die Datei \u201enothere.doc\u201c gibt es nicht.");
    }
    controls.SetResourceStrData(nullptr);
}

// A start folder named relative to the current directory (as typed into a caller's edit) opens, and
// so does one the shell refuses to open: the dialog shows, in the program's folder at worst.
TEST_F(OpenSaveDialog, ARelativeStartFolderOpens)
{
    wchar_t saved[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(::SetCurrentDirectoryW(tree.Path().c_str()));
    TskSkinSaveDialog dialog(nullptr);
    dialog.SetFileName(L"Alpha\\clip.avi");
    String shown;
    RunInModalLoop([&] {
        shown = dialog.DlgForm()->FileListView->CurrentPath();
        ClickControl(dialog.DlgForm()->CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    ::SetCurrentDirectoryW(saved);
    EXPECT_TRUE(SameText(shown, tree.Path(L"Alpha"))) << shown;
}

// Every file and folder dialog shows the drives (the folder box's outline, the folder tree), and a
// network drive or a removable one without its disk makes each question wait: the dialogs opened
// again ask the drives nothing more.
TEST_F(OpenSaveDialog, OpeningTheDialogsAgainAsksTheDrivesNothing)
{
    TCountedDrives counted;
    int askedByTheFirst = 0;
    for (int round = 0; round < 3; ++round) {
        TskSkinOpenDialog open(nullptr);
        open.InitialDir = tree.Path();
        RunInModalLoop([&] { ClickControl(open.DlgForm()->CancelButton); });
        EXPECT_FALSE(open.Execute());
        TskSkinSelectDirectoryDialog folder(nullptr);
        folder.Directory = tree.Path(L"Alpha");
        RunInModalLoop([&] { ClickControl(folder.DlgForm()->CancelButton); });
        EXPECT_FALSE(folder.Execute());
        if (round == 0)
            askedByTheFirst = counted.Source().asked;
    }
    // Once for each kind of view: the folder box lists folders, the tree hidden ones too.
    EXPECT_EQ(askedByTheFirst, 2);
    EXPECT_EQ(counted.Source().asked, askedByTheFirst);
}
