// The folder tree and the shell combo box against Wine's namespace, on a folder tree made by the
// test: lazy filling, selection by path with the linked list and combo box following, renaming, and
// the combo box's outline following the list and moving it.
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellContextMenu.h"
#include "skin/shell/ShellDrives.h"
#include "skin/shell/ShellItems.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/Messages.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <filesystem>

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

// What the shell's menu did decides what the tree changes: a delete that was cancelled (the folder
// is still there) or failed keeps the node, one that removed the folder drops it; "open" runs with
// the process's current directory left alone.
TEST_F(ShellTreeAndCombo, AVerbChangesTheTreeOnlyAsFarAsItChangedTheDisk)
{
    auto* view = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    const struct {
        const wchar_t* folder;
        bool succeeded;
        bool removedOnDisk;
        bool nodeStays;
    } deletes[] = {
        {L"Alpha", true, false, true},         // cancelled in the shell's confirmation
        {L"Alpha", false, false, true},        // failed
        {L"Beta Folder", true, true, false},   // done
    };
    for (const auto& c : deletes) {
        view->SelectPath(tree.Path(c.folder));
        ASSERT_NE(view->Selected(), nullptr) << c.folder;
        TTreeNode* parent = view->Selected()->Parent();
        if (c.removedOnDisk)
            std::filesystem::remove_all(tree.Root() / c.folder);
        view->VerbDone(L"delete", c.succeeded);
        const std::vector<String> texts = ChildTexts(parent);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), String(c.folder)), c.nodeStays ? 1 : 0)
            << c.folder << " " << c.succeeded;
    }

    view->SelectPath(tree.Path(L"Alpha\\Inner"));
    wchar_t before[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, before);
    bool handled = false;
    view->HandleVerb(L"open", handled);
    EXPECT_FALSE(handled) << "the shell runs it";
    wchar_t during[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, during);
    EXPECT_STREQ(during, before);
    view->VerbDone(L"open", true);
    wchar_t after[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_STREQ(after, before);
}

// Folders are read with the "no disk" system boxes off (a drive without a disk answers "nothing"),
// the process's error mode coming back afterwards; and every view draws from the one system image
// list, which outlives any of them.
TEST_F(ShellTreeAndCombo, FoldersAreReadQuietlyAndOnTheSharedImageList)
{
    const UINT modeBefore = ::GetErrorMode();
    auto* view = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    auto* list = Add<TskSkinFileListView>(310, 0, 320, 400);
    struct TSeen {
        int items = 0, quiet = 0;
    } treeSeen, listSeen;
    const auto counter = [](TSeen& seen) {
        return [&seen](TObject*, TskShellFolder*, bool&) {
            ++seen.items;
            if (::GetErrorMode() & SEM_FAILCRITICALERRORS)
                ++seen.quiet;
        };
    };
    view->OnAddFolder = counter(treeSeen);
    list->OnAddFolder = counter(listSeen);
    view->SelectPath(tree.Path(L"Alpha"));
    list->OpenPath(tree.Path());
    for (const TSeen* seen : {&treeSeen, &listSeen}) {
        EXPECT_GT(seen->items, 0);
        EXPECT_EQ(seen->quiet, seen->items);
    }
    EXPECT_EQ(::GetErrorMode(), modeBefore);

    const HIMAGELIST system = SystemImageList(false);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(::SendMessageW(view->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), system);
    delete view;
    delete list;
    EXPECT_GT(ImageList_GetImageCount(system), 0) << "freeing the views leaves the system's list whole";
    auto* again = Add<TskSkinDirTreeView>(0, 0, 300, 400);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(::SendMessageW(again->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), system);
}

// Every file dialog shows the drives, and a network drive or a removable one without its disk may
// take seconds to answer: the drives are asked once for all the views made after, which show what
// the shell says of them, and again only when a drive comes or goes.
TEST_F(ShellTreeAndCombo, TheDrivesAreAskedOnceForEveryViewUntilOneComesOrGoes)
{
    TCountedDrives counted;
    TCountingDriveSource* source = &counted.Source();
    source->mark = L"kept ";

    // What the shell itself names the drives, in its order; the views show the kept answers.
    std::vector<String> shellNames;
    {
        TIdList drivesId = SpecialFolderIdList(CSIDL_DRIVES);
        std::unique_ptr<TskShellFolder> drives = CreateFolderFromIdList(drivesId.Get());
        for (const TskDriveAnswers& drive : TskShellDriveSource().AskDrives(drives.get(), ObjectTypesToEnumFlags(otFolders)))
            shellNames.push_back(source->mark + drive.name);
    }
    ASSERT_FALSE(shellNames.empty());

    const auto seenByViews = [&] {
        auto* combo = Add<TskSkinShellComboBox>(0, 0, 300, 22);
        auto* view = Add<TskSkinDirTreeView>(0, 30, 300, 360);
        testing_support::PumpPending();
        view->SelectComputerFolder();
        TIdList drivesId = SpecialFolderIdList(CSIDL_DRIVES);
        const int computer = combo->IndexOfIdList(drivesId.Get());
        EXPECT_GE(computer, 0);
        std::vector<String> inCombo;
        for (int i = computer + 1; computer >= 0 && i < combo->ItemCount() &&
                                   combo->ShellItem(i).Indent > combo->ShellItem(computer).Indent;
             ++i)
            inCombo.push_back(combo->ShellItem(i).Caption);
        std::vector<String> inTree = view->Selected() ? ChildTexts(view->Selected()) : std::vector<String>{};
        EXPECT_TRUE(view->Selected() && view->Selected()->Expanded());
        delete combo;
        delete view;
        EXPECT_EQ(inCombo, inTree);
        return inTree;
    };
    for (int dialog = 0; dialog < 3; ++dialog)
        EXPECT_EQ(seenByViews(), shellNames) << "views made " << dialog + 1;
    EXPECT_EQ(source->asked, 1);

    source->present ^= 1u << 25;  // a drive Z: comes or goes
    EXPECT_EQ(seenByViews(), shellNames);
    EXPECT_EQ(source->asked, 2);
    seenByViews();
    EXPECT_EQ(source->asked, 2);
}

namespace {

// A control inside a view that draws its own items: the view reflects the draw and measure
// messages to it (as to a skinned scroll bar, or a list whose rows its owner draws).
class TOwnerDrawnChild : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<UINT> reflected;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg >= CN_BASE && message.Msg < CN_BASE + 0x400)
            reflected.push_back(message.Msg - CN_BASE);
        TWinControl::WndProc(message);
    }
};

// A view that notes which menu messages reached its own default handling.
template <typename View>
class TMenuNotingView : public View {
public:
    using View::View;
    std::vector<UINT> handled;

    void DefaultHandler(TMessage& message) override
    {
        if (message.Msg == WM_INITMENUPOPUP || message.Msg == WM_MENUCHAR)
            handled.push_back(message.Msg);
        View::DefaultHandler(message);
    }
};

// What each message reached with no shell menu open: the child's reflected draw or measure, or the
// view's own menu handling.
template <typename View>
std::vector<UINT> MessagesPassedOn(TForm* form)
{
    auto* view = new TMenuNotingView<View>(form);
    view->SetParent(form);
    view->SetBounds(0, 0, 300, 300);
    auto* child = new TOwnerDrawnChild(form);
    child->SetParent(view);
    child->SetBounds(10, 10, 50, 20);
    constexpr int childId = 77;
    ::SetWindowLongPtrW(child->Handle(), GWLP_ID, childId);
    HWND window = view->Handle();
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = childId;
    draw.hwndItem = child->Handle();
    ::SendMessageW(window, WM_DRAWITEM, childId, reinterpret_cast<LPARAM>(&draw));
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = childId;
    ::SendMessageW(window, WM_MEASUREITEM, childId, reinterpret_cast<LPARAM>(&measure));
    HMENU popup = ::CreatePopupMenu();
    ::SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    ::SendMessageW(window, WM_MENUCHAR, MAKEWPARAM(L'x', MF_POPUP), reinterpret_cast<LPARAM>(popup));
    ::DestroyMenu(popup);
    std::vector<UINT> reached = child->reflected;
    reached.insert(reached.end(), view->handled.begin(), view->handled.end());
    delete view;  // and the child with it
    return reached;
}

}  // namespace

// The shell's menu draws its own items only while it is open: at any other time the draw, measure
// and menu messages are the view's own and go on as for any control (swallowed, an owner-drawn
// child stays blank and a popup menu of the view's never fills).
TEST_F(ShellTreeAndCombo, OwnerDrawAndMenuMessagesGoOnWhileNoShellMenuIsOpen)
{
    ASSERT_EQ(ActiveContextMenu(), nullptr);
    const std::vector<UINT> expected{WM_DRAWITEM, WM_MEASUREITEM, WM_INITMENUPOPUP, WM_MENUCHAR};
    EXPECT_EQ(MessagesPassedOn<TskSkinDirTreeView>(form.get()), expected) << "folder tree";
    EXPECT_EQ(MessagesPassedOn<TskSkinFileListView>(form.get()), expected) << "file list";
}
