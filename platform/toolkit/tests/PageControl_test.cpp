#include "toolkit/forms/Form.h"
#include "toolkit/controls/PageControl.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

class PageControlTest : public testing::Test {
protected:
    PageControlTest()
    {
        form.SetBounds(50, 50, 400, 300);
        pages = new TPageControl(&form);
        pages->SetParent(&form);
        pages->SetAlign(alClient);
        for (const wchar_t* caption : {L"General", L"Video", L"Audio"}) {
            auto* sheet = new TTabSheet(&form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
        }
    }
    int SystemTabCount() { return static_cast<int>(::SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0)); }

    TForm form{nullptr};
    TPageControl* pages;
};

TEST_F(PageControlTest, PagesAndTabsFollowEachOther)
{
    pages->SetActivePageIndex(0);
    form.Show();
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(SystemTabCount(), 3);
    EXPECT_TRUE(pages->Pages(0)->Visible());
    pages->SetActivePage(pages->Pages(2));
    EXPECT_EQ(pages->TabIndex(), 2);
    EXPECT_FALSE(pages->Pages(0)->Visible()) << "only the active page shows";
    EXPECT_TRUE(pages->Pages(2)->Visible());

    pages->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(SystemTabCount(), 2);
    EXPECT_EQ(pages->Pages(1)->TabIndex(), -1);
    EXPECT_EQ(pages->Pages(2)->TabIndex(), 1);
    EXPECT_EQ(pages->TabIndex(), 1) << "the active page keeps its tab selected";

    pages->Pages(2)->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0)->Caption(), L"Audio");
    pages->Pages(0)->SetCaption(L"Sound");
    TCITEMW item{};
    wchar_t text[32] = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ::SendMessageW(pages->Handle(), TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"Sound");
}

TEST_F(PageControlTest, ChoosingATabAsksOnChangingThenRaisesOnChange)
{
    pages->SetActivePageIndex(0);
    form.Show();
    std::vector<std::string> events;
    bool allow = false;
    pages->OnChanging = [&](TObject*, bool& allowChange) {
        events.push_back("changing");
        allowChange = allow;
    };
    pages->OnChange = [&](TObject*) { events.push_back("change"); };
    const RECT tab = pages->TabRect(1);
    const LPARAM point = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ::SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(pages->ActivePageIndex(), 0) << "OnChanging refused";
    allow = true;
    ::SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changing", "change"}));
}

TEST_F(PageControlTest, ActivePageFillsTheDisplayArea)
{
    pages->SetActivePageIndex(1);
    form.Show();
    const RECT display = pages->DisplayRect();
    TTabSheet* page = pages->ActivePage();
    EXPECT_EQ(page->Left(), display.left);
    EXPECT_EQ(page->Top(), display.top);
    EXPECT_EQ(page->Width(), display.right - display.left);
    EXPECT_GT(display.top, 0) << "the tabs take the top";
}

TEST_F(PageControlTest, FreeingTheActivePageActivatesTheNext)
{
    pages->SetActivePageIndex(1);
    form.Show();
    delete pages->Pages(1);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
    EXPECT_EQ(SystemTabCount(), 2);
}

}  // namespace
