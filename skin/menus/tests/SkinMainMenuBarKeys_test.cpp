// The form's keyboard main-menu mode through a real main-menu bar: Alt/F10, moving and wrapping,
// opening, Esc stepping back, accelerators and shortcuts; typing after Alt in a form without a menu;
// and seeded random key and mouse sequences that must leave the filter chain, the items and the
// form's menu flags as they found them.
#include "skin/menus/tests/SkinMainMenuBarTesting.h"

#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/ShortCut.h"
#include "skin/form/SkinMainMenuItem.h"
#include "skin/files/SkinObjectDescriptions.h"

#include <gtest/gtest.h>

#include <random>

using menubar_test::TBarForm;

namespace {

// The item that is hot or open, -1 for none.
int Current(const TBarForm& b)
{
    for (int i = 0; i < b.bar->ItemCount(); ++i)
        if (b.bar->Item(i)->Active || b.bar->Item(i)->Down)
            return i;
    return -1;
}

TEST(SkinMainMenuBarKeys, AltEntersMovesWrapsOpensAndEscStepsBack)
{
    TBarForm b(L"Office2007");
    std::vector<std::string> events;
    b.f.skinForm->OnMainMenuEnter = [&](TObject*) { events.push_back("enter"); };
    b.f.skinForm->OnMainMenuExit = [&](TObject*) { events.push_back("exit"); };
    const int filters = Application->MessageFilterCount();
    const int last = b.bar->ItemCount() - 1;

    b.KeyMenu();
    EXPECT_TRUE(b.f.skinForm->MainMenuMode());
    EXPECT_EQ(Current(b), 0);
    EXPECT_EQ(Application->MessageFilterCount(), filters + 1);
    b.Key(VK_LEFT);
    EXPECT_EQ(Current(b), last) << "Left on the first item wraps to the last";
    b.Key(VK_RIGHT);
    EXPECT_EQ(Current(b), 0) << "Right on the last wraps to the first";
    b.Key(VK_RIGHT);
    b.Key(VK_RETURN);
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(1)->MenuItem);
    // Right on an item without sub-items goes on to the next top item, which opens in its turn.
    b.Key(VK_RIGHT);
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(2)->MenuItem);
    EXPECT_EQ(b.DownItems(), 1);
    // Esc closes the level; the mode goes on with the item hot and up.
    b.Key(VK_ESCAPE);
    EXPECT_EQ(b.OpenMenu(), nullptr);
    EXPECT_TRUE(b.f.skinForm->MainMenuMode());
    EXPECT_FALSE(b.f.skinForm->MenuOpen());
    EXPECT_EQ(Current(b), 2);
    EXPECT_EQ(b.DownItems(), 0);
    b.Key(VK_DOWN);
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(2)->MenuItem);
    b.Key(VK_ESCAPE);
    b.Key(VK_ESCAPE);
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    EXPECT_EQ(Current(b), -1);
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    // F10 / Alt again while in the mode leaves it.
    b.KeyMenu();
    b.KeyMenu();
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

TEST(SkinMainMenuBarKeys, AcceleratorsOpenOrRunAndShortcutsRun)
{
    TBarForm b(L"Default");
    const int filters = Application->MessageFilterCount();
    EXPECT_TRUE(b.AltKey('V'));
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(1)->MenuItem);
    EXPECT_TRUE(b.f.skinForm->MainMenuMode());
    // F5 and the numeric pad's 7 have the codes of "t" and "g": they are neither letter.
    const std::vector<std::string> logged = b.log;
    b.Key(VK_F5);
    b.Key(VK_NUMPAD7);
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(1)->MenuItem);
    EXPECT_EQ(b.log, logged);
    // Inside the mode a letter moves the open menu to its item.
    b.Key('T');
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(2)->MenuItem);
    b.Key(VK_ESCAPE);
    b.Key(VK_ESCAPE);
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    // Alt+G runs the item without sub-items at once.
    b.log.clear();
    EXPECT_TRUE(b.AltKey('G'));
    EXPECT_EQ(b.log, (std::vector<std::string>{"item:Go", "click:Go"}));
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    // A letter no item has is no accelerator; Alt+F4 is never one.
    EXPECT_FALSE(b.AltKey('Q'));
    EXPECT_FALSE(b.AltKey(VK_F4));
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    // A sub-item's shortcut runs through the bar's menu.
    b.bar->Item(0)->MenuItem->Items(1)->SetShortCut(TextToShortCut(L"Ctrl+N"));
    TWMKey ctrlN{WM_KEYDOWN, 'N', 0, 0};
    ::SetKeyboardState(nullptr);
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const bool taken = b.f.form.IsShortCut(ctrlN);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_EQ(b.log.back(), "click:File1");
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

// A form without a menu: Alt, F10 and Alt+letter leave the keys to the edit.
TEST(SkinMainMenuBarKeys, TypingWorksAfterAltInAFormWithoutAMenu)
{
    for (const wchar_t* skin : {L"Office2007", L""}) {
        TSkinnedTestForm f(skin);
        f.form.Show();
        auto* menus = new TskSkinFormMenus(f.skinForm);
        auto* edit = new TEdit(&f.form);
        edit->SetParent(&f.form);
        edit->SetFocus();
        const int filters = Application->MessageFilterCount();
        auto type = [&](wchar_t c) {
            // The loop's TranslateMessage makes the character.
            ::PostMessageW(edit->Handle(), WM_KEYDOWN, static_cast<WPARAM>(towupper(c)), 0);
            Application->ProcessMessages();
        };
        ::SendMessageW(f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);  // Alt or F10
        type(L'a');
        TWMKey altX{WM_SYSKEYDOWN, 'X', 0x20000000, 0};
        EXPECT_FALSE(f.form.IsShortCut(altX));
        ::SendMessageW(f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'x');  // what the system makes of it
        type(L'b');
        EXPECT_EQ(edit->Text(), L"ab") << skin;
        EXPECT_FALSE(menus->MainMenuMode());
        EXPECT_EQ(Application->MessageFilterCount(), filters);
        // A bar without items is no menu either.
        auto* bar = new TskSkinMainMenuBar(&f.form);
        bar->SetParent(&f.form);
        bar->SetSkinForm(f.skinForm);
        ::SendMessageW(f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
        type(L'c');
        EXPECT_EQ(edit->Text(), L"abc") << skin;
        EXPECT_EQ(Application->MessageFilterCount(), filters);
    }
}

// Seeded random keys and mouse events through the real menu mode. After each event: the filter
// chain holds the form at most once, and only while a menu or the mode is on; at most one item is
// down, only in the mode, and with its own cascade open when it has one. After the run, Esc until nothing is open leaves everything
// as it was. Each seed is a case of its own, so that the test's shards run them side by side: seed 1
// on a skin, seed 2 on the built-in look, seed 3 on a bar too narrow for its items.
class SkinMainMenuBarRandomKeys : public ::testing::TestWithParam<unsigned> {};

TEST_P(SkinMainMenuBarRandomKeys, SequencesLeaveNothingBehind)
{
    const WORD keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE, 'F', 'V', 'T', 'G', 'H', 'Q'};
    const unsigned seed = GetParam();
    TBarForm b(seed == 2 ? L"" : L"Office2007", seed == 3 ? 200 : 420);  // the last with hidden items
    const int filters = Application->MessageFilterCount();
    std::mt19937 random(seed);
    std::string trace;  // the last events, for a failure's message
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 700; ++step) {
        const int kind = pick(9);
        trace += " " + std::to_string(kind);
        switch (kind) {
        case 0: b.KeyMenu(); break;
        case 1: case 2: case 3: {
            const WORD key = keys[pick(std::size(keys))];
            trace += ":" + std::to_string(key);
            b.Key(key);
            break;
        }
        case 4: {
            const WORD key = keys[6 + pick(6)];
            trace += ":" + std::to_string(key);
            b.AltKey(key);
            break;
        }
        case 5: {
            const int x = pick(b.bar->Width() + 20) - 10, y = pick(b.bar->Height());
            trace += ":" + std::to_string(x);
            b.bar->TestActive(x, y);
            break;
        }
        case 6: {
            const int x = pick(b.bar->Width()), y = pick(b.bar->Height());
            trace += ":" + std::to_string(x);
            b.bar->TestActive(x, y);
            b.Press(x, y);
            b.Release(x, y);
            break;
        }
        case 7: b.bar->Perform(CM_MOUSELEAVE, 0, 0); break;
        case 8: b.f.form.Perform(pick(2) ? WM_LBUTTONDOWN : WM_CANCELMODE, 0, MAKELPARAM(200, 200)); break;
        }
        if (trace.size() > 200)
            trace.erase(0, trace.size() - 200);
        Application->ProcessMessages();
        if (step % 25 == 0)
            b.Paint();
        const bool busy = b.f.skinForm->MenuOpen() || b.f.skinForm->MainMenuMode();
        ASSERT_EQ(Application->MessageFilterCount(), filters + (busy ? 1 : 0)) << "seed " << seed << " step " << step;
        ASSERT_LE(b.DownItems(), 1) << "seed " << seed << " step " << step;
        // An item is down with its menu open, or, with nothing to open, only while the mode
        // lasts (the mouse moved along the open bar onto it).
        for (int i = 0; i < b.bar->ItemCount(); ++i) {
            TskSkinMainMenuBarItem* item = b.bar->Item(i);
            if (item->Down && item->HasSubItems()) {
                ASSERT_EQ(b.OpenMenu(), item->MenuItem) << "seed " << seed << " step " << step << trace;
            }
            if (item->Down) {
                ASSERT_TRUE(b.f.skinForm->MainMenuMode()) << "seed " << seed << " step " << step << trace;
            }
        }
    }
    for (int i = 0; i < 6 && (b.f.skinForm->MenuOpen() || b.f.skinForm->MainMenuMode()); ++i)
        b.Key(VK_ESCAPE);
    EXPECT_FALSE(b.f.skinForm->MenuOpen()) << seed;
    EXPECT_FALSE(b.f.skinForm->MainMenuMode()) << seed;
    EXPECT_FALSE(b.menus->SkinMenu()->Visible()) << seed;
    EXPECT_EQ(b.DownItems(), 0) << seed;
    EXPECT_EQ(Application->MessageFilterCount(), filters) << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SkinMainMenuBarRandomKeys, ::testing::Values(1u, 2u, 3u));

// Without a bar, the keyboard drives the main-menu items in the form's frame (a skin with a
// "MAINMENUITEM" object and a menu area).
TEST(SkinMainMenuBarKeys, WithoutABarTheFramesMainMenuItemsTakeTheKeys)
{
    TSkinnedTestForm f(L"Office2007");
    f.form.Show();
    auto* menus = new TskSkinFormMenus(f.skinForm);
    auto frameItem = std::make_unique<TskDataSkinMainMenuItem>(L"MAINMENUITEM");
    frameItem->skinrect = {0, 0, 60, 22};
    frameItem->activeskinrect = {0, 22, 60, 44};
    frameItem->textrect = {6, 0, 54, 22};
    frameItem->activepictureindex = 7;
    f.data.ObjectList().push_back(std::move(frameItem));
    f.data.Content().FormInfo.mainmenurect = {5, 30, 300, 52};
    auto* menu = new TMainMenu(&f.form);
    std::vector<std::string> log;
    for (const wchar_t* caption : {L"&File", L"&View", L"&Go"}) {
        auto* top = new TMenuItem(&f.form);
        top->SetCaption(caption);
        top->SetName(caption + 1);
        if (caption[1] != L'G') {
            auto* sub = new TMenuItem(&f.form);
            sub->SetCaption(L"Item");
            top->Add(sub);
        } else {
            top->OnClick = [&](TObject*) { log.push_back("Go"); };
        }
        menu->Items()->Add(top);
    }
    f.skinForm->SetMainMenu(menu);
    std::vector<TskSkinMainMenuItem*> items;
    for (int i = 0; i < f.skinForm->ObjectCount(); ++i)
        if (auto* item = dynamic_cast<TskSkinMainMenuItem*>(f.skinForm->Object(i)))
            items.push_back(item);
    ASSERT_EQ(items.size(), 3u);
    const int filters = Application->MessageFilterCount();
    auto key = [&](WORD k) {
        ::PostMessageW(f.form.Handle(), WM_KEYDOWN, k, 0);
        Application->ProcessMessages();
    };
    ::SendMessageW(f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    ASSERT_TRUE(menus->MainMenuMode());
    EXPECT_TRUE(items[0]->Active);
    key(VK_LEFT);
    EXPECT_TRUE(items[2]->Active) << "Left on the first wraps to the last";
    EXPECT_FALSE(items[0]->Active);
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_DOWN);
    EXPECT_TRUE(items[1]->Down());
    EXPECT_TRUE(menus->SkinMenu()->Visible());
    key(VK_ESCAPE);
    EXPECT_FALSE(items[1]->Down());
    EXPECT_TRUE(menus->MainMenuMode());
    key(VK_ESCAPE);
    EXPECT_FALSE(menus->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    // Alt+G runs the frame's item without sub-items.
    TWMKey altG{WM_SYSKEYDOWN, 'G', 0x20000000, 0};
    EXPECT_TRUE(f.form.IsShortCut(altG));
    EXPECT_EQ(log, (std::vector<std::string>{"Go"}));
    EXPECT_FALSE(menus->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    menus->SkinMenu()->CloseLevels(0);
    f.skinForm->SetMainMenu(nullptr);
}

}  // namespace
