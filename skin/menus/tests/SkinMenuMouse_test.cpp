// The cascade engine driven by the pointer: hover and the sub-menu delay, clicks on items with and
// without sub-items, a click outside, and moving into a cascade. The pointer the levels poll is
// placed by the test and the timers are ticked by hand, so nothing waits on the clock.
#include "skin/menus/tests/SkinMenuTesting.h"

#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

namespace {

using menu_test::TEventLog;
using menu_test::TMenuFixture;

// New, View > (Large, Small > (Tiny)), Quit
struct TViewMenu : TMenuFixture {
    TViewMenu()
    {
        Add(L"New");
        view = Add(L"View");
        Add(L"Large", view);
        small = Add(L"Small", view);
        Add(L"Tiny", small);
        Add(L"Quit");
        Menu().PopupAtRectForControl(&ButtonA(), RECT{100, 100, 140, 120}, false);
    }
    TMenuItem* view;
    TMenuItem* small;
};

TEST(SkinMenuMouse, RestingOnAnItemOpensItsLevelAfterTheDelayAndALeafClosesIt)
{
    TViewMenu f;
    f.HoverItem(0, 1);
    EXPECT_EQ(f.Engine().LevelCount(), 1) << "nothing before the delay";
    EXPECT_TRUE(f.Engine().SubMenuTimer()->Enabled());
    EXPECT_EQ(f.Engine().SubMenuTimer()->Interval(), 500u);
    f.Engine().SubMenuTimer()->Timer();
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    EXPECT_FALSE(f.Engine().SubMenuTimer()->Enabled());
    EXPECT_EQ(f.Log, (TEventLog{"click:View"}));

    // The sub-level lies to the right of its parent level, its first item level with the parent item.
    RECT parent{};
    RECT child{};
    ::GetWindowRect(f.Level(0)->Handle(), &parent);
    ::GetWindowRect(f.Level(1)->Handle(), &child);
    POINT parentItem{f.Level(0)->Item(1)->ItemRect.Right, f.Level(0)->Item(1)->ItemRect.Top};
    POINT childItem{0, f.Level(1)->Item(0)->ItemRect.Top};
    ::ClientToScreen(f.Level(0)->Handle(), &parentItem);
    ::ClientToScreen(f.Level(1)->Handle(), &childItem);
    EXPECT_EQ(childItem.y, parentItem.y);
    EXPECT_EQ(child.left, parentItem.x + 1) << "beside the parent item, over the parent's frame";
    EXPECT_GT(child.left, parent.left + (parent.right - parent.left) / 2);

    f.HoverItem(0, 2);  // Quit, a leaf of the first level
    EXPECT_EQ(f.Engine().LevelCount(), 1) << "a leaf closes the open sub-level at once";
    EXPECT_FALSE(f.Level(0)->Item(1)->Down);
}

TEST(SkinMenuMouse, LeavingTheItemBeforeTheDelayForgetsIt)
{
    TViewMenu f;
    f.HoverItem(0, 1);
    f.HoverItem(0, 0);
    EXPECT_FALSE(f.Engine().SubMenuTimer()->Enabled());
    EXPECT_EQ(f.Engine().WaitingItem(), nullptr);
    EXPECT_EQ(f.Engine().LevelCount(), 1);
}

TEST(SkinMenuMouse, ClickingAnItemWithSubItemsOpensItOnceAndRunsItsHandlerOnce)
{
    TViewMenu f;
    f.ClickItem(0, 1);
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    EXPECT_EQ(f.Log, (TEventLog{"click:View"}));
    f.ClickItem(0, 1);
    EXPECT_EQ(f.Engine().LevelCount(), 2);
    EXPECT_EQ(f.Log, (TEventLog{"click:View"})) << "a second click on the open item does nothing";
}

TEST(SkinMenuMouse, ClickingALeafRunsItsCommandOnceAfterTheCascadeClosed)
{
    TViewMenu f;
    f.ClickItem(0, 1);
    f.ClickItem(1, 1);  // Small
    ASSERT_EQ(f.Engine().LevelCount(), 3);
    f.Log.clear();
    f.ClickItem(2, 0);  // Tiny
    EXPECT_EQ(f.Engine().LevelCount(), 0);
    EXPECT_EQ(f.Log, (TEventLog{"closed:A", "form-closed", "click:Tiny", "command:A"}));
}

TEST(SkinMenuMouse, MovingIntoACascadeKeepsItOpenAndItsParentPressed)
{
    TViewMenu f;
    f.ClickItem(0, 1);
    f.ClickItem(1, 1);
    ASSERT_EQ(f.Engine().LevelCount(), 3);
    f.HoverItem(1, 0);  // back to Large on the middle level
    EXPECT_EQ(f.Engine().LevelCount(), 2) << "a leaf of the middle level closes the third";
    EXPECT_TRUE(f.Level(0)->Item(1)->Down) << "the first level's View stays pressed";
    f.HoverItem(1, 1);
    f.Engine().SubMenuTimer()->Timer();
    ASSERT_EQ(f.Engine().LevelCount(), 3);
    f.HoverItem(2, 0);
    EXPECT_EQ(f.Engine().LevelCount(), 3);
    EXPECT_EQ(f.Selected(2), "Tiny");
    EXPECT_TRUE(f.Level(1)->Item(1)->Down);
}

TEST(SkinMenuMouse, AClickOutsideClosesEveryLevel)
{
    TViewMenu f;
    f.ClickItem(0, 1);
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    f.Log.clear();
    ::SendMessageW(f.Form().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    EXPECT_FALSE(f.Engine().Visible());
    EXPECT_EQ(f.Log, (TEventLog{"closed:A", "form-closed"}));
    Application->ProcessMessages();
    EXPECT_FALSE(f.Host().InMenuMode());
}

TEST(SkinMenuMouse, LevelsNeverActivateAndTakeNoCapture)
{
    TViewMenu f;
    const HWND level = f.Level(0)->Handle();
    EXPECT_EQ(::SendMessageW(level, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(f.Form().Handle()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    ::SendMessageW(level, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_NE(::GetCapture(), level);
    EXPECT_EQ(::GetWindowLongW(level, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION), static_cast<LONG>(WS_POPUP));
    EXPECT_TRUE(::GetWindowLongW(level, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(::GetWindowLongW(level, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const auto classStyle = ::GetClassLongW(level, GCL_STYLE);
    EXPECT_TRUE(classStyle & CS_SAVEBITS);
    EXPECT_TRUE(classStyle & CS_DROPSHADOW);
}

}  // namespace
