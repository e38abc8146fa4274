// The file list box and the filter combo box on a folder tree made by the test: listing by mask and
// attributes, typed entries, the filter's entries and masks, and a real click keeping the
// linked edit in step.
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/Edit.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace shell_test;

namespace {

std::vector<String> Entries(TskSkinFileListBox* list)
{
    std::vector<String> entries;
    for (int i = 0; i < list->Items()->Count(); ++i)
        entries.push_back(list->Items()->Get(i));
    return entries;
}

String CurrentDirectory()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return buffer;
}

}  // namespace

class SkinFileCtrl : public ::testing::Test {
protected:
    TShellTestTree tree{L"filectrl"};
    std::unique_ptr<TForm> form = skin_controls_test::MakeHostForm(400, 300);

    template <typename T>
    T* Add(int left, int top, int width, int height)
    {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }

    TskSkinFileListBox* ListIn(const String& folder)
    {
        auto* list = Add<TskSkinFileListBox>(0, 0, 200, 280);
        list->SetDirectory(folder);
        testing_support::PumpPending();
        return list;
    }
};

TEST_F(SkinFileCtrl, IsExistingDirectoryOnlyForFolders)
{
    EXPECT_TRUE(IsExistingDirectory(tree.Path()));
    EXPECT_TRUE(IsExistingDirectory(tree.Path(L"Alpha")));
    EXPECT_FALSE(IsExistingDirectory(tree.Path(L"a.txt")));
    EXPECT_FALSE(IsExistingDirectory(tree.Path(L"missing")));
    EXPECT_FALSE(IsExistingDirectory(L""));
}

TEST_F(SkinFileCtrl, FilesAndFoldersListByMaskAndAttributes)
{
    const String startDirectory = CurrentDirectory();
    auto* list = ListIn(tree.Path());
    // Plain files only, sorted; the hidden one is not asked for.
    EXPECT_EQ(Entries(list), (std::vector<String>{L"a.txt", L"archive.zip", L"b.doc", L"c.exe", L"my file \u00e4.txt",
                                                  L"README"}));
    list->SetFileType(TskFileType{skftNormal, skftDirectory});
    std::vector<String> entries = Entries(list);
    for (const wchar_t* folder : {L"[.]", L"[..]", L"[Alpha]", L"[Beta Folder]"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), folder), entries.end()) << folder;
    list->SetMask(L"*.txt;*.doc");
    entries = Entries(list);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const String& e) { return e[0] != L'['; }), 3);
    list->SetFileType(TskFileType{skftHidden});
    EXPECT_EQ(Entries(list), (std::vector<String>{L"hidden.txt"}));
    // The process's current directory never moves.
    EXPECT_EQ(CurrentDirectory(), startDirectory);
}

TEST_F(SkinFileCtrl, TypedEntriesMoveMaskOrSelection)
{
    auto* list = ListIn(tree.Path());
    list->SetFileType(TskFileType{skftNormal, skftDirectory});
    list->SetFileName(L"*.doc");
    EXPECT_EQ(list->Mask(), L"*.doc");
    EXPECT_TRUE(SameText(list->Directory(), tree.Path()));
    list->SetFileName(L"[Alpha]");
    EXPECT_TRUE(SameText(list->Directory(), tree.Path(L"Alpha")));
    list->SetFileName(L"..");
    EXPECT_TRUE(SameText(list->Directory(), tree.Path()));
    list->SetFileName(tree.Path(L"Alpha\\Inner\\*.txt"));
    EXPECT_TRUE(SameText(list->Directory(), tree.Path(L"Alpha\\Inner")));
    EXPECT_EQ(list->Mask(), L"*.txt");
    list->SetFileName(L"deep.txt");
    EXPECT_EQ(list->SelectedEntry(), L"deep.txt");
    EXPECT_TRUE(SameText(list->GetFileName(), tree.Path(L"Alpha\\Inner\\deep.txt")));
    list->SelectEntry(L"not there");
    EXPECT_EQ(list->SelectedEntry(), L"");
    EXPECT_EQ(list->ItemIndex(), -1);
    // A file the mask hid becomes the mask.
    list->SetFileName(tree.Path(L"b.doc"));
    list->SetMask(L"*.txt");
    list->SetFileName(L"b.doc");
    EXPECT_EQ(list->Mask(), L"b.doc");
    EXPECT_EQ(list->SelectedEntry(), L"b.doc");
}

TEST_F(SkinFileCtrl, AMissingFolderRaisesAndKeepsTheListed)
{
    auto* list = ListIn(tree.Path());
    EXPECT_THROW(list->SetDirectory(tree.Path(L"missing")), EInOutError);
    EXPECT_THROW(list->SetFileName(tree.Path(L"missing\\x.txt")), EInOutError);
    EXPECT_TRUE(SameText(list->Directory(), tree.Path()));
    EXPECT_EQ(list->Items()->Count(), 6);
    // A folder that vanishes while listed: the next reading reports it, nothing crashes.
    std::filesystem::create_directories(tree.Root() / L"Gone");
    list->SetDirectory(L"Gone");
    std::filesystem::remove(tree.Root() / L"Gone");
    EXPECT_THROW(list->ReadFileNames(), EInOutError);
}

TEST_F(SkinFileCtrl, TheFilterGivesEntriesAndMasksToTheLinkedList)
{
    auto* combo = Add<TskSkinFilterComboBox>(0, 0, 200, 21);
    testing_support::PumpPending();
    EXPECT_EQ(combo->Items()->Count(), 1);
    EXPECT_EQ(combo->Items()->Get(0), L"All files (*.*)");
    EXPECT_EQ(combo->CurrentMask(), L"*.*");
    auto* list = Add<TskSkinFileListBox>(0, 30, 200, 200);
    list->SetDirectory(tree.Path());
    combo->SetFileList(list);
    EXPECT_EQ(list->FilterCombo(), combo);
    combo->SetFilter(L"Text|*.txt|Documents|*.doc|Tail");
    EXPECT_EQ(combo->Items()->Count(), 2);
    EXPECT_EQ(list->Mask(), L"*.txt");
    combo->SetItemIndex(1);
    EXPECT_EQ(list->Mask(), L"*.doc");
    EXPECT_EQ(Entries(list), (std::vector<String>{L"b.doc"}));
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->CurrentMask(), L"*.doc");  // none selected: the last one is
    combo->SetFilter(L"");
    EXPECT_EQ(combo->CurrentMask(), L"*.*");
    delete list;
    EXPECT_EQ(combo->FileList(), nullptr);
}

TEST_F(SkinFileCtrl, TheChosenFilterStaysChosenWhenTheWindowIsMadeOrMadeAgain)
{
    // A dialog chooses the filter while it is built, before the combo box has a window.
    auto* combo = new TskSkinFilterComboBox(form.get());
    combo->SetFilter(L"Text|*.txt|Documents|*.doc");
    combo->SetItemIndex(1);
    ASSERT_FALSE(combo->HandleAllocated());
    EXPECT_EQ(combo->CurrentMask(), L"*.doc");

    combo->SetParent(form.get());
    combo->HandleNeeded();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->CurrentMask(), L"*.doc");
    combo->RecreateWnd();
    EXPECT_EQ(combo->ItemIndex(), 1) << "a window made again keeps the choice";
    EXPECT_EQ(combo->Items()->Count(), 2);
}

TEST_F(SkinFileCtrl, AClickedEntryFillsTheLinkedEdit)
{
    auto* list = ListIn(tree.Path());
    auto* edit = Add<TEdit>(210, 0, 150, 21);
    list->SetFileEdit(edit);
    EXPECT_EQ(edit->Text(), L"*.*");
    RECT row{};
    HWND inner = list->ListBox()->Handle();
    ASSERT_NE(::SendMessageW(inner, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    ClickAt(inner, POINT{row.left + 10, (row.top + row.bottom) / 2});
    EXPECT_EQ(list->SelectedEntry(), L"b.doc");
    EXPECT_EQ(edit->Text(), L"b.doc");
    EXPECT_EQ(list->LastIndex(), 2);
    delete edit;
    EXPECT_EQ(list->FileEdit(), nullptr);
}
