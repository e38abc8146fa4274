// The skinned combo box under Wine: the drop-down opened and closed by mouse, keys and focus loss,
// the candidate that moves inside the open list until Enter takes it, the keyboard search, the
// events' order, the list's place and size, and the drop-down's fade-in on injected ticks.
#include "skin/form/SkinData.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinPopupListBox.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/edits/tests/SkinListTesting.h"
#include "rtl/StringList.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "skin/pixels/SkinImages.h"
#include "testing/Keyboard.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

using namespace list_test;

namespace {

class ComboBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The open list follows the mouse: a cursor that an earlier test program on this display left
        // where the list drops down would choose the item under it.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        form = MakeHostForm();
        combo = new TskSkinComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 120, 20);
        combo->SetTickSource([this] { return now; });
    }
    void Fill(int count)
    {
        TStringList lines;
        for (int i = 0; i < count; ++i)
            lines.Add(L"Item " + std::to_wstring(i));
        combo->SetItems(&lines);
    }
    void FillWords()
    {
        TStringList lines;
        for (const wchar_t* text : {L"apple", L"melon", L"mule", L"Mustard", L"pear", L"mango"})
            lines.Add(text);
        combo->SetItems(&lines);
    }
    bool Open() { return combo->DropDownList()->Visible(); }
    HWND Inner() { return combo->DropDownList()->ListBox()->Handle(); }
    POINT ButtonCentre()
    {
        const TRect& r = combo->ButtonArea();
        return POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A point of the open list's item in the combo box's client coordinates.
    POINT ItemInCombo(int index)
    {
        POINT p = ItemCentre(Inner(), index);
        ::ClientToScreen(Inner(), &p);
        ::ScreenToClient(combo->Handle(), &p);
        return p;
    }

    std::unique_ptr<TForm> form;
    TskSkinComboBox* combo = nullptr;  // owned by the form
    std::uint32_t now = 100000;
};

TEST_F(ComboBoxTest, PlainGeometryPlacesButtonAndItem)
{
    EXPECT_EQ(combo->ButtonArea(), (TRect{101, 2, 118, 18}));
    EXPECT_EQ(combo->ItemArea(), (TRect{2, 2, 100, 18}));
}

TEST_F(ComboBoxTest, SettingItemIndexRaisesChangeThenClick)
{
    Fill(3);
    std::vector<std::string> log;
    combo->OnChange = [&](TObject*) { log.push_back("change"); };
    combo->OnClick = [&](TObject*) { log.push_back("click"); };
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), L"Item 2");
    EXPECT_EQ(log, (std::vector<std::string>{"change", "click"}));
    log.clear();
    combo->SetItemIndex(-1);  // no item: the text stays
    EXPECT_EQ(combo->Text(), L"Item 2");
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(ComboBoxTest, EmptyListNeverOpens)
{
    combo->DropDown();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, ButtonPressOpensAndAClickInTheListTakesTheItem)
{
    Fill(5);
    combo->SetItemIndex(1);
    int dropDowns = 0, closeUps = 0;
    combo->OnDropDown = [&](TObject*) { ++dropDowns; };
    combo->OnCloseUp = [&](TObject*) { ++closeUps; };
    const HWND window = combo->Handle();
    ClickAt(window, ButtonCentre());  // released before entering the list: it stays open
    ASSERT_TRUE(Open());
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(combo->RestoreIndex(), 1);
    // Clicking into the list never activates it.
    EXPECT_EQ(::SendMessageW(Inner(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(form->Handle()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    EXPECT_EQ(::SendMessageW(combo->DropDownList()->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    PressAt(Inner(), ItemCentre(Inner(), 3));  // the press goes to the combo box, which tracks it
    EXPECT_TRUE(combo->Dragging());
    MoveTo(window, ItemInCombo(3));
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), L"Item 1");  // only a candidate while open
    ReleaseAt(window, ItemInCombo(3));
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), L"Item 3");
    EXPECT_EQ(closeUps, 1);
}

TEST_F(ComboBoxTest, PressOnTheControlWhileOpenClosesUnaccepted)
{
    Fill(5);
    combo->SetItemIndex(2);
    ClickAt(combo->Handle(), ButtonCentre());
    ASSERT_TRUE(Open());
    MoveTo(combo->Handle(), ItemInCombo(4), 0);
    ClickAt(combo->Handle(), ButtonCentre());
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), L"Item 2");
}

TEST_F(ComboBoxTest, AltDownOpensAndUpDownMoveInsideTheListUntilEnter)
{
    Fill(6);
    combo->SetItemIndex(2);
    ::SetFocus(combo->Handle());
    std::vector<std::string> log;
    combo->OnChange = [&](TObject*) { log.push_back("change"); };
    PressKey(combo->Handle(), VK_DOWN, true);
    ASSERT_TRUE(Open());
    PressKey(combo->Handle(), VK_DOWN);
    PressKey(combo->Handle(), VK_DOWN);
    PressKey(combo->Handle(), VK_UP);
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), L"Item 2");
    EXPECT_TRUE(log.empty());
    PressKey(combo->Handle(), VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->Text(), L"Item 3");
    EXPECT_EQ(log, (std::vector<std::string>{"change"}));
}

TEST_F(ComboBoxTest, EscapeAndAltUpCloseAndRestoreTheChosenItem)
{
    Fill(6);
    combo->SetItemIndex(1);
    ::SetFocus(combo->Handle());
    for (const bool escape : {true, false}) {
        combo->DropDown();
        PressKey(combo->Handle(), VK_DOWN);
        EXPECT_EQ(combo->DropDownList()->ItemIndex(), 2);
        if (escape)
            PressKey(combo->Handle(), VK_ESCAPE);
        else
            PressKey(combo->Handle(), VK_UP, true);
        EXPECT_FALSE(Open());
        EXPECT_EQ(combo->ItemIndex(), 1);
        EXPECT_EQ(combo->Text(), L"Item 1");
    }
}

TEST_F(ComboBoxTest, EnterAndEscapeWithTheListOpenCloseItBeforeTheDialogsButtons)
{
    std::vector<std::string> clicks;
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 100, 60, 24);
    ok->SetDefault(true);
    ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
    auto* cancel = new TButton(form.get());
    cancel->SetParent(form.get());
    cancel->SetBounds(80, 100, 60, 24);
    cancel->SetCancel(true);
    cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
    Fill(6);
    for (const TskSkinCustomComboBoxStyle style : {skcbFixedStyle, skcbEditStyle}) {
        combo->SetStyle(style);
        const HWND focus = style == skcbEditStyle ? combo->Edit()->Handle() : combo->Handle();
        for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
            combo->SetItemIndex(1);
            ASSERT_TRUE(testing_support::FocusForKeys(form->Handle(), focus));
            combo->DropDown();
            ASSERT_TRUE(Open());
            testing_support::StrikeKey(VK_DOWN);
            testing_support::StrikeKey(key);
            EXPECT_FALSE(Open()) << style << " " << key;
            EXPECT_EQ(combo->ItemIndex(), key == VK_RETURN ? 2 : 1) << style << " " << key;
            EXPECT_TRUE(clicks.empty()) << style << " " << key << ": the key was the list's";
            if (style == skcbEditStyle) {
                testing_support::StrikeKey(key);
                EXPECT_EQ(clicks, (std::vector<std::string>{key == VK_RETURN ? "ok" : "cancel"}))
                    << key << ": with the list closed the key is the form's";
                clicks.clear();
            }
        }
    }
}

TEST_F(ComboBoxTest, FocusLossClosesUnaccepted)
{
    Fill(4);
    combo->SetItemIndex(0);
    ::SetFocus(combo->Handle());
    combo->DropDown();
    PressKey(combo->Handle(), VK_DOWN);
    ::SetFocus(form->Handle());
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboBoxTest, ClosedListKeysChooseAtOnce)
{
    Fill(30);
    combo->SetDropDownCount(8);
    combo->SetItemIndex(20);
    ::SetFocus(combo->Handle());
    struct {
        WORD key;
        int expected;
    } steps[] = {{VK_PRIOR, 11}, {VK_NEXT, 18}, {VK_NEXT, 25}, {VK_NEXT, 29}, {VK_DOWN, 29}, {VK_UP, 28},
                 {VK_LEFT, 27}, {VK_RIGHT, 28}, {VK_PRIOR, 19}, {VK_PRIOR, 10}, {VK_PRIOR, 1}, {VK_PRIOR, 0}};
    for (const auto& step : steps) {
        PressKey(combo->Handle(), step.key);
        EXPECT_EQ(combo->ItemIndex(), step.expected) << "key " << step.key;
        EXPECT_EQ(combo->Text(), L"Item " + std::to_wstring(step.expected));
    }
    EXPECT_FALSE(Open());
    combo->SetItemIndex(20);
    PressKey(combo->Handle(), VK_NEXT);
    EXPECT_EQ(combo->ItemIndex(), 27);
}

TEST_F(ComboBoxTest, TypedLettersSearchTogetherWithinHalfASecond)
{
    FillWords();
    combo->SetItemIndex(0);
    ::SetFocus(combo->Handle());
    TypeChar(combo->Handle(), L'm');
    EXPECT_EQ(combo->Text(), L"melon");
    now += 200;
    TypeChar(combo->Handle(), L'u');
    EXPECT_EQ(combo->Text(), L"mule");
    now += 600;  // a pause: "m" begins a new search after the current item
    TypeChar(combo->Handle(), L'm');
    EXPECT_EQ(combo->Text(), L"Mustard");
    now += 600;
    TypeChar(combo->Handle(), L'm');
    EXPECT_EQ(combo->Text(), L"mango");
    now += 600;
    TypeChar(combo->Handle(), L'm');  // wraps round
    EXPECT_EQ(combo->Text(), L"melon");
    combo->SetAutoComplete(false);
    TypeChar(combo->Handle(), L'p');
    EXPECT_EQ(combo->Text(), L"pear");
}

TEST_F(ComboBoxTest, WheelChoosesWhileClosedAndMovesTheCandidateWhileOpen)
{
    Fill(5);
    combo->SetItemIndex(2);
    Wheel(combo->Handle(), false);
    EXPECT_EQ(combo->Text(), L"Item 3");
    Wheel(combo->Handle(), true);
    EXPECT_EQ(combo->Text(), L"Item 2");
    combo->DropDown();
    Wheel(combo->Handle(), false);
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), L"Item 2");
    combo->CloseUp(false);
}

TEST_F(ComboBoxTest, ListTakesItsRowsAndWidthAndOpensBelowTheControl)
{
    Fill(3);
    combo->SetDropDownCount(0);
    EXPECT_EQ(combo->DropDownCount(), 8);
    combo->SetListBoxWidth(300);
    combo->DropDown();
    RECT list{}, control{};
    ::GetWindowRect(combo->DropDownList()->Handle(), &list);
    ::GetWindowRect(combo->Handle(), &control);
    EXPECT_EQ(list.right - list.left, 300);
    EXPECT_EQ(list.left, control.left);
    EXPECT_EQ(list.top, control.bottom);
    EXPECT_EQ(list.bottom - list.top, combo->DropDownList()->HeightForRows(3));
    EXPECT_EQ(combo->DropDownList()->VScrollBar(), nullptr);
    const LONG style = ::GetWindowLongW(combo->DropDownList()->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD), WS_POPUP);
    EXPECT_NE(::GetWindowLongW(combo->DropDownList()->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    combo->CloseUp(false);
}

TEST_F(ComboBoxTest, NearTheBottomOfTheWorkAreaTheListOpensAbove)
{
    Fill(12);
    RECT work{};
    GetMonitorWorkArea(combo->Handle(), true, work);
    form->SetTop(work.bottom - form->Height() + 20);
    combo->SetTop(form->ClientHeight() - combo->Height() - 2);
    combo->DropDown();
    RECT list{}, control{};
    ::GetWindowRect(combo->DropDownList()->Handle(), &list);
    ::GetWindowRect(combo->Handle(), &control);
    EXPECT_EQ(list.bottom, control.top);
    ASSERT_NE(combo->DropDownList()->VScrollBar(), nullptr);  // 8 of 12 rows
    combo->CloseUp(false);
}

TEST_F(ComboBoxTest, DragBelowTheListAutoScrollsAndReleaseThereCancels)
{
    Fill(20);
    combo->SetItemIndex(0);
    const HWND window = combo->Handle();
    PressAt(window, ButtonCentre());
    ASSERT_TRUE(Open());
    MoveTo(window, ItemInCombo(2));
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 2);
    RECT list{};
    ::GetWindowRect(Inner(), &list);
    POINT below{list.left + 5, list.bottom + 20};
    ::ScreenToClient(window, &below);
    MoveTo(window, below);
    EXPECT_EQ(combo->ScrollTimerMode(), 2);
    ::SendMessageW(window, WM_TIMER, TskSkinCustomComboBox::kScrollTimer, 0);
    ::SendMessageW(window, WM_TIMER, TskSkinCustomComboBox::kScrollTimer, 0);
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 4);
    ReleaseAt(window, below);
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->ScrollTimerMode(), 0);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), L"Item 0");
}

TEST_F(ComboBoxTest, CancelModeFromAnotherControlCloses)
{
    Fill(4);
    combo->DropDown();
    combo->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(combo->DropDownList()->ListBox()));
    EXPECT_TRUE(Open());
    combo->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(form.get()));
    EXPECT_FALSE(Open());
}

// ---- the drop-down's fade-in --------------------------------------------------------------------

class FadeTest : public ComboBoxTest {
protected:
    void SetUp() override
    {
        ComboBoxTest::SetUp();
        Fill(4);
        popup = combo->DropDownList();
        popup->SetTickSource([this] { return now; });
        popup->SetFadeTimerEnabled(false);
        combo->SetListBoxAlphaBlend(true);
        combo->SetListBoxAlphaBlendAnimation(true);
    }
    std::vector<int> FadeSteps()
    {
        std::vector<int> steps{popup->FadeAlpha()};
        for (int guard = 0; popup->Fading() && guard < 100; ++guard) {
            now += 3;
            popup->FadeTick(now);  // 3 ms: too early for a step
            now += 3;
            popup->FadeTick(now);
            steps.push_back(popup->Fading() ? popup->FadeAlpha() : -1);
        }
        return steps;
    }
    TskPopupListBox* popup = nullptr;
};

TEST_F(FadeTest, OpacityRisesInFifteenthsOneStepPerTick)
{
    combo->SetListBoxAlphaBlendValue(200);
    combo->DropDown();
    ASSERT_TRUE(popup->Layered());
    EXPECT_NE(::GetWindowLongW(popup->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    const std::vector<int> steps = FadeSteps();
    std::vector<int> expected;
    for (int alpha = 13; alpha < 200; alpha += 13)
        expected.push_back(alpha);
    expected.push_back(-1);  // 200 reached: the fade ends
    EXPECT_EQ(steps, expected);
    BYTE alpha = 0;
    DWORD flags = 0;
    if (::GetLayeredWindowAttributes(popup->Handle(), nullptr, &alpha, &flags)) {
        EXPECT_EQ(alpha, 200);
    }
    EXPECT_EQ(popup->CurrentAlpha(), 0);  // every animated opening starts transparent
}

TEST_F(FadeTest, SmallTargetsStepByOne)
{
    combo->SetListBoxAlphaBlendValue(10);
    combo->DropDown();
    const std::vector<int> steps = FadeSteps();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
}

TEST_F(FadeTest, ClosingOrFreeingTheComboBoxMidFadeIsSafe)
{
    combo->DropDown();
    EXPECT_TRUE(popup->Fading());
    combo->CloseUp(false);
    EXPECT_FALSE(popup->Fading());
    popup->FadeTick(now + 100);  // a tick that was on its way changes nothing
    EXPECT_FALSE(popup->Fading());
    combo->DropDown();
    popup->SetFadeTimerEnabled(true);
    combo->CloseUp(false);
    combo->DropDown();  // the fade now runs on the window timer
    EXPECT_TRUE(popup->Fading());
    delete combo;
    combo = nullptr;
    PumpMessages();  // the timer died with the window: nothing runs on a freed combo box
    SUCCEED();
}

TEST_F(FadeTest, SwitchingTheBlendOffRemovesTheLayeredStyleAtTheNextOpening)
{
    combo->DropDown();
    combo->CloseUp(false);
    combo->SetListBoxAlphaBlend(false);
    combo->DropDown();
    EXPECT_FALSE(popup->Layered());
    EXPECT_EQ(::GetWindowLongW(popup->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_FALSE(popup->Fading());
    combo->CloseUp(false);
}

// ---- pictures -------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, PlainPictureShowsTheChosenItemWhileTheListIsOpen)
{
    Fill(3);
    combo->SetItemIndex(1);
    std::vector<int> shown;
    combo->OnComboBoxDrawItem = [&](TCanvas*, int index, int, int, RECT, UINT) { shown.push_back(index); };
    combo->DropDown();
    PressKey(combo->Handle(), VK_DOWN);
    ASSERT_EQ(combo->DropDownList()->ItemIndex(), 2);
    shown.clear();
    Snapshot(combo);
    combo->CloseUp(false);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), static_cast<std::ptrdiff_t>(shown.size()));
}

TEST_F(ComboBoxTest, SkinnedComboKeepsTheSkinHeightAndSkinsItsList)
{
    auto skin = LoadBuiltSkin(L"Default");
    Fill(3);
    combo->SetSkinData(skin.get());
    ASSERT_TRUE(combo->Skinned());
    EXPECT_EQ(combo->Height(), combo->SkinRect().Bottom - combo->SkinRect().Top);
    EXPECT_TRUE(combo->DropDownList()->Skinned());
    EXPECT_EQ(combo->DropDownList()->SkinDataName(), L"listbox");
    // The button stays at the right edge when the control is wider than its skin.
    combo->SetWidth(200);
    EXPECT_EQ(combo->ButtonArea().Right, 200 - (combo->SkinRect().Right - combo->SkinRect().Left - combo->ComboSkin().ButtonRect.Right));
    // Disabled, the text takes the "edit" entry's disabled colour.
    EXPECT_NE(combo->DisabledFontColor(), clGrayText);
    combo->SetSkinData(nullptr);
    combo->ApplySkin();
    EXPECT_EQ(combo->DisabledFontColor(), clGrayText);
}

TEST_F(ComboBoxTest, PublishedPropertiesReachTheComboBoxAndItsList)
{
    Fill(4);
    SetOrdProp(combo, L"ItemIndex", 2);
    EXPECT_EQ(combo->Text(), L"Item 2");
    EXPECT_EQ(GetOrdProp(combo, L"ItemIndex"), 2);
    SetPropValue(combo, L"Style", L"skcbEditStyle");
    EXPECT_NE(combo->Edit(), nullptr);
    SetOrdProp(combo, L"DropDownCount", 0);
    EXPECT_EQ(combo->DropDownCount(), 8);
}

TEST_F(ComboBoxTest, FreeHeightSkinnedComboStretchesAndGrowsItsAreasDownward)
{
    auto skin = LoadBuiltSkin(L"Default");
    Fill(3);
    combo->SetUseSkinSize(false);
    combo->SetSkinData(skin.get());
    ASSERT_TRUE(combo->Skinned());
    combo->SetBounds(10, 10, 150, 40);
    EXPECT_EQ(combo->Height(), 40);  // the size stays
    const int grow = 40 - (combo->SkinRect().Bottom - combo->SkinRect().Top);
    EXPECT_EQ(combo->ItemArea().Bottom, combo->SkinClientRect().Bottom + grow);
    EXPECT_EQ(combo->ButtonArea().Bottom, combo->ComboSkin().ButtonRect.Bottom + grow);
    combo->SetItemIndex(1);
    auto picture = Snapshot(combo);
    // The background is the skin's field stretched: the middle of the tall control is its fill.
    const TColor fill = combo->SkinPicture()->Canvas()->Pixels(combo->SkinRect().Left + 20, combo->SkinRect().Top + 10);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 60, 36), fill));
}

// ---- the edit style ---------------------------------------------------------------------------------

TEST_F(ComboBoxTest, OverASkinTheFieldShowsTheSkinAndUnskinnedItsOwnColour)
{
    const TColor red = static_cast<TColor>(RGB(255, 0, 0));
    auto skin = LoadBuiltSkin(L"Default");
    Fill(3);
    combo->SetDefaultColor(red);
    combo->SetStyle(skcbEditStyle);
    combo->SetSkinData(skin.get());
    ASSERT_TRUE(combo->Skinned());
    TskCustomEdit* field = combo->Edit();
    ASSERT_NE(field, nullptr);
    const int x = field->Left() + 16;  // left of any caret, no text
    const int y = field->Top() + field->Height() / 2;
    ASSERT_LT(x, field->Left() + field->Width());
    const COLORREF skinned = ShownPixel(combo, x, y);
    const TColor fill = combo->SkinPicture()->Canvas()->Pixels(combo->SkinRect().Left + x, combo->SkinRect().Top + y);
    EXPECT_TRUE(SameColor(static_cast<TColor>(skinned), fill, 24)) << std::hex << skinned << " over " << fill;
    EXPECT_FALSE(SameColor(static_cast<TColor>(skinned), red, 24)) << "no field colour over the skin";

    combo->SetSkinData(nullptr);
    combo->ApplySkin();
    ASSERT_FALSE(combo->Skinned());
    EXPECT_TRUE(SameColor(static_cast<TColor>(ShownPixel(combo, x, y)), red, 24)) << "unskinned the field fills itself";
}

class EditStyleTest : public ComboBoxTest {
protected:
    void SetUp() override
    {
        ComboBoxTest::SetUp();
        FillWords();
        combo->SetStyle(skcbEditStyle);
        ASSERT_NE(combo->Edit(), nullptr);
        edit = combo->Edit()->Handle();
        ::SetFocus(edit);
    }
    // Keys typed into the edit: the characters, then the release of the last key at `now`.
    void Type(const wchar_t* text)
    {
        for (const wchar_t* c = text; *c; ++c) {
            ::SendMessageW(edit, WM_KEYDOWN, ::VkKeyScanW(*c) & 0xFF, 1);
            ::SendMessageW(edit, WM_CHAR, *c, 1);
        }
        ::SendMessageW(edit, WM_KEYUP, ::VkKeyScanW(text[std::wcslen(text) - 1]) & 0xFF, 0xC0000001);
    }
    DWORD Selection()
    {
        DWORD start = 0, end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return MAKELONG(start, end);
    }
    HWND edit = nullptr;
};

TEST_F(EditStyleTest, TheEditTakesTheItemAreaAndTheTabStop)
{
    EXPECT_FALSE(combo->TabStop());
    EXPECT_TRUE(combo->Edit()->TabStop());
    EXPECT_EQ(combo->Edit()->Left(), combo->ItemArea().Left);
    EXPECT_EQ(combo->Edit()->Width(), combo->ItemArea().Right - combo->ItemArea().Left);
    combo->SetItemIndex(3);
    EXPECT_EQ(combo->Edit()->Text(), L"Mustard");
    combo->SetStyle(skcbFixedStyle);
    EXPECT_EQ(combo->Edit(), nullptr);
    EXPECT_EQ(combo->Text(), L"Mustard");
}

TEST_F(EditStyleTest, ReleasedKeyCompletesThePrefixAtMostEveryTwoHundredMilliseconds)
{
    now += 1000;
    Type(L"mu");
    EXPECT_EQ(combo->Text(), L"mule");
    EXPECT_EQ(Selection(), static_cast<DWORD>(MAKELONG(2, 4)));  // the completed part is selected
    EXPECT_EQ(combo->ItemIndex(), 2);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"mus"));
    ::SendMessageW(edit, EM_SETSEL, 3, 3);
    now += 100;  // too soon after the last completion
    ::SendMessageW(edit, WM_KEYUP, 'S', 0xC0000001);
    EXPECT_EQ(combo->Text(), L"mus");
    now += 150;
    ::SendMessageW(edit, WM_KEYUP, 'S', 0xC0000001);
    EXPECT_EQ(combo->Text(), L"Mustard");
    EXPECT_EQ(Selection(), static_cast<DWORD>(MAKELONG(3, 7)));
}

TEST_F(EditStyleTest, BackspaceAndDeleteNeverComplete)
{
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"me"));
    for (const WORD key : {WORD(VK_BACK), WORD(VK_DELETE)}) {
        now += 1000;
        ::SendMessageW(edit, WM_KEYUP, key, 0xC0000001);
        EXPECT_EQ(combo->Text(), L"me");
    }
}

TEST_F(EditStyleTest, ArrowsStepWhileClosedAndMoveTheCandidateWhileOpen)
{
    combo->SetItemIndex(1);
    int clicks = 0;
    combo->OnClick = [&](TObject*) { ++clicks; };
    PressKey(edit, VK_DOWN);
    EXPECT_EQ(combo->Text(), L"mule");
    EXPECT_EQ(Selection(), static_cast<DWORD>(MAKELONG(0, 4)));
    EXPECT_EQ(clicks, 1);
    combo->DropDown();
    PressKey(edit, VK_DOWN);
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 3);
    EXPECT_EQ(combo->Text(), L"mule");
    PressKey(edit, VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->Text(), L"Mustard");
    EXPECT_EQ(combo->Edit()->Text(), L"Mustard");
}

TEST_F(EditStyleTest, EnterTakesTheCandidateWithoutEnteringTheTextAndTheClosedFieldsKeysReachTheForm)
{
    std::vector<WPARAM> dialogKeys;
    new TDialogKeyListener(form.get(), dialogKeys);
    // The key and its character, as the message loop hands them over.
    auto press = [this](WORD key) {
        ::SendMessageW(edit, WM_KEYDOWN, key, 1);
        ::SendMessageW(edit, WM_CHAR, key, 1);
        ::SendMessageW(edit, WM_KEYUP, key, 0xC0000001);
    };
    combo->DropDown();
    PressKey(edit, VK_DOWN);
    press(VK_RETURN);
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo->Edit()->Text(), L"apple") << "no line break in the one-line field";
    EXPECT_EQ(combo->Text(), L"apple");
    EXPECT_TRUE(dialogKeys.empty()) << "the open list's Enter presses no default button";
    press(VK_ESCAPE);
    EXPECT_EQ(dialogKeys, (std::vector<WPARAM>{VK_ESCAPE})) << "with the list closed the form hears it";
}

TEST_F(EditStyleTest, TheFieldOffersTheSkinnedContextMenu)
{
    combo->SetItemIndex(3);
    // The menu key: no system menu opens (it would hold the test in its own loop).
    ::SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(-1, -1));
    ASSERT_NE(combo->Edit()->EditContextMenu(), nullptr);
    EXPECT_EQ(combo->Edit()->EditContextMenu()->Items()->Count(), 8);
}

TEST_F(EditStyleTest, TheFieldsCancelClosesTheListUnlessTheListTakesOver)
{
    combo->DropDown();
    combo->Edit()->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(combo->DropDownList()->ListBox()));
    EXPECT_TRUE(Open());
    combo->Edit()->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(form.get()));
    EXPECT_FALSE(Open());
}

TEST_F(EditStyleTest, TypingFollowsInTheListWithoutChoosing)
{
    combo->DropDown();
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"pe"));
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 4);
    EXPECT_EQ(combo->Text(), L"pe");
    ::SetFocus(form->Handle());  // the edit's focus loss closes the list unaccepted
    EXPECT_FALSE(Open());
}

}  // namespace
