// The file list against Wine's namespace, on a folder tree made by the test, driven by real mouse
// and key input: folders first, the mask, report columns and column sorting, navigation, renaming
// in place, and the wrappers and id lists all freed.
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/shell/ShellContextMenu.h"
#include "skin/shell/ShellItems.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/tests/ShellTesting.h"

#include "rtl/Conversions.h"
#include "rtl/FileNames.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"
#include "testing/MessagePump.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace shell_test;

namespace {

// The file names of the rows in order.
std::vector<String> RowFiles(const TskCustomShellListView& list)
{
    std::vector<String> names;
    for (int i = 0; i < list.ItemCount(); ++i)
        names.push_back(ExtractFileName(list.ItemFolder(i)->FileSystemPath()));
    return names;
}

int RowOf(const TskCustomShellListView& list, const String& file)
{
    for (int i = 0; i < list.ItemCount(); ++i)
        if (SameText(ExtractFileName(list.ItemFolder(i)->FileSystemPath()), file))
            return i;
    return -1;
}

int ShownIconIndex(TskCustomShellListView& list, int row)
{
    LVITEMW image{};
    image.mask = LVIF_IMAGE;
    image.iItem = row;
    ::SendMessageW(list.Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&image));
    return image.iImage;
}

POINT RowCentre(TskCustomShellListView* list, int row)
{
    RECT r{};
    r.left = LVIR_LABEL;
    ::SendMessageW(list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return {r.left + 8, (r.top + r.bottom) / 2};
}

}  // namespace

class ShellListView : public ::testing::Test {
protected:
    TShellTestTree tree{L"shelllist"};
    std::unique_ptr<TForm> form = skin_controls_test::MakeHostForm(520, 360);
    TskSkinFileListView* list = nullptr;

    void SetUp() override
    {
        list = new TskSkinFileListView(form.get());
        list->SetRoot(tree.Path());
        list->SetParent(form.get());
        list->SetBounds(0, 0, 520, 360);
        testing_support::PumpPending();
    }
    void Select(const String& file)
    {
        const int row = RowOf(*list, file);
        ASSERT_GE(row, 0) << file;
        list->SetItemIndex(row);
        list->SetFocus();
    }
};

TEST_F(ShellListView, ListsFoldersFirstThenTheFilesTheMaskAllows)
{
    ASSERT_TRUE(SameText(list->CurrentPath(), tree.Path()));
    std::vector<String> rows = RowFiles(*list);
    std::vector<String> expected = TShellTestTree::TopFolders();
    const std::vector<String> topFiles = TShellTestTree::TopFiles();
    expected.insert(expected.end(), topFiles.begin(), topFiles.end());
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(list->ItemFolder(static_cast<int>(i))->IsFolder()) << rows[i];
    std::vector<String> files(rows.begin() + 3, rows.end());
    std::vector<String> wantedFiles(expected.begin() + 3, expected.end());
    auto byText = [](const String& a, const String& b) { return CompareText(a, b) < 0; };
    std::sort(files.begin(), files.end(), byText);
    std::sort(wantedFiles.begin(), wantedFiles.end(), byText);
    EXPECT_EQ(files, wantedFiles);  // "*.*" shows README too; the hidden file stays out
    EXPECT_EQ(list->Items()->Count(), list->ItemCount());

    struct Case {
        const wchar_t* mask;
        int files;
    };
    for (const Case& c : {Case{L"*.txt;*.doc", 3}, Case{L"*.TXT", 2}, Case{L"word", 0}, Case{L"*", 6}, Case{L"", 0}}) {
        list->SetMask(c.mask);
        EXPECT_EQ(list->ItemCount(), 3 + c.files) << c.mask;
    }
    list->SetMask(L"*.*");
    list->SetObjectTypes(otFolders | otNonFolders | otHidden);
    EXPECT_GE(RowOf(*list, L"hidden.txt"), 0);
    list->SetObjectTypes(otNonFolders);
    EXPECT_EQ(RowOf(*list, L"Alpha"), -1);
}

TEST_F(ShellListView, AReportRowAskedForBeforeTheWindowExistsHasItsTexts)
{
    // A dialog focuses its first row while it is built, on a form whose window is not made yet.
    TForm host(nullptr);
    host.SetBounds(0, 0, 400, 300);
    auto* early = new TskSkinFileListView(&host);
    early->SetParent(&host);
    early->SetBounds(0, 0, 400, 300);
    early->SetViewStyle(vsReport);
    early->SetRoot(tree.Path());
    ASSERT_GT(early->Items()->Count(), 0);

    TListItem* first = early->Items()->Item(0);
    EXPECT_EQ(first->Caption(), early->ItemFolder(0)->DisplayName());
    EXPECT_EQ(first->SubItems()->Count(), early->Columns()->Count() - 1);
    EXPECT_FALSE(host.HandleAllocated()) << "asking for a row made no window";
    host.DestroyComponents();
}

TEST_F(ShellListView, ReportColumnsSortOnAClickBothWays)
{
    // Files of different sizes: c.exe largest, README smallest.
    const std::pair<const wchar_t*, const char*> sizes[] = {
        {L"a.txt", "aaaa"}, {L"b.doc", "bbbbbbbb"}, {L"c.exe", "cccccccccccccccc"}, {L"README", "r"}};
    for (const auto& [file, text] : sizes)
        WriteFile(tree.Root() / file, text);
    list->SetMask(L"*.txt;*.doc;*.exe;*.");  // "*." allows the names without an extension
    list->SetViewStyle(vsReport);
    testing_support::PumpPending();
    ASSERT_GE(list->Columns()->Count(), 4);
    EXPECT_FALSE(list->Columns()->Items(1)->Caption().empty());

    HWND header = reinterpret_cast<HWND>(::SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT sizeSection{};
    ::SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&sizeSection));
    const POINT sizeCentre{(sizeSection.left + sizeSection.right) / 2, (sizeSection.top + sizeSection.bottom) / 2};

    auto fileOrder = [&] {
        std::vector<String> rows = RowFiles(*list);
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const String& name) { return RowOf(*list, name) < 3; }), rows.end());
        return rows;
    };
    ClickAt(header, sizeCentre);
    EXPECT_EQ(list->SortColumn(), 1);
    EXPECT_FALSE(list->SortDescending());
    std::vector<String> ascending = fileOrder();
    EXPECT_TRUE(list->ItemFolder(0)->IsFolder());  // folders stay first
    ASSERT_GE(ascending.size(), 4u);
    EXPECT_EQ(ascending.back(), L"c.exe");

    ClickAt(header, {sizeCentre.x + 8, sizeCentre.y});  // away from the first click: no double click
    EXPECT_TRUE(list->SortDescending());
    std::vector<String> rows = RowFiles(*list);
    EXPECT_EQ(rows.front(), L"c.exe");

    // Name column: upwards again, since another column was clicked.
    RECT nameSection{};
    ::SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&nameSection));
    ClickAt(header, {(nameSection.left + nameSection.right) / 2, (nameSection.top + nameSection.bottom) / 2});
    EXPECT_EQ(list->SortColumn(), 0);
    EXPECT_FALSE(list->SortDescending());
    EXPECT_EQ(RowFiles(*list)[0], L"Alpha");

    // The rows paint their columns; a file gone meanwhile paints empty columns, without an error.
    TReportedErrors errors;
    std::filesystem::remove(tree.Root() / L"b.doc");
    ::InvalidateRect(list->Handle(), nullptr, TRUE);
    ::UpdateWindow(list->Handle());
    testing_support::PumpPending();
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ShellListView, EveryStyleShowsEachRowsOwnNameAndIcon)
{
    // A folder whose desktop.ini names an icon of its own, beside the plain folders; and several
    // files of a type, whose names and type texts the view may learn from the first of them.
    std::filesystem::create_directory(tree.Root() / L"Iconic");
    WriteFile(tree.Root() / L"Iconic" / L"desktop.ini", "[.ShellClassInfo]\r\nIconFile=shell32.dll\r\nIconIndex=8\r\n");
    for (const wchar_t* file : {L"second.doc", L"third.DOC", L"d.exe", L"no extension", L"x.y.txt", L"odd.my ext"})
        WriteFile(tree.Root() / file);
    // The extensions of known types hidden, as the user may ask: names in both forms.
    const wchar_t* advanced = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    const DWORD hide = 1;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, advanced, L"HideFileExt", REG_DWORD, &hide, sizeof hide), ERROR_SUCCESS);
    struct TShownAgain {
        const wchar_t* key;
        ~TShownAgain() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt"); }
    } shownAgain{advanced};
    list->RefreshView();
    const int iconic = RowOf(*list, L"Iconic"), alpha = RowOf(*list, L"Alpha");
    ASSERT_GE(iconic, 0);
    ASSERT_NE(ShellIconIndex(list->ItemFolder(iconic)->FullIdList(), false, false),
              ShellIconIndex(list->ItemFolder(alpha)->FullIdList(), false, false));
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        list->SetViewStyle(style);
        ::UpdateWindow(list->Handle());
        testing_support::PumpPending();
        for (int row = 0; row < list->ItemCount(); ++row) {
            wchar_t text[MAX_PATH] = {};
            LVITEMW item{};
            item.pszText = text;
            item.cchTextMax = MAX_PATH;
            ::SendMessageW(list->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            // The shell's own answers for this item.
            IShellFolder* shown = list->CurrentFolder()->FolderIntf();
            LPCITEMIDLIST id = list->ItemFolder(row)->LocalIdList();
            EXPECT_EQ(String(text), ItemDisplayName(shown, id, SHGDN_INFOLDER)) << "style " << style << ", row " << row;
            if (style == vsReport) {
                ComPtr<IShellFolder2> columns;
                ASSERT_TRUE(SUCCEEDED(shown->QueryInterface(IID_PPV_ARGS(columns.GetAddressOf()))));
                for (int column = 1; column < list->Columns()->Count(); ++column) {
                    wchar_t cell[MAX_PATH] = {};
                    LVITEMW subItem{};
                    subItem.iSubItem = column;
                    subItem.pszText = cell;
                    subItem.cchTextMax = MAX_PATH;
                    ::SendMessageW(list->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&subItem));
                    SHELLDETAILS details{};
                    const String expected = SUCCEEDED(columns->GetDetailsOf(id, column, &details)) ? StrRetToText(id, details.str) : String();
                    EXPECT_EQ(String(cell), expected) << "row " << row << " " << StringToUtf8(text) << ", column " << column;
                }
            }
            // The icon is the shell's own for this item, even where rows of one type share one answer.
            EXPECT_EQ(ShownIconIndex(*list, row), ShellIconIndex(list->ItemFolder(row)->FullIdList(), style == vsIcon, false))
                << "style " << style << ", row " << row << " " << StringToUtf8(text);
        }
    }
}

TEST_F(ShellListView, FoldersKeepTheirOwnIconAfterTheDrivesWereShown)
{
    // The desktop's Unix root, its documents and the drives are folders with icons of their own:
    // shown first, they must not lend theirs to the plain folders of a folder opened later.
    auto* wide = new TskSkinFileListView(form.get());
    wide->SetParent(form.get());
    wide->SetBounds(0, 0, 520, 360);
    LPITEMIDLIST raw = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &raw)));
    const TIdList drives(raw);
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"desktop", [&] { wide->OpenIdList(DesktopIdList().Get()); }},
        {"drives", [&] { wide->OpenIdList(drives.Get()); }},
        {"tree", [&] { wide->OpenPath(tree.Path()); }}};
    for (TViewStyle style : {vsIcon, vsReport}) {
        for (const auto& [shown, open] : openings) {
            open();
            wide->SetViewStyle(style);
            ::UpdateWindow(wide->Handle());
            testing_support::PumpPending();
            ASSERT_GT(wide->ItemCount(), 0) << shown;
            for (int row = 0; row < wide->ItemCount(); ++row) {
                EXPECT_EQ(ShownIconIndex(*wide, row), ShellIconIndex(wide->ItemFolder(row)->FullIdList(), style == vsIcon, false))
                    << "style " << style << ", " << shown << " row " << row;
                EXPECT_EQ(wide->ItemFolder(row)->FileSystemPath().find(L'/'), String::npos)
                    << StringToUtf8(wide->ItemFolder(row)->FileSystemPath());
                // The path the view works out is the one the shell gives for the item.
                wchar_t shellPath[MAX_PATH + 1] = {};
                ::SHGetPathFromIDListW(wide->ItemFolder(row)->FullIdList(), shellPath);
                EXPECT_EQ(StringToUtf8(wide->ItemFolder(row)->FileSystemPath()), StringToUtf8(shellPath))
                    << shown << " row " << row;
            }
        }
    }
}

TEST_F(ShellListView, EnterAndDoubleClickOpenFoldersAndBackspaceGoesUp)
{
    int changes = 0;
    list->OnFolderChanged = [&](TObject*) { ++changes; };
    Select(L"Alpha");
    PressKeys({VK_RETURN});
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path(L"Alpha")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(RowFiles(*list), std::vector<String>{L"Inner"});

    list->SetFocus();
    PressKeys({VK_BACK});
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path()));
    EXPECT_EQ(changes, 2);

    const int beta = RowOf(*list, L"Beta Folder");
    ClickAt(list->Handle(), RowCentre(list, beta), true);
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path(L"Beta Folder")));
    EXPECT_EQ(changes, 3);

    // A file opens nothing; the folder already shown is not opened again.
    list->OpenPath(tree.Path());
    Select(L"a.txt");
    PressKeys({VK_RETURN});
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path()));
    const int before = changes;
    list->OpenPath(tree.Path());
    EXPECT_EQ(changes, before);
    EXPECT_THROW(list->OpenPath(tree.Path(L"missing")), EInvalidPath);
    EXPECT_TRUE(SameText(list->CurrentPath(), tree.Path()));
}

TEST_F(ShellListView, RenameInPlaceRenamesOnDiskAndRefusesWhatTheShellRefuses)
{
    TReportedErrors errors;
    auto renameSelected = [&](const wchar_t* file, const wchar_t* text) {
        Select(file);
        list->RenameSelected();
        HWND edit = reinterpret_cast<HWND>(::SendMessageW(list->Handle(), LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        ::SetWindowTextW(edit, text);
        PressKeys({VK_RETURN});
    };
    renameSelected(L"a.txt", L"z renamed.txt");
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"z renamed.txt"));
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / L"a.txt"));
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_GE(RowOf(*list, L"z renamed.txt"), 0);

    for (const wchar_t* refused : {L"b.doc", L"bad|name.txt"}) {
        errors.messages.clear();
        renameSelected(L"z renamed.txt", refused);
        EXPECT_EQ(errors.messages.size(), 1u) << refused;  // one message, no loop of boxes
        EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"z renamed.txt")) << refused;
        EXPECT_TRUE(std::filesystem::exists(tree.Root() / L"b.doc")) << refused;
    }
}

TEST_F(ShellListView, TheRowsOfAFolderOfThousandsOfFilesAreVirtual)
{
    // 2,000 files keep the test quick; bench/shelllist opens a folder of 5,000.
    TShellTestTree many(L"shelllistmany", 2000);
    list->SetViewStyle(vsReport);
    list->OpenPath(many.Path(L"Many"));
    ASSERT_EQ(list->ItemCount(), 2000);
    EXPECT_EQ(list->Items()->Count(), 2000);
    EXPECT_EQ(static_cast<int>(::SendMessageW(list->Handle(), LVM_GETITEMCOUNT, 0, 0)), 2000);
    // The shell's order, the first page's rows before the others were asked for, then all of them;
    // once as the rows are asked for, once after the waiting messages.
    auto expectShellOrder = [&](int first, int end) {
        for (int row = first; row < end; ++row)
            ASSERT_EQ(ExtractFileName(list->ItemFolder(row)->FileSystemPath()),
                      L"file" + IntToStr(10000 + row) + (row % 3 ? L".txt" : L".dat")) << row;
    };
    expectShellOrder(0, 20);
    expectShellOrder(0, 2000);
    list->OpenPath(many.Path());
    list->OpenPath(many.Path(L"Many"));
    testing_support::PumpPending();
    expectShellOrder(0, 2000);
    list->SetItemIndex(1999);
    EXPECT_EQ(list->SelectedFileName(), many.Path(L"Many\\file11999.txt"));

    TStringList selected;
    list->GetSelectedFiles(&selected);
    EXPECT_EQ(selected.Count(), 1);

    // Names with and without an underscore: the file system lists them in an order of its own,
    // not the shell's, so the rows beyond the first page wait for their order until asked for.
    std::filesystem::create_directory(many.Root() / L"Mixed");
    for (int i = 0; i < 300; ++i)
        WriteFile(many.Root() / L"Mixed" / ((i % 2 ? L"a_" : L"a") + std::to_wstring(100 + i) + L".txt"));
    auto mixed = CreateFolderFromIdList(ParsePath(many.Path(L"Mixed")).Get());
    const std::vector<TIdList> listed = EnumerateChildren(mixed->FolderIntf(), nullptr, SHCONTF_NONFOLDERS);
    ASSERT_EQ(listed.size(), 300u);
    auto inShellOrder = [&](LPCITEMIDLIST a, LPCITEMIDLIST b) { return CompareChildIds(mixed->FolderIntf(), a, b) <= 0; };
    bool listedInOrder = true;
    for (size_t i = 1; i < listed.size(); ++i)
        listedInOrder = listedInOrder && inShellOrder(listed[i - 1].Get(), listed[i].Get());
    ASSERT_FALSE(listedInOrder);  // else this part tests nothing
    list->OpenPath(many.Path(L"Mixed"));
    ASSERT_EQ(list->ItemCount(), 300);
    for (int row = 1; row < 300; ++row)
        ASSERT_TRUE(inShellOrder(list->ItemFolder(row - 1)->LocalIdList(), list->ItemFolder(row)->LocalIdList())) << row;
}

TEST_F(ShellListView, OpeningAndLeavingFoldersFreesEveryWrapperAndIdList)
{
    const long held = TIdList::HeldCount();
    const long live = TskShellFolder::LiveCount();
    for (int i = 0; i < 100; ++i) {
        list->OpenPath(tree.Path(L"Alpha"));
        list->GoUp();
        list->RefreshView();
    }
    EXPECT_EQ(TIdList::HeldCount(), held);
    EXPECT_EQ(TskShellFolder::LiveCount(), live);
    delete list;
    list = nullptr;
    EXPECT_LT(TskShellFolder::LiveCount(), live);
}

// The rows hang under the folder shown: each way of leaving a folder frees its rows first.
TEST_F(ShellListView, EveryWayOfLeavingAFolderFreesItsRowsBeforeIt)
{
    const struct {
        const char* what;
        std::function<void()> leave;
    } ways[] = {
        {"opening another folder", [&] { list->OpenPath(tree.Path(L"Alpha")); }},
        {"going up", [&] { list->GoUp(); }},
        {"a new root", [&] { list->SetRoot(tree.Path(L"Alpha")); }},
        {"another root", [&] { list->SetRoot(tree.Path()); }},
        {"the view freed", [&] {
             delete list;
             list = nullptr;
         }},
    };
    const long before = TskShellFolder::FreedBeforeTheirItems();
    for (const auto& way : ways) {
        ASSERT_GT(list->ItemCount(), 0) << way.what << ": rows to free";
        way.leave();
        EXPECT_EQ(TskShellFolder::FreedBeforeTheirItems(), before) << way.what;
        if (!list)
            break;
    }
}

namespace {

// 32-bit top-down pixels of a DC's drawing, for comparing two drawings.
class TPixels {
public:
    TPixels(int width, int height) : m_width(width), m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
        m_selected.emplace(m_dc.Get(), m_bitmap.Get());
    }
    HDC Dc() const { return m_dc.Get(); }
    DWORD At(int x, int y) const { return m_bits[y * m_width + x] & 0xFFFFFF; }

private:
    int m_width;
    DWORD* m_bits = nullptr;
    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    std::optional<TSelectObject> m_selected;
};

}  // namespace

TEST_F(ShellListView, EachRowsIconIsTheSystemImageListsDrawOfIt)
{
    // The window draws from stand-in lists and the view puts each row's icon on from pictures of
    // its own: the pixels must be those of the system list's draw, a selected row's blended while
    // the window has the focus, in every style and for rows of a type sharing one picture.
    for (const wchar_t* file : {L"second.doc", L"third.doc", L"d.exe", L"e.exe"})
        WriteFile(tree.Root() / file);
    list->RefreshView();
    const COLORREF background = static_cast<COLORREF>(list->Send(LVM_GETBKCOLOR));
    for (TViewStyle style : {vsReport, vsIcon, vsSmallIcon, vsList}) {
        list->SetViewStyle(style);
        HIMAGELIST system = SystemImageList(style == vsIcon);
        int systemWidth = 0, systemHeight = 0, shownWidth = 0, shownHeight = 0;
        ::ImageList_GetIconSize(system, &systemWidth, &systemHeight);
        ::ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list->Send(LVM_GETIMAGELIST, style == vsIcon ? LVSIL_NORMAL : LVSIL_SMALL)),
                                &shownWidth, &shownHeight);
        EXPECT_EQ(shownWidth, systemWidth);  // the rows are laid out as for the system's icons
        EXPECT_EQ(shownHeight, systemHeight);
        for (bool focused : {true, false}) {
            Select(L"b.doc");
            if (!focused)
                ::SetFocus(form->Handle());
            testing_support::PumpPending();
            TPixels shown(list->ClientWidth(), list->ClientHeight());
            ::SendMessageW(list->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shown.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
            for (int row = 0; row < list->ItemCount(); ++row) {
                RECT icon{LVIR_ICON, 0, 0, 0};
                list->Send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
                if (icon.left < 0 || icon.top < 0 || icon.left + systemWidth > list->ClientWidth() ||
                    icon.top + systemHeight > list->ClientHeight())
                    continue;
                const bool selected = row == list->ItemIndex() && focused;
                TPixels expected(systemWidth, systemHeight);
                ::ImageList_DrawEx(system, ShellIconIndex(list->ItemFolder(row)->FullIdList(), style == vsIcon, false),
                                   expected.Dc(), 0, 0, 0, 0, background, CLR_DEFAULT, selected ? ILD_SELECTED : ILD_NORMAL);
                int differing = 0;
                for (int y = 0; y < systemHeight; ++y)
                    for (int x = 0; x < systemWidth; ++x)
                        differing += shown.At(icon.left + x, icon.top + y) != expected.At(x, y);
                EXPECT_EQ(differing, 0) << "style " << style << ", row " << row << (selected ? " selected" : "");
            }
        }
    }
}

// A right click shows the shell's menu on the rows as they are: closing it reads nothing again, moves
// no focus and counts as no navigation; F5 reads the folder again, still no navigation, and a
// folder that cannot be bound lists nothing, never the desktop's items.
TEST_F(ShellListView, TheMenuAndARefreshAreNoNavigation)
{
    int changes = 0;
    list->OnFolderChanged = [&](TObject*) { ++changes; };
    Select(L"b.doc");
    const int row = list->ItemIndex();
    TskShellFolder* wrapper = list->ItemFolder(row);
    // The menu's own loop runs the timer; closing it there ends the right click.
    static bool menuShown = false;
    menuShown = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (ActiveContextMenu() || ::FindWindowW(L"#32768", nullptr)) {
            menuShown = true;
            ::EndMenu();
        }
    });
    const POINT centre = RowCentre(list, row);
    POINT screen = centre;
    ::ClientToScreen(list->Handle(), &screen);
    list->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->Handle()), MAKELPARAM(screen.x, screen.y));
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list->ItemFolder(row), wrapper) << "the rows were not read again";
    EXPECT_EQ(list->ItemIndex(), row);

    list->SetFocus();
    PressKeys({VK_F5});
    EXPECT_EQ(changes, 0) << "the same folder read again";
    EXPECT_EQ(RowOf(*list, L"b.doc"), row);

    TIdList fileId = ParsePath(tree.Path(L"a.txt"));
    list->OpenIdList(fileId.Get());
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(changes, 1);
}
