// The skinned edits under a real native edit window: typing by posted keys, the clipboard through a
// window of the test's own, the read-only switch against every editing path, Enter and Escape going
// to the form, the context menu's items and freeing, the skinned frame's layout, and the numeric
// edit's parsing, bounds and written-back text.
#include "skin/menus/tests/SkinMenuTesting.h"

#include "skin/edits/tests/ClipboardTesting.h"
#include "skin/edits/tests/SkinListTesting.h"

#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/menus/SkinMenu.h"
#include "skin/edits/SkinNumericEdit.h"
#include "skin/edits/TextFieldSkin.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/files/SkinDataControl.h"
#include "skin/menus/SkinPopupMenu.h"
#include "testing/Keyboard.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using menu_test::TEventLog;
using menu_test::TMenuHostStub;

using clipboard_test::ClipboardText;
using list_test::ShownPixel;
using list_test::TDialogKeyListener;

void SetClipboardText(HWND owner, const std::wstring& text) { ASSERT_TRUE(clipboard_test::SetClipboardText(owner, text)); }

// A form with a skinned-form stand-in and a skin.
struct TEditFixture {
    explicit TEditFixture(bool skinned = false) : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(60, 60, 320, 200);
        host = new TMenuHostStub(form.get(), log);
        if (skinned) {
            skin = std::make_unique<TskSkinData>(nullptr);
            skin->LoadFromCompressedFile(BuiltSkin(L"Default"));
            host->SetSkinData(skin.get());
        }
        edit = new TskSkinEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 150, 20);
        if (skinned)
            edit->SetSkinData(skin.get());
        edit->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        Application->ProcessMessages();
    }
    ~TEditFixture() { ::OpenClipboard(form->Handle()) && ::EmptyClipboard() && ::CloseClipboard(); }

    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            ::PostMessageW(edit->Handle(), WM_CHAR, c, 1);
        testing_support::PumpPending();
    }
    void Key(WORD key)
    {
        ::PostMessageW(edit->Handle(), WM_KEYDOWN, key, 1);
        ::PostMessageW(edit->Handle(), WM_KEYUP, key, 0xC0000001);
        testing_support::PumpPending();
    }

    TEventLog log;
    std::unique_ptr<TskSkinData> skin;
    std::unique_ptr<TForm> form;
    TMenuHostStub* host;
    TskSkinEdit* edit;
    int changes = 0;
};

TEST(SkinEdit, TypedKeysAndThePastedClipboardReachTheText)
{
    TEditFixture f;
    f.edit->SetFocus();
    f.Type(L"abc");
    EXPECT_EQ(f.edit->Text(), L"abc");
    EXPECT_EQ(f.changes, 3);
    f.Key(VK_HOME);
    f.Key(VK_DELETE);
    EXPECT_EQ(f.edit->Text(), L"bc");
    SetClipboardText(f.form->Handle(), L"\u00e9\u4e2d");
    f.edit->SelectAll();
    ::SendMessageW(f.edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(f.edit->Text(), L"\u00e9\u4e2d") << "pasted text replaces the selection, wide characters kept";
    f.edit->SelectAll();
    f.edit->CopyToClipboard();
    EXPECT_EQ(ClipboardText(f.form->Handle()), L"\u00e9\u4e2d");
}

TEST(SkinEdit, ReadOnlyRefusesEveryEditingPathButCopies)
{
    TEditFixture f;
    f.edit->SetText(L"keep");
    EXPECT_EQ(f.changes, 1) << "the program's text is a change";
    f.changes = 0;
    f.edit->SetReadOnly(true);
    f.edit->SetFocus();
    SetClipboardText(f.form->Handle(), L"other");
    f.edit->SelectAll();
    struct TAttempt {
        const char* name;
        UINT msg;
        WPARAM wparam;
        LPARAM lparam;
    };
    static const wchar_t replacement[] = L"X";
    const TAttempt attempts[] = {
        {"typing", WM_CHAR, L'z', 1},
        {"backspace", WM_CHAR, 8, 1},
        {"Delete", WM_KEYDOWN, VK_DELETE, 1},
        {"cut", WM_CUT, 0, 0},
        {"paste", WM_PASTE, 0, 0},
        {"clear", WM_CLEAR, 0, 0},
        {"undo", WM_UNDO, 0, 0},
        {"EM_UNDO", EM_UNDO, 0, 0},
        {"replace selection", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement)},
        {"IME character", WM_IME_CHAR, L'q', 1},
    };
    for (const TAttempt& a : attempts) {
        ::SendMessageW(f.edit->Handle(), a.msg, a.wparam, a.lparam);
        EXPECT_EQ(f.edit->Text(), L"keep") << a.name;
    }
    EXPECT_EQ(f.changes, 0);
    f.edit->SelectAll();
    ::SendMessageW(f.edit->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(f.form->Handle()), L"keep") << "copying still works";
    ::SendMessageW(f.edit->Handle(), WM_CHAR, 3, 1);  // Ctrl+C
    EXPECT_EQ(f.edit->Text(), L"keep");
    EXPECT_EQ(::GetWindowLongW(f.edit->Handle(), GWL_STYLE) & ES_READONLY, 0) << "the native window stays writable";
}

TEST(SkinEdit, EnterAndEscapeGoToTheFormAndNeverIntoTheText)
{
    TEditFixture f;
    std::vector<WPARAM> keys;
    new TDialogKeyListener(f.form.get(), keys);
    std::vector<wchar_t> pressed;
    f.edit->OnKeyPress = [&](TObject*, wchar_t& key) {
        pressed.push_back(key);
        key = L'x';  // a change to the copy has no effect
    };
    f.edit->SetText(L"ab");
    f.edit->SetFocus();
    f.Type(L"\r\x1b");
    EXPECT_EQ(f.edit->Text(), L"ab");
    EXPECT_EQ(pressed, (std::vector<wchar_t>{L'\r', L'\x1b'}));
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE})) << "the form's dialog keys";
    f.edit->SetReadOnly(true);
    f.Type(L"\r");
    EXPECT_EQ(keys.size(), 3u) << "also while read-only";
}

TEST(SkinEdit, OneLineTakesNoLineBreakOrTabFromKeysOrThePaste)
{
    TEditFixture f;
    ASSERT_TRUE(testing_support::FocusForKeys(f.form->Handle(), f.edit->Handle()));
    f.edit->SetText(L"ab");
    f.edit->SetSelStart(2);
    testing_support::StrikeKey({VK_CONTROL}, 'J');
    testing_support::StrikeKey({VK_CONTROL}, VK_RETURN);
    testing_support::StrikeKey({VK_CONTROL}, 'I');
    EXPECT_EQ(f.edit->Text(), L"ab") << "Ctrl+J, Ctrl+Enter and Ctrl+I type nothing";
    struct {
        const char* what;
        std::initializer_list<WORD> modifiers;
        WORD key;
        const wchar_t* clipboard;
        const wchar_t* text;
    } cases[] = {
        {"Ctrl+V keeps the first line", {VK_CONTROL}, 'V', L"one\r\ntwo", L"one"},
        {"a bare line feed ends the line too", {VK_CONTROL}, 'V', L"one\ntwo", L"one"},
        {"Shift+Insert keeps the first line", {VK_SHIFT}, VK_INSERT, L"one\rtwo", L"one"},
        {"tabs become spaces", {VK_CONTROL}, 'V', L"a\tb", L"a b"},
        {"a plain line is pasted as it is", {VK_SHIFT}, VK_INSERT, L"plain", L"plain"},
    };
    for (const auto& c : cases) {
        f.edit->SelectAll();
        SetClipboardText(f.form->Handle(), c.clipboard);
        testing_support::StrikeKey(c.modifiers, c.key);
        EXPECT_EQ(f.edit->Text(), c.text) << c.what;
    }
}

TEST(SkinEdit, ReadOnlyRefusesTheShiftInsertPaste)
{
    TEditFixture f;
    f.edit->SetText(L"keep");
    f.edit->SetReadOnly(true);
    ASSERT_TRUE(testing_support::FocusForKeys(f.form->Handle(), f.edit->Handle()));
    f.edit->SelectAll();
    SetClipboardText(f.form->Handle(), L"other");
    testing_support::StrikeKey({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(f.edit->Text(), L"keep");
    testing_support::StrikeKey({VK_CONTROL}, VK_INSERT);
    EXPECT_EQ(ClipboardText(f.form->Handle()), L"keep") << "Ctrl+Insert still copies";
}

// The enabled state of the eight items, from the top.
std::vector<bool> ItemStates(TskSkinPopupMenu* menu)
{
    std::vector<bool> states;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        states.push_back(menu->Items()->Items(i)->Enabled());
    return states;
}

TEST(SkinEdit, ContextMenuItemsFollowSelectionClipboardAndReadOnly)
{
    TEditFixture f(true);
    f.edit->SetFocus();
    SetClipboardText(f.form->Handle(), L"");
    // The menu key: the point is the control's centre.
    ::SendMessageW(f.edit->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.edit->Handle()), MAKELPARAM(-1, -1));
    TskSkinPopupMenu* menu = f.edit->EditContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 8);
    const POINT origin = f.edit->ClientOrigin();
    EXPECT_EQ(menu->PopupPoint().x, origin.x + f.edit->Width() / 2);
    EXPECT_EQ(menu->PopupPoint().y, origin.y + f.edit->Height() / 2);
    EXPECT_EQ(ItemStates(menu), (std::vector<bool>{false, true, false, false, false, false, true, false}))
        << "an empty edit: nothing to cut, copy, delete or select; nothing to paste";
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), L"Undo") << "no text table: the built-in captions";
    EXPECT_EQ(menu->Items()->Items(7)->Caption(), L"Select All");

    f.host->SkinMenu()->CloseAll();
    f.Type(L"hello");
    f.edit->SetSelStart(1);
    f.edit->SetSelLength(2);
    SetClipboardText(f.form->Handle(), L"x");
    f.edit->SetReadOnly(true);
    ::SendMessageW(f.edit->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(100, 120));
    menu = f.edit->EditContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->PopupPoint().x, 100);
    EXPECT_EQ(ItemStates(menu), (std::vector<bool>{true, true, false, true, false, false, true, true}))
        << "read-only: copy follows the selection, cut, paste and delete are off";
    menu->Items()->Items(7)->Click();
    EXPECT_EQ(f.edit->SelLength(), 5) << "Select All runs on the edit";
    ::SendMessageW(f.edit->Handle(), WM_SKINMENU_COMMAND, 0, 0);
    EXPECT_EQ(f.edit->EditContextMenu(), nullptr) << "freed when the engine reports the command";
}

TEST(SkinEdit, ContextMenuOffersPasteWhileAnotherHoldsTheClipboardOpen)
{
    TEditFixture f(true);
    f.edit->SetFocus();
    SetClipboardText(f.form->Handle(), L"x");
    // Another program's thread opens the clipboard and keeps it open while the menu opens.
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const BOOL held = ::OpenClipboard(nullptr);
        ::SetEvent(opened);
        ::WaitForSingleObject(release, 30000);
        if (held)
            ::CloseClipboard();
    });
    ::WaitForSingleObject(opened, 30000);
    ::SendMessageW(f.edit->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.edit->Handle()), MAKELPARAM(-1, -1));
    ::SetEvent(release);
    holder.join();
    ::CloseHandle(opened);
    ::CloseHandle(release);
    TskSkinPopupMenu* menu = f.edit->EditContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Items()->Items(4)->Enabled()) << "Paste: the clipboard holds text";
    f.host->SkinMenu()->CloseAll();
}

TEST(SkinEdit, ContextMenuCommandsRunThroughTheEdit)
{
    TEditFixture f(true);
    f.edit->SetFocus();
    f.Type(L"one two");
    f.edit->SetSelStart(0);
    f.edit->SetSelLength(4);
    ::SendMessageW(f.edit->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(90, 90));
    TskSkinPopupMenu* menu = f.edit->EditContextMenu();
    ASSERT_NE(menu, nullptr);
    menu->Items()->Items(2)->Click();  // Cut
    EXPECT_EQ(f.edit->Text(), L"two");
    EXPECT_EQ(ClipboardText(f.form->Handle()), L"one ");
    f.host->SkinMenu()->CloseAll();
}

TEST(SkinEdit, SkinnedFrameTakesTheEntrysHeightAndClientMargins)
{
    TEditFixture f(true);
    ASSERT_TRUE(f.edit->Skinned());
    const TRect s = f.edit->EditSkin().SkinRect;
    const TRect c = f.edit->EditSkin().ClientRect;
    EXPECT_EQ(f.edit->Height(), RectHeight(s)) << "UseSkinFont on: the height is the skin's";
    RECT client{};
    ::GetClientRect(f.edit->Handle(), &client);
    EXPECT_EQ(client.right, f.edit->Width() - c.Left - (RectWidth(s) - c.Right));
    EXPECT_EQ(client.bottom, f.edit->Height() - c.Top - (RectHeight(s) - c.Bottom));
    EXPECT_EQ(f.edit->Font()->Name(), f.edit->EditSkin().FontName);

    f.edit->SetUseSkinFont(false);
    f.edit->ApplySkin();
    EXPECT_EQ(f.edit->Height(), f.edit->GetFontFitHeight()) << "UseSkinFont off: the height follows the font";
}

TEST(SkinEdit, UnskinnedButtonClickFocusesAndFires)
{
    TEditFixture f;
    int clicks = 0;
    f.edit->OnButtonClick = [&](TObject*) { ++clicks; };
    f.edit->SetButtonMode(true);
    RECT client{};
    ::GetClientRect(f.edit->Handle(), &client);
    EXPECT_EQ(client.right, f.edit->Width() - f.edit->Height() - 4) << "the text stops 2 pixels before the button";
    RECT window{};
    ::GetWindowRect(f.edit->Handle(), &window);
    const POINT onButton{window.right - f.edit->Height() / 2, window.top + f.edit->Height() / 2};
    const LRESULT hit = ::SendMessageW(f.edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y));
    EXPECT_EQ(hit, HTHSCROLL);
    ::SendMessageW(f.edit->Handle(), WM_NCLBUTTONDOWN, hit, MAKELPARAM(onButton.x, onButton.y));
    EXPECT_TRUE(f.edit->EditButtonDown());
    ::SendMessageW(f.edit->Handle(), WM_NCLBUTTONUP, hit, MAKELPARAM(onButton.x, onButton.y));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.edit->Focused());
    const POINT onText{window.left + 10, window.top + f.edit->Height() / 2};
    EXPECT_EQ(::SendMessageW(f.edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(onText.x, onText.y)), HTCLIENT);
}

TEST(SkinEdit, SideImagesShortenTheTextAndClickWhereTheyArePressed)
{
    TEditFixture f;
    TImageList images(f.form.get());
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap picture;
    picture.SetSize(16, 16);
    images.Add(&picture, nullptr);
    images.Add(&picture, nullptr);
    int leftClicks = 0;
    int rightClicks = 0;
    f.edit->OnLeftButtonClick = [&](TObject*) { ++leftClicks; };
    f.edit->OnRightButtonClick = [&](TObject*) { ++rightClicks; };
    f.edit->SetImages(&images);
    f.edit->SetLeftImageIndex(0);
    f.edit->SetRightImageIndex(1);
    RECT client{};
    ::GetClientRect(f.edit->Handle(), &client);
    RECT formatting{};
    ::SendMessageW(f.edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    EXPECT_GE(formatting.left, 16 + 2) << "the text starts after the left image and its gap";
    EXPECT_LE(formatting.right, client.right - 16 - 2);
    EXPECT_EQ(f.edit->LeftImageRect().right, 16);

    POINT onLeft{4, client.bottom / 2};
    ::ClientToScreen(f.edit->Handle(), &onLeft);
    const LRESULT hit = ::SendMessageW(f.edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(onLeft.x, onLeft.y));
    EXPECT_EQ(hit, 104);
    EXPECT_TRUE(f.edit->LeftImageHot());
    ::SendMessageW(f.edit->Handle(), WM_NCLBUTTONDOWN, hit, MAKELPARAM(onLeft.x, onLeft.y));
    EXPECT_TRUE(f.edit->LeftImageDown());
    ::SendMessageW(f.edit->Handle(), WM_NCLBUTTONUP, hit, MAKELPARAM(onLeft.x, onLeft.y));
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    ::SendMessageW(f.edit->Handle(), WM_NCLBUTTONUP, 105, 0);
    EXPECT_EQ(rightClicks, 0) << "a release on an image that was not pressed is no click";
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 24;
}

TEST(SkinEdit, AlphaBlendValueRunsFromWhatLiesUnderToTheEditsOwnLook)
{
    TEditFixture f;
    f.form->SetColor(static_cast<TColor>(RGB(0, 0, 255)));
    f.edit->SetDefaultColor(static_cast<TColor>(RGB(255, 0, 0)));
    f.edit->SetText(L"");
    f.edit->SetAlphaBlend(true);
    const struct {
        BYTE value;
        COLORREF expected;
    } cases[] = {{255, RGB(255, 0, 0)}, {0, RGB(0, 0, 255)}, {128, RGB(128, 0, 127)}};
    for (const auto& c : cases) {
        f.edit->SetAlphaBlendValue(c.value);
        testing_support::PumpPending();
        const COLORREF shown = ShownPixel(f.edit, 20, 5);
        EXPECT_TRUE(Near(shown, c.expected)) << "value " << int(c.value) << ": shown " << std::hex << shown;
    }
}

// ---- the numeric edit ----------------------------------------------------------------------------

struct TNumericFixture {
    TNumericFixture() : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(60, 60, 320, 200);
        edit = new TskSkinNumericEdit(form.get());
        edit->SetParent(form.get());
        other = new TskSkinEdit(form.get());
        other->SetParent(form.get());
        other->SetTop(40);
        edit->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        Application->ProcessMessages();
        edit->SetFocus();
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            ::PostMessageW(edit->Handle(), WM_CHAR, c, 1);
        testing_support::PumpPending();
    }

    std::unique_ptr<TForm> form;
    TskSkinNumericEdit* edit;
    TskSkinEdit* other;
    int changes = 0;
};

TEST(SkinNumericEdit, AnEntryBeyondTheUpperBoundIsRewrittenAtOnce)
{
    TNumericFixture f;
    f.edit->SetMaxValue(100);
    f.edit->SelectAll();
    f.Type(L"150");
    EXPECT_EQ(f.edit->Text(), L"100");
    EXPECT_EQ(f.edit->Value(), 100);
}

TEST(SkinNumericEdit, AnEntryBelowTheLowerBoundWaitsForTheFocusToLeave)
{
    TNumericFixture f;
    f.edit->SetMinValue(10);
    f.edit->SetMaxValue(100);
    f.edit->SelectAll();
    f.Type(L"5");
    EXPECT_EQ(f.edit->Text(), L"5");
    EXPECT_EQ(f.edit->Value(), 10);
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Text(), L"10");
}

TEST(SkinNumericEdit, SignsAndSeparatorsAreJudgedOnTheResultingText)
{
    TNumericFixture f;
    f.edit->SetText(L"-5");
    f.edit->SelectAll();
    f.Type(L"-");
    EXPECT_EQ(f.edit->Text(), L"-") << "a selected sign may be typed over";
    f.Type(L"-");
    EXPECT_EQ(f.edit->Text(), L"-") << "a second sign is refused";
    f.Type(L"7.");
    EXPECT_EQ(f.edit->Text(), L"-7") << "integers take no separator";
    EXPECT_EQ(f.edit->Value(), -7);
    f.Type(L"x ");
    EXPECT_EQ(f.edit->Text(), L"-7");
}

TEST(SkinNumericEdit, TextsThatHoldNoNumberLeaveValueAlone)
{
    TNumericFixture f;
    f.edit->SetValue(42);
    f.edit->SetText(L"99999999999");  // beyond 32 bits
    EXPECT_EQ(f.edit->Value(), 42);
    f.edit->SetValueType(vtFloat);
    f.edit->SetText(L"-.");
    EXPECT_EQ(f.edit->Value(), 42);
    f.edit->SetText(L"1-2");  // pasted with a sign inside
    EXPECT_EQ(f.edit->Value(), 42);
    EXPECT_EQ(f.edit->Text(), L"42.00") << "the text shows the value it kept";
}

TEST(SkinNumericEdit, TextAndValueStayInStepAgainstWhatHoldsNoNumber)
{
    TNumericFixture f;
    f.edit->SetValue(7);
    f.edit->SelectAll();
    f.Type(L"9999999999");
    EXPECT_EQ(f.edit->Text(), L"999999999") << "the digit beyond 32 bits is refused as it is typed";
    EXPECT_EQ(f.edit->Value(), 999999999);
    struct {
        const wchar_t* pasted;
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"abc", L"999999999", 999999999},
        {L"99999999999", L"999999999", 999999999},
        {L"12", L"12", 12},
        {L"-", L"-", 12},  // may still become a number
    };
    for (const auto& c : cases) {
        f.edit->SelectAll();
        ASSERT_TRUE(clipboard_test::SetClipboardText(f.form->Handle(), c.pasted));
        ::SendMessageW(f.edit->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(f.edit->Text(), c.text) << c.pasted;
        EXPECT_EQ(f.edit->Value(), c.value) << c.pasted;
    }
    f.Type(L"\r");
    EXPECT_EQ(f.edit->Text(), L"12") << "Enter, which presses the default button, shows the value it reads";
}

TEST(SkinNumericEdit, BoundsPullValueAndTextIntoTheNewRange)
{
    TNumericFixture f;
    f.edit->SetValue(50);
    f.edit->SetMinValue(60);
    f.edit->SetMaxValue(80);
    EXPECT_EQ(f.edit->Value(), 60);
    EXPECT_EQ(f.edit->Text(), L"60");
    f.edit->SetMaxValue(70);
    f.edit->SetValue(75);
    EXPECT_EQ(f.edit->Value(), 70);
    f.edit->SetMaxValue(65);
    EXPECT_EQ(f.edit->Text(), L"65");
}

TEST(SkinNumericEdit, FloatsAreRoundedToTheirDecimalsWhenTheFocusLeaves)
{
    TNumericFixture f;
    f.edit->SetValueType(vtFloat);
    f.edit->SetDecimal(2);
    f.edit->SelectAll();
    f.Type(L"1.257");
    EXPECT_DOUBLE_EQ(f.edit->Value(), 1.257);
    const int before = f.changes;
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Text(), L"1.26");
    EXPECT_DOUBLE_EQ(f.edit->Value(), 1.26);
    EXPECT_GT(f.changes, before) << "the rounded value is reported";
}

TEST(SkinNumericEdit, ArrowKeysStepOnlyWhenAsked)
{
    TNumericFixture f;
    f.edit->SetValue(3);
    ::SendMessageW(f.edit->Handle(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(f.edit->Value(), 3);
    f.edit->SetSupportUpDownKeys(true);
    f.edit->SetIncrement(2);
    f.edit->SetMaxValue(6);
    f.edit->SetMinValue(-6);
    ::SendMessageW(f.edit->Handle(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(f.edit->Value(), 5);
    ::SendMessageW(f.edit->Handle(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(f.edit->Value(), 6) << "clamped";
    EXPECT_EQ(f.edit->Text(), L"6");
    ::SendMessageW(f.edit->Handle(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(f.edit->Value(), 4);
}

TEST(SkinNumericEdit, FormsReachItThroughItsPublishedProperties)
{
    TNumericFixture f;
    SetFloatProp(f.edit, L"MaxValue", 10);
    SetFloatProp(f.edit, L"Value", 25);
    EXPECT_EQ(GetFloatProp(f.edit, L"Value"), 10);
    EXPECT_EQ(GetStrProp(f.edit, L"Text"), L"10");
    EXPECT_EQ(GetEnumProp(f.edit, L"ValueType"), L"vtInteger");
    EXPECT_TRUE(IsPublishedProp(f.edit, L"ReadOnly"));
    EXPECT_TRUE(IsPublishedProp(f.edit, L"SkinDataName"));
    EXPECT_TRUE(IsPublishedProp(f.edit, L"OnButtonClick"));
}

// ---- the numeric inner edit ----------------------------------------------------------------------

TEST(SkinNumEdit, ArrowsAndWheelStepAndTypingCanBeOff)
{
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    auto* edit = new TskSkinNumEdit(form.get());
    edit->SetParent(form.get());
    form->Show();
    std::vector<std::string> steps;
    edit->OnUpClick = [&](TObject*) { steps.push_back("up"); };
    edit->OnDownClick = [&](TObject*) { steps.push_back("down"); };
    ::SendMessageW(edit->Handle(), WM_KEYDOWN, VK_UP, 1);
    ::SendMessageW(edit->Handle(), WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    ::SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"up", "down", "down", "up"}));
    edit->SetText(L"-1");
    edit->SelectAll();
    ::SendMessageW(edit->Handle(), WM_CHAR, L'-', 1);
    EXPECT_EQ(edit->Text(), L"-") << "the selected sign is replaced";
    edit->SetTypingAllowed(false);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'5', 1);
    ::SendMessageW(edit->Handle(), WM_CHAR, 8, 1);
    EXPECT_EQ(edit->Text(), L"-");
    ASSERT_TRUE(clipboard_test::SetClipboardText(form->Handle(), L"12"));
    edit->SelectAll();
    ::SendMessageW(edit->Handle(), WM_CHAR, 22, 1);  // Ctrl+V still reaches the edit
    EXPECT_EQ(edit->Text(), L"12");
}

// The entry values every text field takes read alike from an "edit" entry (the edit) and a "memo"
// entry (the memo): an empty active rectangle falls back to the skin rectangle, and a disabled
// field's font comes from the skin only when asked.
TEST(TextFieldSkin, EditAndMemoEntriesGiveTheSharedValuesAlike)
{
    for (const wchar_t* word : {L"edit", L"memo"}) {
        auto description = CreateSkinControlDescription(word, L"x");
        auto* entry = dynamic_cast<TskDataSkinEditControl*>(description.get());
        ASSERT_NE(entry, nullptr) << word;
        entry->skinrect = {0, 0, 40, 20};
        entry->clientrect = {3, 3, 37, 17};
        entry->fontname = L"Tahoma";
        entry->fontheight = 11;
        entry->fontcolor = 0x112233;
        entry->activefontcolor = 0x445566;
        entry->stretcheffect = true;
        TskTextFieldSkin skin;
        skin.Load(*entry);
        EXPECT_TRUE(skin.ActiveSkinRect == (TRect{0, 0, 40, 20})) << word << ": no active picture, the normal one";
        EXPECT_TRUE(skin.StateRect(true) == skin.StateRect(false)) << word;
        entry->activeskinrect = {40, 0, 80, 20};
        skin.Load(*entry);
        EXPECT_TRUE(skin.StateRect(true) == (TRect{40, 0, 80, 20})) << word;
        EXPECT_TRUE(skin.StateRect(false) == (TRect{0, 0, 40, 20})) << word;
        EXPECT_TRUE(skin.ClientRect == (TRect{3, 3, 37, 17})) << word;
        EXPECT_EQ(skin.FontColor, static_cast<TColor>(0x112233)) << word;
        EXPECT_EQ(skin.ActiveFontColor, static_cast<TColor>(0x445566)) << word;
        EXPECT_TRUE(skin.StretchEffect) << word;

        TFont fallback;
        const TskDisabledTextFont fromSkin = skin.DisabledTextFont(true, &fallback, clGrayText, 204);
        EXPECT_TRUE(fromSkin.fromSkin);
        EXPECT_EQ(fromSkin.name, L"Tahoma") << word;
        EXPECT_EQ(fromSkin.height, 11) << word;
        EXPECT_EQ(fromSkin.charset, 204) << word;
        EXPECT_FALSE(skin.DisabledTextFont(false, &fallback, clGrayText, 1).fromSkin) << word;
    }
}

}  // namespace
