// The menu speed button with the real menu engine and a stand-in for the skinned form: which presses
// open the menus and which click, the button's state while a menu is open and after it closed, both
// menus at once, the images-menu image, and the looks of the open menu with a skin and without.
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/menus/SkinImagesMenu.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/tests/SkinMenuTesting.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skin_controls_test;
using menu_test::TMenuFixture;

namespace {

constexpr TColor kCellColour = 0x000000FF;
// No face to check: a flat button at rest shows what lies under it.
constexpr TColor kHostFallback = 0x7FFFFFFF;

class SkinMenuSpeedButton : public ::testing::Test {
protected:
    TMenuFixture f;
    std::vector<std::string> events;

    // The buttons' surface: a picture of it holds theirs at their own coordinates.
    TskSkinPanel* host = new TskSkinPanel(&f.Form());

    SkinMenuSpeedButton()
    {
        host->SetParent(&f.Form());
        host->SetBounds(0, 0, 250, 100);
        f.Add(L"One");
        f.Add(L"Two");
    }
    ~SkinMenuSpeedButton() override
    {
        // The buttons hear the closes while the events they log to still exist.
        if (images.PopupWindow())
            images.PopupWindow()->Hide(false);
        f.Engine().CloseLevels(0);
        Application->ProcessMessages();
    }

    TskSkinMenuSpeedButton* Add(int width = 60)
    {
        auto* button = new TskSkinMenuSpeedButton(&f.Form());
        button->SetParent(host);
        button->SetBounds(80, 40, width, 25);
        button->SetCaption(L"Menu");
        button->OnClick = [this](TObject*) { events.push_back("click"); };
        button->OnShowTrackMenu = [this](TObject*) { events.push_back("show"); };
        button->OnHideTrackMenu = [this](TObject*) { events.push_back("hide"); };
        return button;
    }
    static void Press(TControl* button, int x, int y = 5)
    {
        button->Perform(CM_MOUSEENTER);
        button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    static void Release(TControl* button, int x, int y = 5) { button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    bool MenuOpenFor(TControl* button) { return f.Engine().Visible() && f.Engine().PopupControl() == button; }
    TColor At(TControl* button, int x, int y)
    {
        auto picture = Snapshot(host);
        return PixelAt(*picture, button->Left() + x, button->Top() + y);
    }
    void FillImages()
    {
        imageList.SetWidth(16);
        imageList.SetHeight(16);
        TBitmap cell;
        cell.SetSize(16, 16);
        cell.Canvas()->Brush()->SetColor(kCellColour);
        cell.Canvas()->FillRect({0, 0, 16, 16});
        imageList.AddMasked(&cell, clFuchsia);
        images.SetImages(&imageList);
        images.ImagesItems()->Add()->SetImageIndex(0);
    }

    TImageList imageList{nullptr};
    TskSkinImagesMenu images{nullptr};
};

TEST_F(SkinMenuSpeedButton, WithoutMenusItIsASpeedButton)
{
    auto* button = Add();
    Press(button, 55);
    Release(button, 55);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    EXPECT_FALSE(button->MenuOpen());
    EXPECT_FALSE(button->Down());
}

TEST_F(SkinMenuSpeedButton, APressOpensTheMenuAndItsCloseBringsTheButtonUp)
{
    auto* button = Add();
    button->SetSkinPopupMenu(&f.Menu());
    Press(button, 10);
    EXPECT_TRUE(MenuOpenFor(button));
    EXPECT_TRUE(button->MenuOpen());
    EXPECT_TRUE(button->Down());
    Release(button, 10);
    EXPECT_TRUE(button->Down()) << "the release while the menu is open is ignored";
    button->Perform(CM_MOUSELEAVE);
    EXPECT_TRUE(button->Down()) << "leaving only notes the mouse";
    EXPECT_FALSE(button->MouseIn());

    f.Engine().CloseAll();
    EXPECT_FALSE(button->MenuOpen());
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"})) << "no click";
}

TEST_F(SkinMenuSpeedButton, InTrackModeOnlyTheTrackZoneOpensTheMenu)
{
    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(L"Default");
    struct {
        const char* what;
        const wchar_t* entry;
        bool skinned;
        int width, x;
        bool opens;
    } cases[] = {
        {"plain: left of the 15-pixel zone clicks", L"toolmenubutton", false, 60, 44, false},
        {"plain: the zone's left edge opens", L"toolmenubutton", false, 60, 45, true},
        {"plain entry: the zone at the right", L"toolbutton", true, 60, 50, true},
        {"plain entry: the main part clicks", L"toolbutton", true, 60, 20, false},
        // The entry's track rectangle is (22, 0, 37, 25), moved right by what the button is wider.
        {"own entry: the track rectangle moved with the width", L"toolmenubutton", true, 60, 45, true},
        {"own entry: left of the moved track rectangle clicks", L"toolmenubutton", true, 60, 44, false},
    };
    for (const auto& c : cases) {
        auto* button = Add(c.width);
        button->SetTrackButtonMode(true);
        button->SetSkinDataName(c.entry);
        button->SetSkinData(c.skinned ? skin.get() : nullptr);
        button->SetSkinPopupMenu(&f.Menu());
        events.clear();
        Press(button, c.x);
        Release(button, c.x);
        EXPECT_EQ(MenuOpenFor(button), c.opens) << c.what;
        EXPECT_EQ(events, c.opens ? std::vector<std::string>{"show"} : std::vector<std::string>{"click"}) << c.what;
        f.Engine().CloseAll();
        EXPECT_FALSE(button->Down()) << c.what;
        delete button;
    }
}

TEST_F(SkinMenuSpeedButton, BothMenusOpenAndEachClosesTheButton)
{
    FillImages();
    auto* button = Add();
    button->SetSkinPopupMenu(&f.Menu());
    button->SetSkinImagesMenu(&images);
    Press(button, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "show"}));
    EXPECT_NE(images.PopupWindow(), nullptr);
    images.PopupWindow()->Hide(false);
    EXPECT_FALSE(button->MenuOpen());
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(events.back(), "hide");
}

TEST_F(SkinMenuSpeedButton, AMenuThatCannotOpenLeavesTheButtonUp)
{
    // A menu of a form without a skinned form opens nowhere and reports no close.
    TForm other(nullptr);
    TskSkinPopupMenu lonely(&other);
    auto* button = Add();
    button->SetSkinPopupMenu(&lonely);
    Press(button, 10);
    EXPECT_FALSE(button->MenuOpen());
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
    button->SetSkinPopupMenu(nullptr);
    button->SetSkinImagesMenu(&images);  // no images: nothing opens either
    events.clear();
    Release(button, 10);
    Press(button, 10);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(SkinMenuSpeedButton, TheChosenImagesMenuItemIsTheButtonsImage)
{
    FillImages();
    auto* button = Add(40);
    button->SetCaption(L"");
    button->SetSkinImagesMenu(&images);
    button->SetUseImagesMenuImage(true);
    EXPECT_FALSE(SameColor(At(button, 12, 12), kCellColour)) << "nothing chosen yet";
    images.SetItemIndex(0);
    EXPECT_TRUE(SameColor(At(button, 12, 12), kCellColour));
}

TEST_F(SkinMenuSpeedButton, TheMarkerIsCutFromTheSkinAndCentredInItsZone)
{
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    auto* button = Add();
    button->SetCaption(L"");
    button->SetSkinDataName(L"toolbutton");
    button->SetSkinData(skin.get());
    const TColor marker = kButtonFaces[3];
    // The zone is the right 15 pixels; the 7 x 4 marker lies at 15 / 2 - 7 / 2 = 4 into it.
    struct {
        const char* look;
        bool flat, hot;
        TColor face;
    } cases[] = {
        {"normal", false, false, kButtonFaces[0]},
        {"hot: the active marker falls back to the normal one", false, true, kButtonFaces[1]},
        {"flat at rest: the flat marker falls back to the normal one", true, false, kHostFallback},
    };
    for (const auto& c : cases) {
        button->SetFlat(c.flat);
        button->Perform(c.hot ? CM_MOUSEENTER : CM_MOUSELEAVE);
        const int x = button->Width() - 15 + 4;
        const int y = 25 / 2 - 4 / 2;
        EXPECT_TRUE(SameColor(At(button, x, y), marker)) << c.look << ": marker's top-left";
        EXPECT_TRUE(SameColor(At(button, x + 6, y + 3), marker)) << c.look << ": marker's bottom-right";
        EXPECT_FALSE(SameColor(At(button, x + 7, y), marker)) << c.look << ": right of the marker";
        EXPECT_FALSE(SameColor(At(button, x, y - 1), marker)) << c.look << ": above the marker";
        if (c.face != kHostFallback) {
            EXPECT_TRUE(SameColor(At(button, 10, 12), c.face)) << c.look << ": the face";
        }
    }
}

TEST_F(SkinMenuSpeedButton, NewStyleTakesTheResizeEntryAndKeepsIt)
{
    auto* button = Add();
    EXPECT_EQ(button->SkinDataName(), L"toolmenubutton");
    button->SetNewStyle(true);
    EXPECT_EQ(button->SkinDataName(), L"resizetoolbutton");
    button->SetNewStyle(false);
    EXPECT_EQ(button->SkinDataName(), L"resizetoolbutton");
}

TEST_F(SkinMenuSpeedButton, TheOpenTrackMenuShowsTheMainPartLitAndTheTrackPartPressed)
{
    auto* button = Add();
    button->SetTrackButtonMode(true);
    button->SetSkinPopupMenu(&f.Menu());
    Press(button, 50);
    ASSERT_TRUE(button->MenuOpen());
    EXPECT_TRUE(SameColor(At(button, 20, 20), 0x00D2BDB6)) << "main part: the hot fill";
    EXPECT_TRUE(SameColor(At(button, 47, 20), 0x00B59385)) << "track part: the pressed fill";
    EXPECT_TRUE(SameColor(At(button, 45, 20), 0x00800000)) << "each part framed";

    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(L"Default");
    button->SetSkinData(skin.get());
    auto picture = Snapshot(host);
    // The entry's active picture left of the track rectangle and its down picture inside it: the
    // two differ, so the parts must differ too.
    EXPECT_FALSE(SameColor(PixelAt(*picture, button->Left() + 10, button->Top() + 12),
                           PixelAt(*picture, button->Left() + 52, button->Top() + 20), 1));
}

TEST_F(SkinMenuSpeedButton, TwoHundredMenuCyclesLeaveNoGdiObjectsOrWindowsBehind)
{
    FillImages();
    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(L"Default");
    auto cycle = [&] {
        auto* button = Add();
        button->SetTrackButtonMode(true);
        button->SetSkinData(skin.get());
        button->SetSkinPopupMenu(&f.Menu());
        button->SetSkinImagesMenu(&images);
        Press(button, 55);
        Snapshot(host);
        f.Engine().CloseAll();
        if (images.PopupWindow())
            images.PopupWindow()->Hide(false);
        delete button;
        testing_support::PumpPending();
    };
    cycle();  // the first cycle may make lasting objects (fonts, caches)
    const DWORD gdiBefore = testing_support::LiveGdiObjects();
    const int windowsBefore = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)
        cycle();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiBefore + 5) << "a leak grows with every cycle";
    EXPECT_EQ(ThreadWindowCount(), windowsBefore);
}

}  // namespace
