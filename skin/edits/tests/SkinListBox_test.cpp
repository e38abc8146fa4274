// The skinned list box under Wine: the inner list's selection (single, multi, by keys and by the
// system's type-ahead), the skinned scroll bars that mirror it, the caption buttons, owner drawing
// and item images, and the pictures it paints.
#include "skin/controls/SkinScrollBar.h"
#include "skin/form/SkinData.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinListBox.h"
#include "skin/edits/tests/SkinListTesting.h"
#include "rtl/StringList.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace list_test;

namespace {

class ListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = MakeHostForm();
        list = new TskSkinListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(10, 10, 160, 5 * 20 + 4);
    }
    void Fill(int count, const wchar_t* stem = L"Item ")
    {
        TStringList lines;
        for (int i = 0; i < count; ++i)
            lines.Add(stem + std::to_wstring(i));
        list->SetItems(&lines);
    }
    HWND Inner() { return list->ListBox()->Handle(); }

    std::unique_ptr<TForm> form;
    TskSkinListBox* list = nullptr;  // owned by the form
};

TEST_F(ListBoxTest, InnerListHasNoFrameAndFillsTheListArea)
{
    Fill(3);
    const HWND inner = Inner();
    RECT window{}, client{};
    ::GetWindowRect(inner, &window);
    ::GetClientRect(inner, &client);
    EXPECT_EQ(client.right, window.right - window.left);  // no non-client area: no border, no system bars
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_EQ(::GetWindowLongW(inner, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(list->ListBox()->Left(), 2);  // unskinned: inside the 1-pixel frame
    EXPECT_EQ(list->ListBox()->Top(), 2);
}

TEST_F(ListBoxTest, VerticalBarMirrorsTheListAndGoesWhenNotNeeded)
{
    Fill(12);
    ASSERT_NE(list->VScrollBar(), nullptr);
    EXPECT_EQ(list->VScrollBar()->PageSize(), 5);
    EXPECT_EQ(list->VScrollBar()->LargeChange(), 5);
    EXPECT_EQ(list->VScrollBar()->Max(), 11);
    EXPECT_LE(list->ListBox()->Left() + list->ListBox()->Width(), list->VScrollBar()->Left());
    for (int i = 11; i >= 5; --i)
        list->Items()->Delete(i);
    EXPECT_EQ(list->VScrollBar(), nullptr);
}

TEST_F(ListBoxTest, RowCountWithExactlyThatManyItemsNeedsNoBar)
{
    Fill(12);
    list->SetRowCount(12);
    EXPECT_EQ(list->Height(), 12 * 20 + 4);
    EXPECT_EQ(list->VScrollBar(), nullptr);
}

TEST_F(ListBoxTest, SkinBarScrollsTheListAndFollowsTheKeys)
{
    Fill(12);
    ASSERT_NE(list->VScrollBar(), nullptr);
    list->VScrollBar()->SetPosition(4);
    EXPECT_EQ(list->ListBox()->TopIndex(), 4);
    list->SetItemIndex(4);
    ::SetFocus(Inner());
    for (int i = 0; i < 6; ++i)
        PressKey(Inner(), VK_DOWN);
    PumpMessages();  // the scrolled list erases its background when it repaints
    EXPECT_EQ(list->ItemIndex(), 10);
    EXPECT_EQ(list->VScrollBar()->Position(), list->ListBox()->TopIndex());
    EXPECT_GT(list->VScrollBar()->Position(), 4);
}

TEST_F(ListBoxTest, WheelScrollsAndTheBarFollowsAtOnce)
{
    Fill(30);
    ASSERT_NE(list->VScrollBar(), nullptr);
    Wheel(Inner(), false);
    const int top = list->ListBox()->TopIndex();
    EXPECT_GT(top, 1);  // the system's lines plus one
    EXPECT_EQ(list->VScrollBar()->Position(), top);
    Wheel(Inner(), true);
    EXPECT_EQ(list->ListBox()->TopIndex(), 0);
    EXPECT_EQ(list->VScrollBar()->Position(), 0);
}

TEST_F(ListBoxTest, ClickSelectsOneItemAndRaisesTheListBoxClick)
{
    Fill(4);
    std::vector<TObject*> senders;
    list->OnListBoxClick = [&](TObject* sender) { senders.push_back(sender); };
    ClickAt(Inner(), ItemCentre(Inner(), 2));
    EXPECT_EQ(list->ItemIndex(), 2);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], list);
    ClickAt(Inner(), ItemCentre(Inner(), 0));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_FALSE(list->Selected(2));
}

TEST_F(ListBoxTest, MultiSelectionKeepsEveryPickedItem)
{
    Fill(5);
    list->SetMultiSelect(true);
    ClickAt(Inner(), ItemCentre(Inner(), 1));
    ClickAt(Inner(), ItemCentre(Inner(), 3), MK_CONTROL);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(list->ListBox()->SelCount(), 2);
    // Another selected item draws selected; an unselected one that is not current does not.
    EXPECT_EQ(list->ListBox()->ItemDrawState(1) & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(list->ListBox()->ItemDrawState(2), 0u);
    // The current item unpicked with Ctrl draws unselected too.
    ClickAt(Inner(), ItemCentre(Inner(), 3), MK_CONTROL);
    EXPECT_FALSE(list->Selected(3));
    EXPECT_EQ(list->ListBox()->ItemDrawState(3) & ODS_SELECTED, 0u);
}

TEST_F(ListBoxTest, TypedLetterFindsTheNextItemBeginningWithIt)
{
    TStringList lines;
    for (const wchar_t* text : {L"apple", L"melon", L"mango", L"pear", L"Mustard"})
        lines.Add(text);
    list->SetItems(&lines);
    list->SetItemIndex(0);
    ::SetFocus(Inner());
    TypeChar(Inner(), L'm');
    EXPECT_EQ(list->ItemIndex(), 1);
    TypeChar(Inner(), L'p');
    EXPECT_EQ(list->ItemIndex(), 3);
}

TEST_F(ListBoxTest, KeysReachTheOwnerEventsWithTheListBoxAsSender)
{
    Fill(3);
    std::vector<std::string> log;
    list->OnListBoxKeyDown = [&](TObject* s, WORD& k, TShiftState) { log.push_back((s == list ? "down " : "? ") + std::to_string(k)); };
    list->OnListBoxKeyUp = [&](TObject* s, WORD& k, TShiftState) { log.push_back((s == list ? "up " : "? ") + std::to_string(k)); };
    ::SetFocus(Inner());
    PressKey(Inner(), VK_DOWN);
    EXPECT_EQ(log, (std::vector<std::string>{"down 40", "up 40"}));
}

TEST_F(ListBoxTest, HorizontalExtentMakesABarThatShiftsTheTexts)
{
    TStringList lines;
    lines.Add(L"short");
    lines.Add(L"a rather long item text that does not fit into the list at all");
    list->SetItems(&lines);
    list->SetHorizontalExtent(true);
    TskSkinScrollBar* bar = list->HScrollBar();
    ASSERT_NE(bar, nullptr);
    TCanvas* canvas = list->ListBox()->Canvas();
    EXPECT_EQ(bar->Max(), canvas->TextWidth(lines.Get(1)));
    EXPECT_EQ(bar->SmallChange(), canvas->TextWidth(L"0"));
    // The bar shortens the list even without a vertical bar.
    EXPECT_LE(list->ListBox()->Top() + list->ListBox()->Height(), bar->Top());
    bar->SetPosition(30);
    EXPECT_EQ(list->ListBox()->HorizontalOffset(), 30);
    // Left and Right scroll sideways instead of moving the selection.
    list->SetItemIndex(1);
    ::SetFocus(Inner());
    PressKey(Inner(), VK_LEFT);
    EXPECT_EQ(bar->Position(), 30 - bar->SmallChange());
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetHorizontalExtent(false);
    EXPECT_EQ(list->HScrollBar(), nullptr);
    EXPECT_EQ(list->ListBox()->HorizontalOffset(), 0);
}

TEST_F(ListBoxTest, WideningTheInnerListEatsIntoTheOffset)
{
    TskListBox* inner = list->ListBox();
    inner->SetHorizontalOffset(20);
    inner->SetBounds(inner->Left(), inner->Top(), inner->Width() + 30, inner->Height());
    EXPECT_EQ(inner->HorizontalOffset(), 0);
    inner->SetHorizontalOffset(20);
    inner->SetBounds(inner->Left(), inner->Top(), inner->Width() + 5, inner->Height());
    EXPECT_EQ(inner->HorizontalOffset(), 15);
}

TEST_F(ListBoxTest, PublishedPropertiesReachTheInnerList)
{
    Fill(4);
    SetOrdProp(list, L"ItemIndex", 3);
    EXPECT_EQ(list->ListBox()->ItemIndex(), 3);
    SetOrdProp(list, L"RowCount", 4);
    EXPECT_EQ(list->Height(), 4 * 20 + 4);
    EXPECT_EQ(GetOrdProp(list, L"DefaultItemHeight"), 20);
}

// ---- caption buttons ----------------------------------------------------------------------------

class CaptionButtonTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        Fill(6);
        list->SetDefaultCaptionHeight(16);
        list->SetCaptionMode(true);
        list->SetCaption(L"Windows");
        list->SetItemIndex(3);
        list->Repaint();
        ::UpdateWindow(list->Handle());
    }
    POINT ButtonCentre(int index)
    {
        const TRect& r = list->CaptionButton(index).Rect;
        return POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

TEST_F(CaptionButtonTest, PlainButtonsAreSizedByTheCaptionHeight)
{
    const TRect& up = list->CaptionButton(0).Rect;
    EXPECT_EQ(up.Right - up.Left, 13);
    EXPECT_EQ(up.Right, list->Width() - 2);
    EXPECT_EQ(list->CaptionButton(1).Rect.Right, up.Left);
    EXPECT_EQ(list->ListBox()->Top(), 17);
}

TEST_F(CaptionButtonTest, ReleaseOnTheButtonStepsTheSelection)
{
    const HWND window = list->Handle();
    ClickAt(window, ButtonCentre(0));
    EXPECT_EQ(list->ItemIndex(), 2);
    ClickAt(window, ButtonCentre(1));
    ClickAt(window, ButtonCentre(1));
    EXPECT_EQ(list->ItemIndex(), 4);
    list->SetItemIndex(5);
    ClickAt(window, ButtonCentre(1));  // on the last item the down button does nothing
    EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(CaptionButtonTest, ReleaseAwayFromTheButtonDoesNothing)
{
    const HWND window = list->Handle();
    PressAt(window, ButtonCentre(0));
    EXPECT_TRUE(list->CaptionButton(0).Down);
    MoveTo(window, POINT{5, 5});
    EXPECT_FALSE(list->CaptionButton(0).MouseIn);
    ReleaseAt(window, POINT{5, 5});
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->ButtonTimerMode(), 0);
}

TEST_F(CaptionButtonTest, CheckButtonWithItsEventRaisesOnlyThatEvent)
{
    int checks = 0, clicks = 0;
    list->OnCheckButtonClick = [&](TObject* sender) { checks += sender == list; };
    list->OnListBoxClick = [&](TObject*) { ++clicks; };
    ClickAt(list->Handle(), ButtonCentre(2));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(clicks, 0);
    list->OnCheckButtonClick = nullptr;
    ClickAt(list->Handle(), ButtonCentre(2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CaptionButtonTest, HeldButtonRepeatsAfterAPauseAndPausesOffTheButton)
{
    const HWND window = list->Handle();
    PressAt(window, ButtonCentre(0));
    EXPECT_EQ(list->ButtonTimerMode(), 1);
    EXPECT_TRUE(list->ButtonTimerFirst());
    ::SendMessageW(window, WM_TIMER, TskSkinCustomListBox::kButtonTimer, 0);  // the 500 ms tick
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_FALSE(list->ButtonTimerFirst());
    ::SendMessageW(window, WM_TIMER, TskSkinCustomListBox::kButtonTimer, 0);
    EXPECT_EQ(list->ItemIndex(), 1);
    MoveTo(window, POINT{5, 5});
    EXPECT_FALSE(list->CaptionButton(0).MouseIn);
    MoveTo(window, ButtonCentre(0));
    EXPECT_TRUE(list->CaptionButton(0).MouseIn);
    ReleaseAt(window, ButtonCentre(0));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(list->ButtonTimerMode(), 0);
}

TEST_F(CaptionButtonTest, LosingTheMouseEndsTheRepeatWithoutAStep)
{
    const HWND window = list->Handle();
    PressAt(window, ButtonCentre(0));
    ASSERT_EQ(::GetCapture(), window);
    ASSERT_EQ(list->ButtonTimerMode(), 1);
    ::SendMessageW(window, WM_TIMER, TskSkinCustomListBox::kButtonTimer, 0);
    EXPECT_EQ(list->ItemIndex(), 2);
    ::SetCapture(form->Handle());  // Alt+Tab, or a box opened while the button is held
    ::ReleaseCapture();
    EXPECT_EQ(list->ButtonTimerMode(), 0);
    EXPECT_FALSE(list->CaptionButton(0).Down);
    ReleaseAt(window, ButtonCentre(0));
    EXPECT_EQ(list->ItemIndex(), 2) << "the press was given up: no step at a later release";
}

TEST_F(CaptionButtonTest, LeavingTheControlTakesTheHotLookOff)
{
    MoveTo(list->Handle(), ButtonCentre(1), 0);
    EXPECT_TRUE(list->CaptionButton(1).MouseIn);
    list->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(list->CaptionButton(1).MouseIn);
}

// ---- items: images, owner drawing, pictures -----------------------------------------------------

TEST(ItemImageIndex, FollowsTheImageIndexRule)
{
    auto form = MakeHostForm();
    auto* list = new TskSkinListBox(form.get());
    list->SetParent(form.get());
    struct {
        int rule, item, expected;
    } cases[] = {{-1, 3, 3}, {-2, 3, 4}, {5, 3, 5}, {5, 0, 5}, {0, 7, 0}, {-3, 0, 2}};
    for (const auto& c : cases) {
        list->SetImageIndex(c.rule);
        EXPECT_EQ(list->ListBox()->ItemImageIndex(c.item), c.expected) << c.rule << " " << c.item;
    }
    list->OnGetItemImageIndex = [](TObject*, int item, int& image) { image = item * 10; };
    EXPECT_EQ(list->ListBox()->ItemImageIndex(2), 20);
}

TEST(TabStopValue, DigitsOnlyMakeAStop)
{
    struct {
        const wchar_t* text;
        int expected;
    } cases[] = {{L"100", 100}, {L"Film", 0}, {L"", 0}, {L"12a", 0}, {L" 5", 0}, {L"0", 0}, {L"007", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(TabStopValue(c.text), c.expected) << testing::PrintToString(String(c.text));
}

TEST_F(ListBoxTest, OwnerDrawingReplacesTheItemPicture)
{
    Fill(3);
    list->SetItemIndex(1);
    std::vector<int> drawn;
    list->OnDrawItem = [&](TCanvas* canvas, int index, int width, int height, RECT, UINT state) {
        drawn.push_back(index);
        canvas->Brush()->SetColor(index == 1 && (state & ODS_SELECTED) ? clRed : clLime);
        canvas->FillRect(RECT{0, 0, width, height});
    };
    auto picture = Snapshot(list);
    EXPECT_GE(drawn.size(), 3u);
    const int y0 = list->ListBox()->Top() + 10;
    const int x = list->ListBox()->Left() + 20;
    EXPECT_TRUE(SameColor(PixelAt(*picture, x, y0), clLime));
    EXPECT_TRUE(SameColor(PixelAt(*picture, x, y0 + 20), clRed));
    // Below the last item the list erases to the window colour.
    EXPECT_EQ(ColorToRGB(PixelAt(*picture, x, y0 + 70)), ColorToRGB(clWindow));
}

TEST_F(ListBoxTest, ImageBeyondTheListIsNotDrawnButTheTextStillMoves)
{
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap red;
    red.SetSize(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(RECT{0, 0, 16, 16});
    images.Add(&red, nullptr);
    Fill(3, L"");  // empty stems: the items are the digits alone
    list->SetImages(&images);
    auto picture = Snapshot(list);
    const int left = list->ListBox()->Left();
    const int top = list->ListBox()->Top();
    EXPECT_TRUE(SameColor(PixelAt(*picture, left + 10, top + 10), clRed));       // item 0: image 0
    EXPECT_FALSE(SameColor(PixelAt(*picture, left + 10, top + 30), clRed));      // item 1: no image 1
}

TEST_F(ListBoxTest, SkinnedListTakesTheSkinsItemHeightAndTilesItsClient)
{
    auto skin = LoadBuiltSkin(L"Default");
    Fill(2);
    list->SetSkinData(skin.get());
    ASSERT_TRUE(list->Skinned());
    const TskListBoxSkin& s = list->ListSkin();
    EXPECT_EQ(list->ListBox()->ItemHeight(), s.ItemRect.Bottom - s.ItemRect.Top);
    EXPECT_EQ(list->ListBox()->Left(), list->SkinClientRect().Left);
    auto picture = Snapshot(list);
    // Below the items the client tile of the skin shows, not the system's window colour.
    const TColor tile = list->SkinPicture()->Canvas()->Pixels(list->SkinRect().Left + list->SkinClientRect().Left + 4,
                                                              list->SkinRect().Top + list->SkinClientRect().Top + 4);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 30, list->Height() - 8), tile));
    list->SetSkinData(nullptr);
    list->ApplySkin();
    EXPECT_FALSE(list->Skinned());
    EXPECT_EQ(list->ListBox()->ItemHeight(), 20);
}

}  // namespace

// Tabbed item text keeps the background it is drawn on when the brush is clear, as plain item text
// does: a dark skin's closed combo box showed its tabbed text on a white box.
TEST(TabbedItemText, AClearBrushLeavesTheBackgroundAsItIs)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(120, 24);
    TCanvas* canvas = picture.Canvas();
    // The background comes as a skin picture does, copied in without the canvas's brush.
    ::PatBlt(canvas->Handle(), 0, 0, 120, 24, BLACKNESS);
    canvas->Font()->SetColor(clRed);
    canvas->Brush()->SetStyle(bsClear);
    TStringList tabs;
    tabs.Add(L"Music");
    DrawTabbedItemText(canvas, L"Music", &tabs, 0, RECT{0, 0, 120, 24});
    int red = 0, other = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x) {
            const COLORREF pixel = static_cast<COLORREF>(canvas->Pixels(x, y));
            if (pixel == RGB(0, 0, 0))
                continue;
            (GetRValue(pixel) > GetGValue(pixel) + 60 ? red : other) += 1;
        }
    EXPECT_GT(red, 20) << "the text is drawn";
    EXPECT_LT(other, red / 4) << "nothing but the text's own pixels on the black";
}
