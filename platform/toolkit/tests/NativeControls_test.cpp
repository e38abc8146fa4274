#include "toolkit/controls/Button.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/Memo.h"

#include "testing/Windows.h"
#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using forms_test::PostKey;
using forms_test::TModalBound;

// A form to put the controls on, each with its window made: these are the system controls' tests.
class NativeControlTest : public testing::Test {
protected:
    NativeControlTest() { form.SetBounds(50, 50, 400, 300); }
    template <class C>
    C* Make(int left = 10, int top = 10, int width = 150, int height = 100)
    {
        C* control = MakeWithoutWindow<C>(left, top, width, height);
        control->HandleNeeded();
        return control;
    }
    template <class C>
    C* MakeWithoutWindow(int left = 10, int top = 10, int width = 150, int height = 100)
    {
        auto* control = new C(&form);
        control->SetParent(&form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm form{nullptr};
};

TEST_F(NativeControlTest, EditTextChangesRaiseOnChange)
{
    auto* edit = Make<TEdit>();
    std::vector<String> changes;
    edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
    edit->SetText(L"one");
    ::SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"two"));
    edit->SetSelStart(3);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'!', 0);
    EXPECT_EQ(changes, (std::vector<String>{L"one", L"two", L"two!"}));
    EXPECT_TRUE(edit->Modified()) << "typing marks the text modified";
}

TEST_F(NativeControlTest, EditTextSetBeforeItsWindowExistsRaisesOnChangeOnce)
{
    auto* edit = MakeWithoutWindow<TEdit>();
    ASSERT_FALSE(edit->HandleAllocated());
    std::vector<String> changes;
    edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
    edit->SetText(L"one");
    edit->HandleNeeded();  // the window takes the text without a change of its own
    edit->SetText(L"two");
    EXPECT_EQ(changes, (std::vector<String>{L"one", L"two"}));
}

TEST_F(NativeControlTest, EditKeepsItsStateAcrossANewWindow)
{
    auto* edit = Make<TEdit>();
    edit->SetText(L"hello world");
    edit->SetMaxLength(20);
    edit->SetModified(true);
    edit->SetCharCase(ecUpperCase);  // a new window, which upper-cases the text it is given
    EXPECT_EQ(edit->Text(), L"HELLO WORLD");
    EXPECT_TRUE(edit->Modified());
    edit->SetSelStart(11);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
    EXPECT_EQ(edit->Text(), L"HELLO WORLDX");
    edit->SetText(L"12345678901234567890");
    ::SendMessageW(edit->Handle(), WM_CHAR, L'y', 0);
    EXPECT_EQ(edit->Text().size(), 20u) << "MaxLength stops typing";
}

TEST_F(NativeControlTest, EditSelectionAndClipboardCommands)
{
    auto* edit = Make<TEdit>();
    edit->SetText(L"abcdef");
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_EQ(edit->SelText(), L"bcd");
    edit->SetSelText(L"X");
    EXPECT_EQ(edit->Text(), L"aXef");
    EXPECT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_EQ(edit->Text(), L"abcdef");
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), 6);
    edit->ClearSelection();
    EXPECT_EQ(edit->Text(), L"");
}

TEST_F(NativeControlTest, ReadOnlyEditRefusesTyping)
{
    auto* edit = Make<TEdit>();
    edit->SetText(L"fixed");
    edit->SetReadOnly(true);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
    EXPECT_EQ(edit->Text(), L"fixed");
    edit->SetReadOnly(false);
    edit->SetSelStart(5);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
    EXPECT_EQ(edit->Text(), L"fixedx");
}

TEST_F(NativeControlTest, MemoLinesAreTheWindowsText)
{
    auto* memo = Make<TMemo>();
    memo->Lines()->Add(L"first");
    memo->Lines()->Add(L"second");
    EXPECT_EQ(memo->Text(), L"first\r\nsecond");
    memo->HandleNeeded();
    EXPECT_EQ(testing_support::WindowText(memo->Handle()), L"first\r\nsecond");
    memo->SetText(L"a\r\nb\r\nc");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Get(1), L"b");
    memo->Lines()->Delete(1);
    memo->Lines()->Insert(0, L"z");
    memo->Lines()->SetStrings(2, L"C");
    EXPECT_EQ(memo->Text(), L"z\r\na\r\nC");
    memo->Lines()->SetText(L"x\ny\n");
    EXPECT_EQ(memo->Lines()->Count(), 2) << "a final line break makes no empty last line";
    EXPECT_THROW(memo->Lines()->Get(2), EStringListError);
}

TEST_F(NativeControlTest, MemoWithoutWantReturnsLeavesEnterToTheDefaultButton)
{
    TForm dialog(nullptr);
    auto* memo = new TMemo(&dialog);
    memo->SetParent(&dialog);
    memo->SetWantReturns(false);
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetTop(120);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    dialog.SetActiveControl(memo);
    dialog.HandleNeeded();
    PostKey(memo->Handle(), 'A', L'a');
    PostKey(memo->Handle(), VK_RETURN, L'\r');
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(memo->Text(), L"a");
}

TEST_F(NativeControlTest, ListBoxItemsLiveInTheWindowAndSurviveANewOne)
{
    auto* list = Make<TListBox>();
    list->Items()->Add(L"beta");  // before the window exists
    list->Items()->AddObject(L"alpha", &form);
    list->SetItemIndex(1);
    list->HandleNeeded();
    EXPECT_EQ(::SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->Objects(1), &form);
    ::SendMessageW(list->Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"gamma"));
    EXPECT_EQ(list->Items()->Count(), 3) << "the window's own lines are the items";
    list->SetSorted(true);
    EXPECT_EQ(list->Items()->CommaText(), L"alpha,beta,gamma");
    EXPECT_EQ(list->Items()->Objects(0), &form) << "objects travel with their lines";
    list->SetMultiSelect(true);  // another new window
    EXPECT_EQ(list->Items()->Count(), 3);
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
    EXPECT_THROW(list->SetSelected(3, true), EListError);
}

TEST_F(NativeControlTest, ListBoxClickSelectsAndRaisesOnClick)
{
    auto* list = Make<TListBox>(10, 10, 150, 120);
    for (const wchar_t* item : {L"one", L"two", L"three"})
        list->Items()->Add(item);
    form.Show();
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    const RECT second = list->ItemRect(1);
    const LPARAM point = MAKELPARAM(second.left + 5, (second.top + second.bottom) / 2);
    ::SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(list->Handle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ItemAtPos({second.left + 5, second.top + 1}, true), 1);
    EXPECT_EQ(list->ItemAtPos({5, 110}, true), -1);
    EXPECT_EQ(list->ItemAtPos({5, 110}, false), 3);
}

TEST_F(NativeControlTest, OwnerDrawnListBoxDrawsThroughOnDrawItem)
{
    auto* list = Make<TListBox>();
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(20);
    list->Items()->Add(L"drawn");
    std::vector<int> drawn;
    list->OnDrawItem = [&](TWinControl*, int index, RECT rect, TOwnerDrawState) {
        drawn.push_back(index);
        EXPECT_EQ(rect.bottom - rect.top, 20);
    };
    form.Show();
    ::UpdateWindow(list->Handle());
    EXPECT_EQ(list->ItemHeight(), 20);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
}

TEST_F(NativeControlTest, ComboBoxItemIndexAndText)
{
    auto* combo = Make<TComboBox>();
    combo->SetStyle(csDropDownList);
    combo->Items()->SetCommaText(L"mpeg1,mpeg2,flv");
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), L"flv");
    combo->SetStyle(csDropDown);  // a new window keeps items and selection
    EXPECT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), L"flv");
}

TEST_F(NativeControlTest, ComboBoxEditingAndSelectingRaiseTheirEvents)
{
    auto* combo = Make<TComboBox>();
    combo->Items()->SetCommaText(L"red,green,blue");
    std::vector<String> events;
    combo->OnChange = [&](TObject*) { events.push_back(L"change " + combo->Text()); };
    combo->OnClick = [&](TObject*) { events.push_back(L"click " + combo->Text()); };
    form.Show();
    ::SendMessageW(combo->EditHandle(), WM_CHAR, L'r', 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back(), L"change r");
    // Down arrow in a closed drop-down combo box selects the next item.
    combo->SetItemIndex(0);
    events.clear();
    ::SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(events, (std::vector<String>{L"click green", L"change green"}))
        << "without OnSelect a selection is reported as a change";
    int selects = 0;
    combo->OnSelect = [&](TObject*) { ++selects; };
    events.clear();
    ::SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(events, (std::vector<String>{L"click blue"}));
}


// The owner-draw answers the list box and the combo box share, on both: with variable heights every
// item is measured through OnMeasureItem (never the combo box's edit) and drawn through OnDrawItem.
template <class TList>
struct OwnerDrawnList;
template <>
struct OwnerDrawnList<TListBox> {
    static void VaryHeights(TListBox* list) { list->SetStyle(lbOwnerDrawVariable); }
    static int HeightOf(TListBox* list, int index)
    {
        const RECT rect = list->ItemRect(index);
        return rect.bottom - rect.top;
    }
};
template <>
struct OwnerDrawnList<TComboBox> {
    static void VaryHeights(TComboBox* combo) { combo->SetStyle(csOwnerDrawVariable); }
    static int HeightOf(TComboBox* combo, int index)
    {
        return static_cast<int>(::SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    }
};

template <class TList>
class OwnerDrawnItems : public NativeControlTest {};
using OwnerDrawnLists = testing::Types<TListBox, TComboBox>;
TYPED_TEST_SUITE(OwnerDrawnItems, OwnerDrawnLists);

TYPED_TEST(OwnerDrawnItems, VariableHeightsAreMeasuredAndItemsDrawnThroughTheEvents)
{
    auto* list = this->template Make<TypeParam>();
    OwnerDrawnList<TypeParam>::VaryHeights(list);
    std::vector<int> measured, drawn;
    list->OnMeasureItem = [&](TWinControl*, int index, int& height) {
        measured.push_back(index);
        height = 18 + 4 * index;
    };
    list->OnDrawItem = [&](TWinControl*, int index, RECT, TOwnerDrawState) { drawn.push_back(index); };
    list->Items()->SetCommaText(L"one,two,three");
    list->SetItemIndex(1);
    this->form.Show();
    ::UpdateWindow(list->Handle());
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(OwnerDrawnList<TypeParam>::HeightOf(list, index), 18 + 4 * index) << index;
    EXPECT_EQ(std::count(measured.begin(), measured.end(), -1), 0) << "the combo box's edit is not an item";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end()) << "the selected item is drawn";
}

}  // namespace
