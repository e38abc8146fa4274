// The shell namespace model against Wine's real namespace: id lists and their owners, wrappers of a
// folder tree made by the test, roots, column texts, renaming, and that nothing leaks on any path.
#include "skin/shell/ShellContextMenu.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/StringRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace shell_test;

namespace {

// The file name of an item's path.
String ExtractNameOf(TskShellFolder* item)
{
    const String path = item->FileSystemPath();
    return path.substr(path.find_last_of(L'\\') + 1);
}

// The wrappers of a folder's children, owned by the test.
std::vector<std::unique_ptr<TskShellFolder>> Children(TskShellFolder* folder, DWORD flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS)
{
    std::vector<std::unique_ptr<TskShellFolder>> children;
    for (TIdList& id : EnumerateChildren(folder->FolderIntf(), nullptr, flags))
        children.push_back(CreateChildFolder(folder, id.Get()));
    return children;
}

TskShellFolder* Find(const std::vector<std::unique_ptr<TskShellFolder>>& items, const String& name)
{
    for (const auto& item : items)
        if (SameText(ExtractNameOf(item.get()), name))
            return item.get();
    return nullptr;
}

}  // namespace

class ShellFolder : public ::testing::Test {
protected:
    TShellTestTree tree{L"shellfolder"};
    long heldBefore = TIdList::HeldCount();
    long liveBefore = TskShellFolder::LiveCount();

    std::unique_ptr<TskShellFolder> Open(const wchar_t* relative = L"")
    {
        TIdList id = ParsePath(tree.Path(relative));
        return CreateFolderFromIdList(id.Get());
    }
};

TEST_F(ShellFolder, IdListRoutinesOnARealPath)
{
    TIdList id = ParsePath(tree.Path(L"Alpha\\Inner"));
    const int count = IdListCount(id.Get());
    ASSERT_GE(count, 3);
    std::vector<TIdList> ancestors = IdListAncestors(id.Get());
    ASSERT_EQ(static_cast<int>(ancestors.size()), count);
    EXPECT_EQ(IdListCount(ancestors.front().Get()), 0);  // the desktop first
    EXPECT_EQ(IdListCount(ancestors.back().Get()), count - 1);  // the parent last, never the list itself
    TIdList parent = ParsePath(tree.Path(L"Alpha"));
    EXPECT_TRUE(IdListsEqual(ancestors.back().Get(), parent.Get()));

    TIdList last = IdListLast(id.Get());
    EXPECT_EQ(IdListCount(last.Get()), 1);
    TIdList joined = IdListConcat(parent.Get(), last.Get());
    EXPECT_TRUE(IdListsEqual(joined.Get(), id.Get()));
    TIdList copy = IdListConcat(nullptr, id.Get());
    EXPECT_EQ(IdListSize(copy.Get()), IdListSize(id.Get()));

    TIdList desktop = DesktopIdList();
    IdListStripLast(desktop.Get());
    EXPECT_EQ(IdListSize(desktop.Get()), 2u);
    EXPECT_TRUE(IdListAncestors(desktop.Get()).empty());
}

TEST_F(ShellFolder, WrappersNameTheirItemsAndKnowFoldersFromFiles)
{
    auto root = Open();
    EXPECT_EQ(root->ParentFolder(), DesktopObject());
    EXPECT_EQ(root->Depth(), 0);
    EXPECT_TRUE(SameText(root->ParsingName(), tree.Path()));
    EXPECT_TRUE(SameText(root->FileSystemPath(), tree.Path()));
    EXPECT_TRUE(root->Properties() & propFileSystem);
    EXPECT_EQ(root->DisplayName(), tree.Root().filename().wstring());
    EXPECT_TRUE(root->IsFolder());

    auto children = Children(root.get());
    EXPECT_EQ(children.size(), TShellTestTree::TopFolders().size() + TShellTestTree::TopFiles().size());
    for (const String& name : TShellTestTree::TopFolders()) {
        TskShellFolder* folder = Find(children, name);
        ASSERT_NE(folder, nullptr) << name;
        EXPECT_TRUE(folder->IsFolder()) << name;
        EXPECT_EQ(folder->Depth(), 1);
        EXPECT_NE(folder->FolderIntf(), nullptr);
        EXPECT_TRUE(folder->DisplayName().starts_with(name.substr(0, 4))) << folder->DisplayName();
    }
    for (const String& name : TShellTestTree::TopFiles()) {
        TskShellFolder* file = Find(children, name);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_FALSE(file->IsFolder()) << name;
        EXPECT_TRUE(file->Capabilities() & capRename);
        EXPECT_GE(file->IconIndex(false), 0);
    }
    EXPECT_EQ(Find(children, L"hidden.txt"), nullptr);
    auto withHidden = Children(root.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    EXPECT_NE(Find(withHidden, L"hidden.txt"), nullptr);

    TskShellFolder* alpha = Find(children, L"Alpha");
    EXPECT_TRUE(alpha->HasSubFolders());
    EXPECT_TRUE(FolderHasChildren(alpha->FolderIntf(), SHCONTF_FOLDERS));
    auto inner = Children(alpha);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0]->Depth(), 2);
    auto deep = Children(inner[0].get());
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_FALSE(FolderHasChildren(inner[0]->FolderIntf(), SHCONTF_FOLDERS));
    EXPECT_TRUE(FolderHasChildren(inner[0]->FolderIntf(), SHCONTF_NONFOLDERS));
}

TEST_F(ShellFolder, ColumnTextsComeFromTheShellOrTheFileSystem)
{
    auto root = Open();
    auto children = Children(root.get());
    TskShellFolder* file = Find(children, L"a.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_THROW(file->DetailText(1), Exception);
    file->LoadColumnDetails(root.get(), nullptr, 4);
    ASSERT_GE(file->DetailCount(), 4);
    EXPECT_NE(file->DetailText(1), L"");  // the size
    EXPECT_NE(file->DetailText(3), L"");  // the date

    WIN32_FIND_DATAW record = file->FindData();
    EXPECT_EQ(FindDataSize(record), 9);
    EXPECT_EQ(FindDataDetail(record, 1), L"9");
    EXPECT_EQ(FindDataDetail(record, 2), L".txt");
    EXPECT_GT(FindDataModified(record), 40000.0);
    EXPECT_NE(FindDataDetail(record, 3).find(LocaleTimeSeparator()), String::npos);
    WIN32_FIND_DATAW big{};
    big.nFileSizeHigh = 1;
    big.nFileSizeLow = 0x40000000;
    EXPECT_EQ(FindDataSize(big), 5368709120LL);
    big.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_EQ(FindDataSize(big), -1);
    EXPECT_EQ(FindDataModified(big), -1.0);

    // A file gone before its row is painted: empty texts, no error.
    TskShellFolder* doc = Find(children, L"b.doc");
    std::filesystem::remove(tree.Root() / L"b.doc");
    EXPECT_THROW(doc->FindData(), EInvalidPath);
    EXPECT_NO_THROW(doc->LoadColumnDetails(root.get(), nullptr, 4));
}

TEST_F(ShellFolder, RenameRenamesOnDiskAndRefusesExistingAndInvalidNames)
{
    auto root = Open();
    auto children = Children(root.get());
    TskShellFolder* file = Find(children, L"a.txt");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Rename(L"renamed.txt"));
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"renamed.txt"));
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / L"a.txt"));
    EXPECT_TRUE(SameText(file->FileSystemPath(), tree.Path(L"renamed.txt")));

    for (const wchar_t* refused : {L"b.doc", L"bad:name.txt", L"sub\\x.txt", L"", L".."}) {
        try {
            file->Rename(refused);
            ADD_FAILURE() << L"renamed to " << refused;
        } catch (const ERenameFailed& error) {
            EXPECT_TRUE(String(error.Message()).starts_with(L"Rename to ")) << refused;
            EXPECT_TRUE(FAILED(error.ErrorCode()));
        }
        EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"renamed.txt")) << refused;
        EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"b.doc")) << refused;
        EXPECT_TRUE(SameText(file->FileSystemPath(), tree.Path(L"renamed.txt")));
    }
}

TEST_F(ShellFolder, RootsByNameOrPath)
{
    EXPECT_EQ(RootFolderIndex(L"RFDESKTOP"), rfDesktop);
    EXPECT_EQ(RootFolderIndex(L"rfMyComputer"), rfMyComputer);
    EXPECT_EQ(RootFolderIndex(L"C:\\"), -1);

    std::unique_ptr<TskShellFolder> folder;
    String root = L"rfMyComputer";
    OpenRootFolder(folder, L"", root);
    ASSERT_TRUE(folder);
    TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    EXPECT_TRUE(IdListsEqual(folder->FullIdList(), drives.Get()));
    auto drivesChildren = Children(folder.get(), SHCONTF_FOLDERS);
    EXPECT_GE(drivesChildren.size(), 2u);  // C: and Z:
    drivesChildren.clear();

    root = L"C:";
    OpenRootFolder(folder, L"rfMyComputer", root);
    EXPECT_EQ(root, L"C:\\");
    EXPECT_TRUE(SameText(folder->ParsingName(), L"C:\\"));

    TskShellFolder* kept = folder.get();
    root = tree.Path(L"no such folder");
    try {
        OpenRootFolder(folder, L"C:\\", root);
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_EQ(String(error.Message()), L"Error setting path: \"" + tree.Path(L"no such folder") + L"\"");
    }
    EXPECT_EQ(root, L"C:\\");
    EXPECT_EQ(folder.get(), kept);
    EXPECT_THROW(ParsePath(L""), EInvalidPath);
}

TEST_F(ShellFolder, OpeningAndLeavingAFolderAThousandTimesLeaksNothing)
{
    for (int i = 0; i < 1000; ++i) {
        auto folder = Open(L"Alpha");
        auto children = Children(folder.get());
        for (auto& child : children)
            (void)child->DisplayName();
        TIdList up = IdListCopy(folder->FullIdList());
        IdListStripLast(up.Get());
        auto parent = CreateFolderFromIdList(up.Get());
        std::vector<TIdList> history = IdListAncestors(folder->FullIdList());
    }
    EXPECT_EQ(TIdList::HeldCount(), heldBefore);
    EXPECT_EQ(TskShellFolder::LiveCount(), liveBefore);
}

TEST_F(ShellFolder, AnEnumerationThatFailsGivesNoChildrenAndLeaksNothing)
{
    EXPECT_TRUE(EnumerateChildren(nullptr, nullptr, SHCONTF_FOLDERS).empty());
    auto root = Open();
    auto children = Children(root.get());
    TskShellFolder* file = Find(children, L"a.txt");
    EXPECT_EQ(file->FolderIntf(), nullptr);
    EXPECT_FALSE(FolderHasChildren(file->FolderIntf(), SHCONTF_FOLDERS));
    children.clear();
    root.reset();
    EXPECT_EQ(TIdList::HeldCount(), heldBefore);
    EXPECT_EQ(TskShellFolder::LiveCount(), liveBefore);
}

// A folder the shell cannot bind (here a file's list, opened as a folder) lists nothing under its
// name, never the desktop's items; and an item under a parent without a folder to ask is still
// named, never "parentfolder = nil".
TEST_F(ShellFolder, WhatCannotBeBoundListsNothingAndIsStillNamed)
{
    TIdList fileId = ParsePath(tree.Path(L"a.txt"));
    auto unbound = CreateFolderFromIdList(fileId.Get());
    EXPECT_EQ(unbound->FolderIntf(), nullptr);
    EXPECT_TRUE(EnumerateChildren(unbound->FolderIntf(), nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS).empty());
    EXPECT_TRUE(SameText(unbound->FileSystemPath(), tree.Path(L"a.txt")));

    TIdList desktopId = DesktopIdList();
    auto desktop = CreateFolderFromIdList(desktopId.Get());
    EXPECT_NE(desktop->FolderIntf(), nullptr) << "the desktop is its own folder";

    TIdList alphaId = ParsePath(tree.Path(L"Alpha"));
    TskShellFolder alphaWithoutFolder(nullptr, nullptr, alphaId.Get());
    TIdList innerId = ParsePath(tree.Path(L"Alpha\\Inner"));
    TIdList innerLocal = IdListLast(innerId.Get());
    TskShellFolder inner(&alphaWithoutFolder, nullptr, innerLocal.Get());
    EXPECT_EQ(inner.DisplayName(), L"Inner");
    EXPECT_TRUE(SameText(inner.FileSystemPath(), tree.Path(L"Alpha\\Inner")));
}

TEST(ShellStrRet, OffsetNamesStopAtTheEntryEnd)
{
    // One entry of 8 bytes: count, then "abcdef" without a zero; the terminator follows.
    unsigned char entry[10] = {8, 0, 'a', 'b', 'c', 'd', 'e', 'f', 0, 0};
    STRRET record{};
    record.uType = STRRET_OFFSET;
    record.uOffset = 4;
    EXPECT_EQ(StrRetToText(reinterpret_cast<LPCITEMIDLIST>(entry), record), L"cdef");
    record.uOffset = 40;  // past the entry: nothing read
    EXPECT_EQ(StrRetToText(reinterpret_cast<LPCITEMIDLIST>(entry), record), L"");
    record.uType = STRRET_WSTR;
    record.pOleStr = static_cast<LPWSTR>(::CoTaskMemAlloc(8 * sizeof(wchar_t)));
    wcscpy(record.pOleStr, L"?1?2x");
    EXPECT_EQ(StrRetToText(nullptr, record), L"12x");
    EXPECT_EQ(record.pOleStr, nullptr);  // freed
}
