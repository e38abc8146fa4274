#include "toolkit/forms/Form.h"
#include "toolkit/controls/ListView.h"

#include <gtest/gtest.h>

namespace {

class ListViewTest : public testing::Test {
protected:
    ListViewTest()
    {
        form.SetBounds(50, 50, 400, 300);
        view = new TListView(&form);
        view->SetParent(&form);
        view->SetBounds(0, 0, 380, 260);
        view->SetViewStyle(vsReport);
        for (const wchar_t* caption : {L"Name", L"Size"})
            view->Columns()->Add()->SetCaption(caption);
    }
    // What the window itself shows in a cell.
    String CellText(int row, int column)
    {
        wchar_t text[64] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 64;
        ::SendMessageW(view->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    TListItem* AddItem(const wchar_t* caption, const wchar_t* size)
    {
        TListItem* item = view->Items()->Add();
        item->SetCaption(caption);
        item->SubItems()->Add(size);
        return item;
    }

    TForm form{nullptr};
    TListView* view;
};

TEST_F(ListViewTest, TheWindowShowsTheItemsTextAndSubItems)
{
    TListItem* first = AddItem(L"MyVideo-1.avi", L"10 KB");
    AddItem(L"MyVideo-2.flv", L"20 KB");
    EXPECT_EQ(view->Items()->Count(), 2);
    EXPECT_EQ(CellText(0, 0), L"MyVideo-1.avi");
    EXPECT_EQ(CellText(1, 1), L"20 KB");
    first->SetCaption(L"renamed.avi");
    first->SubItems()->SetStrings(0, L"11 KB");
    EXPECT_EQ(CellText(0, 0), L"renamed.avi");
    EXPECT_EQ(CellText(0, 1), L"11 KB");
    EXPECT_EQ(view->Items()->Item(0), first);
    EXPECT_EQ(first->Index(), 0);
    first->Delete();
    EXPECT_EQ(view->Items()->Count(), 1);
    EXPECT_EQ(CellText(0, 0), L"MyVideo-2.flv");
}

TEST_F(ListViewTest, SelectionRaisesOnSelectItem)
{
    AddItem(L"a", L"1");
    TListItem* second = AddItem(L"b", L"2");
    std::vector<std::pair<String, bool>> events;
    view->OnSelectItem = [&](TObject*, TListItem* item, bool selected) { events.push_back({item->Caption(), selected}); };
    second->SetSelected(true);
    EXPECT_EQ(view->Selected(), second);
    EXPECT_EQ(view->ItemIndex(), 1);
    view->SetItemIndex(0);
    EXPECT_EQ(view->Selected()->Caption(), L"a");
    EXPECT_EQ(events, (std::vector<std::pair<String, bool>>{{L"b", true}, {L"b", false}, {L"a", true}}));
}

TEST_F(ListViewTest, ItemsSurviveANewWindow)
{
    TListItem* first = AddItem(L"kept", L"1");
    first->SetData(&form);
    view->SetMultiSelect(true);  // a new window
    EXPECT_EQ(view->Items()->Count(), 1);
    EXPECT_EQ(view->Items()->Item(0), first);
    EXPECT_EQ(CellText(0, 0), L"kept");
    EXPECT_EQ(view->Columns()->Count(), 2);
    EXPECT_EQ(::SendMessageW(view->Handle(), LVM_GETCOLUMNWIDTH, 1, 0), 50);
}

TEST_F(ListViewTest, OwnerDataRowsComeFromOnData)
{
    view->SetOwnerData(true);
    int asked = 0;
    view->OnData = [&](TObject*, TListItem* item) {
        ++asked;
        item->SetCaption(L"row " + std::to_wstring(item->Index()));
    };
    view->Items()->SetCount(1000);
    EXPECT_EQ(::SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 1000);
    EXPECT_EQ(CellText(999, 0), L"row 999");
    EXPECT_GT(asked, 0);
    EXPECT_EQ(view->Items()->Item(42)->Caption(), L"row 42");
    EXPECT_THROW(view->Items()->Add(), EInvalidOperation);
}

TEST_F(ListViewTest, ScrollMovesTheRowsUpAndBack)
{
    for (int i = 0; i < 60; ++i)
        AddItem(L"row", L"1 KB");
    ASSERT_EQ(view->TopItem(), view->Items()->Item(0));
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(view->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const int rowHeight = row.bottom - row.top;
    ASSERT_GT(rowHeight, 0);
    view->Scroll(0, rowHeight * 10);
    EXPECT_EQ(view->TopItem(), view->Items()->Item(10));
    view->Scroll(0, -rowHeight * 4);
    EXPECT_EQ(view->TopItem(), view->Items()->Item(6));
}

}  // namespace
