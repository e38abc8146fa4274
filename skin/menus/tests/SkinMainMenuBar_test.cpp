// The skinned main-menu bar on a real skinned form with the real menu engine: its items, hover,
// opening and following the mouse along the bar, a command item, the overflow arrow, the MDI child
// buttons and their commands, and a merged MDI child menu.
#include "skin/menus/tests/SkinMainMenuBarTesting.h"

#include "skin/files/SkinControlDescriptions.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/forms/Application.h"
#include "rtl/Conversions.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

using menubar_test::TBarForm;

namespace {

std::wstring Captions(TskSkinMainMenuBar* bar)
{
    std::wstring text;
    for (int i = 0; i < bar->ItemCount(); ++i)
        text += (i ? L" " : L"") + bar->Item(i)->MenuItem->Name();
    return text;
}

TEST(SkinMainMenuBar, DefaultsAndPublishedProperties)
{
    TForm form(nullptr);
    auto* bar = new TskSkinMainMenuBar(&form);
    EXPECT_EQ(bar->SkinDataName(), L"mainmenubar");
    EXPECT_EQ(bar->Align(), alTop);
    EXPECT_EQ(bar->Height(), 22);
    EXPECT_TRUE(bar->UseSkinFont());
    EXPECT_TRUE(bar->ScrollMenu());
    EXPECT_FALSE(bar->PopupToUp());
    EXPECT_EQ(bar->DefItemFont()->Name(), L"Arial");
    EXPECT_EQ(bar->DefItemFont()->Height(), 14);
    EXPECT_EQ(bar->DefaultHeight(), 22);
    EXPECT_FALSE(bar->MouseTimer()->Enabled());
    for (const wchar_t* name : {L"UseSkinFont", L"ScrollMenu", L"DefItemFont", L"DefaultWidth", L"DefaultHeight",
                                L"PopupToUp", L"SkinForm", L"MainMenu", L"OnMainMenuItemClick", L"OnMouseEnter",
                                L"OnMouseLeave", L"OnItemMouseEnter", L"OnItemMouseLeave", L"SkinData",
                                L"SkinDataName", L"Align"})
        EXPECT_TRUE(IsPublishedProp(bar, name)) << StringToUtf8(name);
}

TEST(SkinMainMenuBar, ShowsTheVisibleTopItemsAtTheSkinsHeight)
{
    for (const wchar_t* skin : {L"Office2007", L"Default", L"Ember", L""}) {
        TBarForm b(skin);
        EXPECT_EQ(Captions(b.bar), L"File View Tools Go Help") << skin;
        EXPECT_EQ(b.bar->Skinned(), *skin != 0);
        EXPECT_EQ(b.bar->Height(), *skin ? 24 : 22) << skin;
        EXPECT_EQ(b.bar->Align(), alTop);
        // Side by side from the items area's left, each as wide as its caption needs.
        for (int i = 1; i < b.bar->ItemCount(); ++i)
            EXPECT_EQ(b.bar->Item(i)->ObjectRect.Left, b.bar->Item(i - 1)->ObjectRect.Right) << skin;
        EXPECT_FALSE(b.bar->Overflow());
    }
}

TEST(SkinMainMenuBar, PressOpensTheItemAndMovingAlongTheBarOpensEachInTurn)
{
    TBarForm b(L"Office2007");
    const int filters = Application->MessageFilterCount();
    POINT p = b.Centre(0);
    b.bar->TestActive(p.x, p.y);
    EXPECT_TRUE(b.bar->Item(0)->Active);
    b.Press(p.x, p.y);
    b.Release(p.x, p.y);
    EXPECT_EQ(b.OpenMenu(), b.bar->Item(0)->MenuItem);
    EXPECT_TRUE(b.bar->Item(0)->Down);
    EXPECT_TRUE(b.f.skinForm->MenuOpen());
    EXPECT_TRUE(b.f.skinForm->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters + 1);
    // View, Tools, then Go (no sub-items: the open menu closes), then Help.
    for (int i = 1; i < b.bar->ItemCount(); ++i) {
        p = b.Centre(i);
        b.bar->TestActive(p.x, p.y);
        EXPECT_EQ(b.DownItems(), 1) << i;
        EXPECT_TRUE(b.bar->Item(i)->Down) << i;
        EXPECT_FALSE(b.bar->Item(i - 1)->Down) << i;
        if (b.bar->Item(i)->HasSubItems()) {
            EXPECT_EQ(b.OpenMenu(), b.bar->Item(i)->MenuItem) << i;
        }
    }
    // Leaving the bar keeps the open item; a click elsewhere on the form ends the menus.
    b.bar->TestActive(-1, -1);
    EXPECT_TRUE(b.bar->Item(b.bar->ItemCount() - 1)->Down);
    b.f.form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
    Application->ProcessMessages();
    EXPECT_EQ(b.OpenMenu(), nullptr);
    EXPECT_EQ(b.DownItems(), 0);
    EXPECT_FALSE(b.f.skinForm->MenuOpen());
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

TEST(SkinMainMenuBar, TheMouseTimerFollowsTheCursorAndStopsWhenItLeaves)
{
    TBarForm b(L"Office2007");
    POINT cursor{};
    b.bar->CursorPos = [&] { return cursor; };
    auto at = [&](POINT client) { cursor = b.bar->ClientToScreen(client); };
    b.bar->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(b.bar->MouseTimer()->Enabled());
    at(b.Centre(1));
    b.bar->MouseTimerTick();
    EXPECT_TRUE(b.bar->Item(1)->Active);
    EXPECT_EQ(b.bar->HotIndex(), 1);
    at({-5, -5});
    b.bar->MouseTimerTick();
    EXPECT_FALSE(b.bar->MouseTimer()->Enabled());
    EXPECT_FALSE(b.bar->Item(1)->Active);
    EXPECT_EQ(b.bar->HotIndex(), -1);
    // In menu mode the hot item stays when the mouse leaves.
    b.KeyMenu();
    ASSERT_TRUE(b.bar->Item(0)->Active);
    b.bar->Perform(CM_MOUSEENTER, 0, 0);
    b.bar->MouseTimerTick();
    EXPECT_FALSE(b.bar->MouseTimer()->Enabled());
    EXPECT_TRUE(b.bar->Item(0)->Active);
    b.KeyMenu();
    EXPECT_FALSE(b.bar->Item(0)->Active);
}

TEST(SkinMainMenuBar, AnItemWithoutSubItemsRunsItsCommand)
{
    TBarForm b(L"Default");
    const POINT p = b.Centre(3);
    b.bar->TestActive(p.x, p.y);
    b.Press(p.x, p.y);
    b.Release(p.x, p.y);
    EXPECT_EQ(b.log, (std::vector<std::string>{"item:Go", "click:Go"}));
    EXPECT_EQ(b.OpenMenu(), nullptr);
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
    // A chosen sub-item runs too, and closes everything.
    b.log.clear();
    const POINT file = b.Centre(0);
    b.bar->TestActive(file.x, file.y);
    b.Press(file.x, file.y);
    b.Key(VK_DOWN);
    TskSkinPopupWindow* level = b.menus->SkinMenu()->TopLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->SelectedIndex(), 0);
    const std::string chosen = "click:File" + std::to_string(level->SelectedIndex());
    b.Key(VK_RETURN);
    EXPECT_EQ(b.log.back(), chosen);
    EXPECT_EQ(b.DownItems(), 0);
    EXPECT_FALSE(b.f.skinForm->MenuOpen());
    EXPECT_FALSE(b.f.skinForm->MainMenuMode());
}

// Each realign of the form sets the bar's bounds again. The same bounds leave its picture alone (the
// bar is drawn whole at each paint, so a needless redraw costs a whole bar); new ones draw it all
// again, as its items are laid out for its width.
TEST(SkinMainMenuBar, TheSameBoundsDoNotDrawTheBarAgain)
{
    TBarForm b(L"Office2007");
    b.f.form.Show();
    ::RedrawWindow(b.f.form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(::GetUpdateRect(b.bar->Handle(), nullptr, FALSE));
    b.f.form.Realign();
    b.bar->SetBounds(b.bar->Left(), b.bar->Top(), b.bar->Width(), b.bar->Height());
    EXPECT_FALSE(::GetUpdateRect(b.bar->Handle(), nullptr, FALSE));
    b.f.form.SetWidth(b.f.form.Width() + 40);
    RECT update{};
    ASSERT_TRUE(::GetUpdateRect(b.bar->Handle(), &update, FALSE));
    EXPECT_EQ(update.left, 0) << "the whole bar, not only what the new width uncovered";
    EXPECT_EQ(update.right, b.bar->Width());
}

TEST(SkinMainMenuBar, ANarrowBarHidesWhatDoesNotFitAndItsArrowListsThem)
{
    for (const wchar_t* skin : {L"Office2007", L""}) {
        TBarForm b(skin, 180);
        ASSERT_TRUE(b.bar->Overflow()) << skin;
        int fitting = 0;
        while (fitting < b.bar->ItemCount() && b.bar->Item(fitting)->Fits())
            ++fitting;
        ASSERT_GT(fitting, 0);
        ASSERT_LT(fitting, b.bar->ItemCount());
        for (int i = fitting; i < b.bar->ItemCount(); ++i) {
            EXPECT_FALSE(b.bar->Item(i)->Fits());
            EXPECT_FALSE(b.bar->Item(i)->Enabled) << "a hidden item takes no mouse or key";
        }
        const TRect arrow = b.bar->GetOverflowArrowRect();
        EXPECT_EQ(RectWidth(arrow), 5);
        EXPECT_LE(b.bar->Item(fitting - 1)->ObjectRect.Right, arrow.Left);
        b.Press(arrow.Left + 2, (arrow.Top + arrow.Bottom) / 2);
        TskSkinMenu* engine = b.menus->SkinMenu();
        ASSERT_TRUE(engine->Visible()) << skin;
        // The list starts at the first hidden item (Hidden itself is invisible and not listed).
        TskSkinPopupWindow* level = engine->Level(0);
        ASSERT_GT(level->ItemCount(), 0);
        EXPECT_EQ(level->Item(0)->MenuItem(), b.bar->Item(fitting)->MenuItem) << skin << fitting;
        EXPECT_EQ(level->ItemCount(), b.bar->ItemCount() - fitting) << skin;
        b.f.form.Perform(WM_CANCELMODE, 0, 0);
        Application->ProcessMessages();
        EXPECT_FALSE(b.f.skinForm->MenuOpen());
        // Widening brings the items back with their own enabled state.
        b.bar->Item(b.bar->ItemCount() - 1)->MenuItem->SetEnabled(false);
        b.f.form.SetWidth(700);
        b.Paint();
        EXPECT_FALSE(b.bar->Overflow());
        for (int i = 0; i < b.bar->ItemCount(); ++i)
            EXPECT_TRUE(b.bar->Item(i)->Fits());
        EXPECT_TRUE(b.bar->Item(fitting)->Enabled);
    }
}

TEST(SkinMainMenuBar, ChildButtonsTakeTheirOwnKindsCommandWithoutADescription)
{
    // Each row: the skin's name for one button is missing from its objects; the button still does
    // what its place says (a minimize button that closed the child was the fault).
    struct Case {
        const wchar_t* skin;
        String TskDataSkinMainMenuBar::* name;
        TStdCommand command;
    } cases[] = {
        {L"Office2007", &TskDataSkinMainMenuBar::minbutton, cmMinimize},
        {L"Default", &TskDataSkinMainMenuBar::maxbutton, cmMaximize},
        {L"Ember", &TskDataSkinMainMenuBar::sysmenubutton, cmSysMenu},
        {L"Office2007", &TskDataSkinMainMenuBar::closebutton, cmClose},
    };
    for (const Case& c : cases) {
        TBarForm b(c.skin);
        auto* entry = dynamic_cast<TskDataSkinMainMenuBar*>(b.bar->SkinEntry());
        ASSERT_NE(entry, nullptr);
        entry->*c.name = L"nosuchbutton";
        b.bar->ChildMaximized();
        ASSERT_EQ(b.bar->ChildButtonCount(), 4);
        // In list order: system menu, close, maximize (restore), minimize.
        const TStdCommand order[] = {cmSysMenu, cmClose, cmMaximize, cmMinimize};
        for (int i = 0; i < 4; ++i) {
            auto* button = static_cast<TskSkinMainMenuBarButton*>(b.bar->Object(i));
            EXPECT_EQ(button->Command, order[i]) << i;
            EXPECT_EQ(button->SkinSupport, button->Command != c.command) << i;
        }
        b.bar->ChildRestored();
        EXPECT_EQ(b.bar->ChildButtonCount(), 0);
        EXPECT_EQ(Captions(b.bar), L"File View Tools Go Help");
    }
}

TEST(SkinMainMenuBar, UnskinnedChildButtonsAreNamedAndLaidAtTheEnds)
{
    TBarForm b(L"");
    b.bar->ChildMaximized();
    b.Paint();
    const wchar_t* names[] = {L"SysMenuButton", L"CloseButton", L"MaxButton", L"MinButton"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.bar->Object(i)->IDName, names[i]);
    // The system-menu button at the left, the items after it, the other three at the right.
    EXPECT_EQ(b.bar->Object(0)->ObjectRect.Left, 2);
    EXPECT_GT(b.bar->Item(0)->ObjectRect.Left, b.bar->Object(0)->ObjectRect.Right);
    EXPECT_EQ(b.bar->Object(1)->ObjectRect.Right, b.bar->Width() - 2);
    EXPECT_LT(b.bar->Object(3)->ObjectRect.Right, b.bar->Object(2)->ObjectRect.Left);
}

TEST(SkinMainMenuBar, AnMDIChildsMenuMergesByGroupIndexAndScrollingComesBackWhenItGoes)
{
    TBarForm b(L"Office2007");
    const int groups[] = {0, 1, 5, 5, 9};  // File View Tools Go Help
    for (int i = 0; i < b.bar->ItemCount(); ++i)
        b.bar->Item(i)->MenuItem->SetGroupIndex(groups[i]);
    b.f.form.SetFormStyle(fsMDIForm);
    TForm* const previous = Application->MainForm();
    Application->SetMainForm(&b.f.form);
    for (bool userScroll : {true, false}) {
        b.bar->SetScrollMenu(userScroll);
        {
            TForm child(nullptr);
            child.SetFormStyle(fsMDIChild);
            child.HandleNeeded();
            auto* childMenu = new TMainMenu(&child);
            for (auto [name, group] : {std::pair{L"Edit", 1}, {L"Window", 7}, {L"Extra", 7}}) {
                auto* item = new TMenuItem(&child);
                item->SetName(name);
                item->SetCaption(name);
                item->SetGroupIndex(group);
                childMenu->Items()->Add(item);
            }
            ASSERT_EQ(b.f.form.ActiveMDIChild(), &child);
            ASSERT_EQ(b.bar->GetChildMainMenu(), childMenu);
            b.bar->MenuChanged();
            // View gives way to the child's group 1; equal indexes keep each menu's own order.
            EXPECT_EQ(Captions(b.bar), L"File Edit Tools Go Window Extra Help");
            EXPECT_TRUE(b.bar->ShowsChildMenuOrButtons());
            EXPECT_FALSE(b.bar->ScrollMenu());
        }
        b.bar->MenuChanged();
        EXPECT_EQ(Captions(b.bar), L"File View Tools Go Help");
        EXPECT_EQ(b.bar->ScrollMenu(), userScroll) << "scrolling was switched off for good by one merge";
    }
    Application->SetMainForm(previous);
}

}  // namespace
