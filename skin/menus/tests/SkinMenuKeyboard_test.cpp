// The menu keyboard against a double of the form's menu engine and main menu: the main-menu mode, the
// keys along the menu, the application hook put back, and random key and mouse sequences.
#include "skin/menus/SkinMenuKeyboard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A main menu of itemCount items (item subMenuItem has a sub-menu), shown in a menu engine of open
// levels. Closing the engine tells the keyboard, as the engine's closed notice does.
class TMenuDouble : public TskMenuKeyboardHost {
public:
    explicit TMenuDouble(int itemCount) : m_itemCount(itemCount) {}
    TskMenuKeyboard* Keyboard = nullptr;
    bool VisibleMainMenu = true;
    int Levels = 0;
    int Hot = -1;  // the main menu's hot item
    bool ItemDown = false;
    bool PushedObject = false;
    int HookCount = 0;
    int Entered = 0, Exited = 0, Opened = 0, Closed = 0;
    std::vector<int> KeysToEngine;
    wchar_t AccelKey = 'F';
    int AccelItem = 1;

    bool EngineVisible() const override { return Levels > 0; }
    int OpenLevelCount() const override { return Levels; }
    bool TopLevelItemHasSubItems() const override { return Levels == 1; }
    void EngineProcessKey(int key) override
    {
        KeysToEngine.push_back(key);
        if (key == kMenuKeyEscape && Levels > 0)
            --Levels;
        if (key == kMenuKeyRight && Levels == 1)
            ++Levels;
    }
    void EngineCloseAll() override
    {
        Levels = 0;
        Keyboard->SkinMenuClose();
    }
    bool HasVisibleMainMenu() const override { return VisibleMainMenu; }
    void EnterMainMenu() override { Hot = 0; }
    void LeaveMainMenu() override
    {
        Hot = -1;
        ItemDown = false;
    }
    void ReleaseOpenMainItem() override { ItemDown = false; }
    void ReleasePushedObject() override
    {
        PushedObject = false;
        ItemDown = false;
    }
    bool MainMenuAccel(int key) override
    {
        if (key != AccelKey)
            return false;
        Hot = AccelItem;
        Open();
        return true;
    }
    void PriorMainItem() override { Hot = Hot <= 0 ? m_itemCount - 1 : Hot - 1; }
    void NextMainItem() override { Hot = Hot + 1 >= m_itemCount ? 0 : Hot + 1; }
    bool OpenSelectedMainItem() override
    {
        if (Hot < 0 || ItemDown)
            return false;
        Open();
        return true;
    }
    void HookMessages() override { ++HookCount; }
    void UnhookMessages() override { --HookCount; }
    void HideMenuGlow() override {}
    void NotifyMenuOpened() override { ++Opened; }
    void NotifyMenuClosed() override { ++Closed; }
    void NotifyMainMenuEntered() override { ++Entered; }
    void NotifyMainMenuExited() override { ++Exited; }

    // An item's menu drops down, as a press on it does.
    void Open()
    {
        ItemDown = true;
        Levels = 1;
        Keyboard->SkinMenuOpen();
    }

private:
    int m_itemCount;
};

struct TFixture {
    explicit TFixture(int items = 3) : menu(items), keyboard(menu) { menu.Keyboard = &keyboard; }
    TMenuDouble menu;
    TskMenuKeyboard keyboard;
};

TEST(SkinMenuKeyboard, AltWithoutAVisibleMenuLeavesTheKeysAlone)
{
    // The keyboard was dead after Alt on a form without a menu: the mode swallowed every key.
    TFixture f;
    f.menu.VisibleMainMenu = false;
    f.keyboard.KeyMenu();
    EXPECT_FALSE(f.keyboard.MainMenuMode());
    EXPECT_FALSE(f.keyboard.Hooked());
    EXPECT_EQ(f.menu.HookCount, 0);
    EXPECT_EQ(f.menu.Entered, 0);
}

TEST(SkinMenuKeyboard, AltEntersAndLeavesTheMainMenuMode)
{
    TFixture f;
    f.keyboard.KeyMenu();
    EXPECT_TRUE(f.keyboard.MainMenuMode());
    EXPECT_EQ(f.menu.Hot, 0);
    EXPECT_EQ(f.menu.HookCount, 1);
    EXPECT_EQ(f.menu.Entered, 1);
    f.keyboard.KeyMenu();
    EXPECT_FALSE(f.keyboard.MainMenuMode());
    EXPECT_EQ(f.menu.HookCount, 0);
    EXPECT_EQ(f.menu.Exited, 1);
}

TEST(SkinMenuKeyboard, LeftOnTheFirstItemWrapsToTheLast)
{
    TFixture f(4);
    f.keyboard.KeyMenu();
    EXPECT_TRUE(f.keyboard.ApplicationMessage(TskMenuMessage::KeyDown, kMenuKeyLeft));
    EXPECT_EQ(f.menu.Hot, 3);
    f.keyboard.MenuKeyDown(kMenuKeyRight);
    EXPECT_EQ(f.menu.Hot, 0);
}

TEST(SkinMenuKeyboard, EscWithoutAnOpenMenuLeavesTheModeAndFiresExit)
{
    TFixture f;
    f.keyboard.KeyMenu();
    f.keyboard.MenuKeyDown(kMenuKeyEscape);
    EXPECT_FALSE(f.keyboard.MainMenuMode());
    EXPECT_EQ(f.menu.Exited, 1);
    EXPECT_EQ(f.menu.HookCount, 0);
}

TEST(SkinMenuKeyboard, EnterOpensThenEscClosesTheLevelAndKeepsTheMode)
{
    TFixture f;
    f.keyboard.KeyMenu();
    f.keyboard.MenuKeyDown(kMenuKeyEnter);
    EXPECT_TRUE(f.keyboard.MenuOpen());
    EXPECT_EQ(f.menu.Levels, 1);
    EXPECT_EQ(f.menu.HookCount, 1);  // opening in the mode hooks nothing more
    f.keyboard.MenuKeyDown(kMenuKeyEscape);
    EXPECT_FALSE(f.keyboard.MenuOpen());
    EXPECT_TRUE(f.keyboard.MainMenuMode());
    EXPECT_FALSE(f.menu.ItemDown);
    EXPECT_EQ(f.menu.Closed, 1);
    f.keyboard.MenuKeyDown(kMenuKeyEscape);
    EXPECT_FALSE(f.keyboard.MainMenuMode());
    EXPECT_EQ(f.menu.HookCount, 0);
}

TEST(SkinMenuKeyboard, AcceleratorOpensItsItem)
{
    TFixture f;
    f.keyboard.KeyMenu();
    f.keyboard.MenuKeyDown('F');
    EXPECT_EQ(f.menu.Hot, 1);
    EXPECT_TRUE(f.keyboard.MenuOpen());
    EXPECT_TRUE(f.menu.KeysToEngine.empty());
}

TEST(SkinMenuKeyboard, APopupMenuHooksWhileOpenAndSwallowsTheWheel)
{
    TFixture f;
    f.menu.Levels = 1;
    f.keyboard.SkinMenuOpen();
    EXPECT_EQ(f.menu.HookCount, 1);
    EXPECT_TRUE(f.keyboard.ApplicationMessage(TskMenuMessage::MouseWheel, 0));
    EXPECT_FALSE(f.keyboard.ApplicationMessage(TskMenuMessage::Other, 0));
    f.keyboard.MenuKeyDown(kMenuKeyDown);
    EXPECT_EQ(f.menu.KeysToEngine, std::vector<int>{kMenuKeyDown});
    f.keyboard.MenuKeyDown(kMenuKeyEscape);  // the last level closes
    EXPECT_FALSE(f.keyboard.MenuOpen());
    EXPECT_EQ(f.menu.HookCount, 0);
    EXPECT_EQ(f.menu.Closed, 1);
}

TEST(SkinMenuKeyboard, ClosingMessagesEndEverything)
{
    TFixture f;
    f.keyboard.KeyMenu();
    f.keyboard.MenuKeyDown(kMenuKeyEnter);
    EXPECT_TRUE(f.keyboard.CloseMenusOnMessage());  // the engine closes, which ends the mode too
    EXPECT_FALSE(f.keyboard.MenuOpen());
    EXPECT_FALSE(f.keyboard.MainMenuMode());
    EXPECT_EQ(f.menu.HookCount, 0);
    EXPECT_FALSE(f.keyboard.CloseMenusOnMessage());
}

// A few thousand seeded events: Alt, F10, keys, the wheel, closing messages and the engine closing on
// its own. Whatever the order, the hook is installed at most once, taken off when nothing is open,
// and once everything is closed the keys are the form's again.
TEST(SkinMenuKeyboard, RandomSequencesLeaveTheHookRestored)
{
    const int keys[] = {kMenuKeyEnter, kMenuKeyEscape, kMenuKeyLeft, kMenuKeyRight, kMenuKeyDown, 'F', 'X'};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        TFixture f(1 + static_cast<int>(seed % 4));
        f.menu.VisibleMainMenu = seed % 5 != 0;
        for (int event = 0; event < 300; ++event) {
            switch (random() % 6) {
            case 0: f.keyboard.KeyMenu(); break;
            case 1:
            case 2:
                if (f.keyboard.Hooked())
                    f.keyboard.ApplicationMessage(TskMenuMessage::KeyDown, keys[random() % std::size(keys)]);
                break;
            case 3: f.keyboard.ApplicationMessage(TskMenuMessage::MouseWheel, 0); break;
            case 4: f.keyboard.CloseMenusOnMessage(); break;
            case 5:
                if (f.menu.Levels > 0)
                    f.menu.EngineCloseAll();
                else if (random() % 2)
                    f.menu.Open();
                break;
            }
            ASSERT_GE(f.menu.HookCount, 0) << seed << " " << event;
            ASSERT_LE(f.menu.HookCount, 1) << seed << " " << event;
            ASSERT_EQ(f.menu.HookCount == 1, f.keyboard.Hooked());
            // Hooked exactly while something of the menus is on.
            ASSERT_EQ(f.keyboard.Hooked(), f.keyboard.MenuOpen() || f.keyboard.MainMenuMode()) << seed << " " << event;
            if (!f.menu.VisibleMainMenu) {
                ASSERT_FALSE(f.keyboard.MainMenuMode());
            }
        }
        while (f.keyboard.CloseMenusOnMessage()) {
        }
        EXPECT_EQ(f.menu.HookCount, 0) << seed;
        EXPECT_FALSE(f.keyboard.MenuOpen());
        EXPECT_FALSE(f.keyboard.MainMenuMode());
        EXPECT_FALSE(f.menu.ItemDown) << seed;
    }
}

}  // namespace
