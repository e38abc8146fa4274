// The cascade engine driven by keys, and its life: commands, notices, rebuilt menus, reopening
// while open, a long scrolling menu, and what 500 openings leave behind.
#include "skin/menus/tests/SkinMenuTesting.h"

#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "testing/Windows.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

namespace {

using menu_test::TEventLog;
using menu_test::TMenuFixture;

// Open, -, Disabled, Recent > (One, Two), Exit
struct TFileMenu : TMenuFixture {
    TFileMenu()
    {
        Add(L"&Open");
        Add(L"-");
        Add(L"Disabled")->SetEnabled(false);
        recent = Add(L"&Recent");
        Add(L"One", recent);
        Add(L"Two", recent);
        Add(L"E&xit");
    }
    void Open() { Menu().PopupAtRectForControl(&ButtonA(), RECT{100, 100, 140, 120}, false); }
    TMenuItem* recent;
};

TEST(SkinMenuKeys, ArrowsSkipWhatCannotBeChosenAndCrossCascades)
{
    TFileMenu f;
    f.Open();
    ASSERT_EQ(f.Engine().LevelCount(), 1);
    EXPECT_EQ(f.Selected(0), "&Open") << "the first selectable item is preselected";
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(0), "&Recent") << "separator and disabled item skipped";
    f.PressKey(VK_RIGHT);
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    EXPECT_EQ(f.Selected(1), "One");
    EXPECT_TRUE(f.Level(0)->Item(3)->Down);
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(1), "Two");
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(1), "One") << "down from the last wraps";
    f.PressKey(VK_LEFT);
    EXPECT_EQ(f.Engine().LevelCount(), 1);
    EXPECT_FALSE(f.Level(0)->Item(3)->Down);
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(0), "E&xit");
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(0), "&Open");
    f.PressKey(VK_UP);
    EXPECT_EQ(f.Selected(0), "E&xit") << "up from the first wraps";
    EXPECT_EQ(f.Log, (TEventLog{"click:&Recent"})) << "only opening Recent ran its handler";
}

TEST(SkinMenuKeys, EnterRunsTheCommandOnceAfterEveryLevelIsGone)
{
    TFileMenu f;
    f.Open();
    f.PressKey(VK_DOWN);
    f.PressKey(VK_RETURN);  // Recent: opens its level
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    f.PressKey(VK_DOWN);
    f.Menu().Items()->Items(3)->Items(1)->OnClick = [&](TObject*) {
        EXPECT_EQ(f.Engine().LevelCount(), 0) << "the levels close before the command";
        f.Log.push_back("click:Two");
    };
    f.PressKey(VK_RETURN);
    EXPECT_FALSE(f.Engine().Visible());
    EXPECT_EQ(f.Log, (TEventLog{"click:&Recent", "closed:A", "form-closed", "click:Two", "command:A"}))
        << "an item with sub-items runs its OnClick as its level opens";
    EXPECT_FALSE(f.Host().InMenuMode());
}

TEST(SkinMenuKeys, EscapeClosesOneLevelAtATime)
{
    TFileMenu f;
    f.Open();
    f.PressKey(VK_DOWN);
    f.PressKey(VK_RIGHT);
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    f.PressKey(VK_ESCAPE);
    EXPECT_EQ(f.Engine().LevelCount(), 1);
    EXPECT_TRUE(f.Log.size() == 1 && f.Log[0] == "click:&Recent");
    f.Log.clear();
    f.PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Engine().Visible());
    EXPECT_EQ(f.Log, (TEventLog{"closed:A"})) << "the form hears nothing from the engine on Escape";
    EXPECT_FALSE(f.Host().InMenuMode());
}

TEST(SkinMenuKeys, AcceleratorsRunTheirItemAndDoubleAmpersandIsLiteral)
{
    struct {
        const char* what;
        WORD key;
        const char* ran;
    } cases[] = {
        {"plain accelerator", 'S', "click:&Save"},
        {"accelerator after a literal ampersand", 'C', "click:Fish && &Chips"},
        {"a doubled ampersand is no accelerator", 'P', nullptr},
        {"an accelerator of a sub-item is not this level's", 'Z', nullptr},
        // Keys whose codes equal lower-case letters' types none of them.
        {"a function key is no letter", VK_F4, nullptr},
        {"a numeric pad key is no letter", VK_NUMPAD3, nullptr},
        {"a punctuation key matches the character it types", VK_OEM_PERIOD, "click:Zoom &."},
    };
    for (const auto& c : cases) {
        TMenuFixture f;
        f.Add(L"&Save");
        f.Add(L"Fish && &Chips");
        f.Add(L"Salt &&Pepper");
        f.Add(L"&Deep");
        f.Add(L"&Zoom", f.Menu().Items()->Items(3));
        f.Add(L"Zoom &.");
        f.Menu().Popup(50, 50);
        f.PressKey(c.key);
        if (c.ran) {
            EXPECT_EQ(f.Log, (TEventLog{"form-closed", c.ran})) << c.what;
            EXPECT_FALSE(f.Engine().Visible()) << c.what;
        } else {
            EXPECT_TRUE(f.Log.empty()) << c.what;
            EXPECT_TRUE(f.Engine().Visible()) << c.what;
        }
    }
}

TEST(SkinMenuKeys, AnAcceleratorRunsAnItemScrolledOutOfView)
{
    TMenuFixture f;
    f.Engine().SetMaxMenuItemsInWindow(3);
    for (int i = 0; i < 6; ++i)
        f.Add(L"Item " + std::to_wstring(i));
    f.Add(L"&Last");
    f.Menu().Popup(50, 50);
    ASSERT_TRUE(f.Level(0)->ScrollMode());
    EXPECT_FALSE(f.Level(0)->Item(6)->Visible);
    f.PressKey('L');
    EXPECT_EQ(f.Log, (TEventLog{"form-closed", "click:&Last"}));
}

TEST(SkinMenuEngine, CommandFromAnActionRunsOnceAndTheActionUpdatesTheItem)
{
    TMenuFixture f;
    TAction action(nullptr);
    action.SetCaption(L"Record");
    int executed = 0;
    action.OnExecute = [&](TObject*) { ++executed; };
    action.OnUpdate = [&](TObject*) { action.SetCaption(L"Record now"); };
    auto* item = new TMenuItem(&f.Form());
    item->SetAction(&action);
    f.Menu().Items()->Add(item);
    f.Menu().Popup(50, 50);
    ASSERT_EQ(f.Level(0)->ItemCount(), 1);
    EXPECT_EQ(item->Caption(), L"Record now") << "the action is updated as the level opens";
    f.PressKey(VK_RETURN);
    EXPECT_EQ(executed, 1);
    item->SetAction(nullptr);
}

TEST(SkinMenuEngine, AMenuRebuiltWhileClosedShowsItsNewItems)
{
    TMenuFixture f;
    f.Add(L"Alpha");
    f.Add(L"Beta");
    f.Menu().Popup(50, 50);
    ASSERT_EQ(f.Level(0)->ItemCount(), 2);
    f.PressKey(VK_ESCAPE);
    f.Menu().Items()->Clear();
    f.Add(L"Gamma");
    f.Add(L"Delta");
    f.Add(L"Epsilon")->SetVisible(false);
    f.Add(L"Zeta");
    f.Menu().Popup(50, 50);
    ASSERT_EQ(f.Level(0)->ItemCount(), 3) << "hidden items are not listed";
    EXPECT_EQ(f.Selected(0), "Gamma");
    f.PressKey(VK_UP);
    f.PressKey(VK_RETURN);
    EXPECT_EQ(f.Log, (TEventLog{"form-closed", "click:Zeta"}));
}

// A second popup while a cascade is open: the first control hears its own CLOSED (a menu button
// comes up), and the new one hears only its own notices.
TEST(SkinMenuEngine, PopupWhileOpenClosesTheOldCascadeWithItsOwnControl)
{
    TFileMenu f;
    f.Open();
    f.Menu().PopupAtRectForControl(&f.ButtonB(), RECT{200, 100, 240, 120}, false);
    EXPECT_EQ(f.Log, (TEventLog{"closed:A"}));
    ASSERT_EQ(f.Engine().LevelCount(), 1);
    EXPECT_EQ(f.Engine().PopupControl(), &f.ButtonB());
    f.Log.clear();
    f.PressKey(VK_RETURN);  // Open
    EXPECT_EQ(f.Log, (TEventLog{"closed:B", "form-closed", "click:&Open", "command:B"}));
}

// The levels list the menu's items and the control often owns the menu: neither may go while the
// cascade reads them.
TEST(SkinMenuEngine, TheCascadeClosesWithItsMenuOrItsControl)
{
    const auto OpenTwoLevels = [](TFileMenu& f) {
        f.Open();
        f.PressKey(VK_DOWN);
        f.PressKey(VK_RIGHT);
        ASSERT_EQ(f.Engine().LevelCount(), 2);
        f.Log.clear();
    };
    {
        TFileMenu f;
        OpenTwoLevels(f);
        delete &f.Menu();
        EXPECT_EQ(f.Engine().LevelCount(), 0) << "menu freed";
        EXPECT_FALSE(f.Engine().Visible());
        EXPECT_EQ(f.Engine().RootItem(), nullptr);
        EXPECT_EQ(f.Log, (TEventLog{"closed:A", "form-closed"}));
    }
    {
        TFileMenu f;
        OpenTwoLevels(f);
        delete &f.ButtonA();
        EXPECT_EQ(f.Engine().LevelCount(), 0) << "control freed";
        EXPECT_FALSE(f.Engine().Visible());
        EXPECT_EQ(f.Engine().PopupControl(), nullptr);
        EXPECT_EQ(f.Log, (TEventLog{"form-closed"}));
    }
    {
        TFileMenu f;
        f.Open();
        delete new TskSkinPopupMenu(&f.Form());
        EXPECT_EQ(f.Engine().LevelCount(), 1) << "another menu freed leaves the cascade open";
    }
}

TEST(SkinMenuEngine, NothingToShowOpensNothing)
{
    TMenuFixture f;
    TSkinMenuPopup args;
    args.control = &f.ButtonA();
    args.item = f.Menu().Items();
    f.Engine().Popup(args);
    EXPECT_FALSE(f.Engine().Visible());
    f.Add(L"Only");
    args.startIndex = 1;
    f.Engine().Popup(args);
    EXPECT_FALSE(f.Engine().Visible()) << "a start index beyond the items";
    args.startIndex = 0;
    f.Engine().Popup(args);
    EXPECT_TRUE(f.Engine().Visible());
}

TEST(SkinMenuEngine, JoinedLevelListsBothItemsFromTheStartIndex)
{
    TMenuFixture f;
    TMenuItem* first = f.Add(L"First");
    f.Add(L"a", first);
    f.Add(L"b", first);
    TMenuItem* second = f.Add(L"Second");
    f.Add(L"c", second);
    TSkinMenuPopup args;
    args.item = first;
    args.secondItem = second;
    args.startIndex = 1;
    f.Engine().Popup(args);
    ASSERT_EQ(f.Level(0)->ItemCount(), 2);
    EXPECT_EQ(f.Level(0)->Item(0)->MenuItem()->Caption(), L"b");
    EXPECT_EQ(f.Level(0)->Item(1)->MenuItem()->Caption(), L"c");
}

TEST(SkinMenuLevel, PlainSizesFollowTheTextAndTheItemLimit)
{
    TMenuFixture f;
    f.Add(L"Short");
    f.Add(L"A longer caption");
    f.Add(L"Mid");
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    RECT rect{};
    ::GetWindowRect(level->Handle(), &rect);
    TCanvas* canvas = level->Canvas();
    canvas->Font()->Assign(f.Engine().DefMenuItemFont());
    const int widest = canvas->TextWidth(L"A longer caption") + 2;
    EXPECT_EQ(rect.right - rect.left, 16 + widest + 16 + 10);
    EXPECT_EQ(rect.bottom - rect.top, 3 * 20 + 6);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 50);
    f.PressKey(VK_ESCAPE);

    f.Engine().SetMaxMenuItemsInWindow(5);
    for (int i = 0; i < 5; ++i)
        f.Add(L"More " + std::to_wstring(i));
    f.Menu().Popup(50, 50);
    level = f.Level(0);
    ::GetWindowRect(level->Handle(), &rect);
    EXPECT_EQ(rect.bottom - rect.top, 5 * 20 + 6 + 20);
    EXPECT_TRUE(level->ScrollMode());
    EXPECT_EQ(level->VisibleCount(), 5);
}

TEST(SkinMenuLevel, TwoHundredItemsScrollByKeysAndByTheMarkers)
{
    TMenuFixture f;
    for (int i = 0; i < 200; ++i)
        f.Add(L"Entry " + std::to_wstring(i));
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    const TRect area = f.Engine().WorkArea();
    RECT rect{};
    ::GetWindowRect(level->Handle(), &rect);
    EXPECT_TRUE(level->ScrollMode());
    EXPECT_EQ(rect.bottom - rect.top, area.Bottom - area.Top) << "cut to the work area";
    EXPECT_EQ(rect.top, area.Top);
    const int shown = level->VisibleCount();
    ASSERT_GT(shown, 5);
    ASSERT_LT(shown, 200);

    f.PressKey(VK_UP);  // from the first item: wraps to the last, which scrolls into view
    EXPECT_EQ(f.Selected(0), "Entry 199");
    EXPECT_TRUE(level->Item(199)->Visible);
    EXPECT_EQ(level->FirstVisibleIndex() + level->VisibleCount(), 200);
    f.PressKey(VK_DOWN);
    EXPECT_EQ(f.Selected(0), "Entry 0");
    EXPECT_EQ(level->FirstVisibleIndex(), 0);
    for (int i = 0; i < shown; ++i)
        f.PressKey(VK_DOWN);
    EXPECT_EQ(level->FirstVisibleIndex(), 1) << "the selection pushes the list on by one";

    // Resting on the lower marker scrolls one item per tick until the end.
    const TRect items = level->ItemsRect();
    POINT marker{(items.Left + items.Right) / 2, items.Bottom - 5};
    ::ClientToScreen(level->Handle(), &marker);
    f.PointAt(marker);
    level->TrackTimer(nullptr);
    EXPECT_EQ(level->ScrollState(), 2);
    level->ScrollTimer()->Timer();
    level->ScrollTimer()->Timer();
    EXPECT_EQ(level->FirstVisibleIndex(), 3);
    for (int i = 0; i < 300 && level->ScrollState() != 0; ++i)
        level->ScrollTimer()->Timer();
    EXPECT_EQ(level->ScrollState(), 0) << "stops at the end";
    EXPECT_EQ(level->FirstVisibleIndex() + level->VisibleCount(), 200);
    f.PressKey(VK_ESCAPE);
}

TEST(SkinMenuEngine, FiveHundredCyclesLeaveNoWindowGdiObjectOrHook)
{
    TFileMenu f;
    auto cycle = [&](int i) {
        f.Open();
        f.PressKey(VK_DOWN);
        f.PressKey(VK_RIGHT);
        if (i % 2)
            f.PressKey(VK_ESCAPE), f.PressKey(VK_ESCAPE);
        else
            f.Engine().CloseAll();
        Application->ProcessMessages();
    };
    cycle(0);  // first-use allocations (window classes, fonts) are not leaks
    cycle(1);
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = testing_support::WindowsOfThisThread();
    ASSERT_GT(gdi, 0u);
    f.Open();
    EXPECT_GT(testing_support::WindowsOfThisThread(), windows) << "an open level is counted";
    f.Engine().CloseAll();
    Application->ProcessMessages();
    const int filters = Application->MessageFilterCount();
    for (int i = 0; i < 500; ++i)
        cycle(i);
    EXPECT_FALSE(f.Engine().Visible());
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows) << "levels and their timers' windows";
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    EXPECT_LE(testing_support::LiveGdiObjects(), gdi + 2);
    EXPECT_FALSE(f.Host().InMenuMode());
}

}  // namespace
