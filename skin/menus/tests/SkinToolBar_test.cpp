// The skinned tool bar: what it hands its speed buttons and bevels (skin, Flat, captions, its image
// lists), the widths of the caption modes, and the vertical centring of its children.
#include "skin/controls/SkinBevel.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinToolBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skin_controls_test;

namespace {

class SkinToolBar : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(L"Default");
    std::unique_ptr<TForm> form = MakeHostForm();
    TskSkinToolBar* bar = nullptr;

    void SetUp() override
    {
        bar = new TskSkinToolBar(form.get());
        bar->SetParent(form.get());
        bar->SetBounds(0, 0, 300, 43);
    }
    template <typename T>
    T* AddTo(int left, int width, int height)
    {
        auto* child = new T(form.get());
        child->SetParent(bar);
        child->SetBounds(left, 0, width, height);
        return child;
    }
};

TEST_F(SkinToolBar, DefaultsAndPublishedProperties)
{
    EXPECT_EQ(bar->SkinDataName(), L"toolpanel");
    EXPECT_TRUE(bar->AdjustControls());
    EXPECT_EQ(bar->BorderStyle(), bvNone);
    auto* fresh = new TskSkinToolBar(form.get());
    EXPECT_EQ(fresh->Height(), 25);
    auto* menuButton = AddTo<TskSkinMenuSpeedButton>(0, 40, 25);
    auto* bevel = AddTo<TskSkinBevel>(40, 25, 25);
    EXPECT_EQ(bevel->SkinDataName(), L"bevel");
    struct {
        TObject* object;
        std::vector<const wchar_t*> names;
    } published[] = {
        {bar, {L"AdjustControls", L"CanScroll", L"HotScroll", L"ScrollOffset", L"ScrollTimerInterval", L"Images",
               L"HotImages", L"DisabledImages", L"Flat", L"ShowCaptions", L"AutoShowHideCaptions",
               L"WidthWithCaptions", L"WidthWithoutCaptions", L"SkinDataName", L"BorderStyle"}},
        {menuButton, {L"SkinPopupMenu", L"SkinImagesMenu", L"UseImagesMenuImage", L"UseImagesMenuCaption",
                      L"TrackButtonMode", L"TrackPosition", L"NewStyle", L"OnShowTrackMenu", L"OnHideTrackMenu",
                      L"Glyph", L"Flat"}},
        {bevel, {L"SkinData", L"SkinDataName", L"DividerMode", L"Shape", L"Style", L"Align"}},
    };
    for (const auto& p : published)
        for (const wchar_t* name : p.names)
            EXPECT_TRUE(IsPublishedProp(p.object, name)) << StringToUtf8(name);
}

TEST_F(SkinToolBar, ItsSkinFlatAndCaptionsReachItsButtons)
{
    auto* button = AddTo<TskSkinSpeedButton>(0, 40, 25);
    auto* menuButton = AddTo<TskSkinMenuSpeedButton>(40, 40, 25);
    auto* bevel = AddTo<TskSkinBevel>(80, 25, 43);
    bar->SetSkinData(skin.get());
    EXPECT_EQ(button->SkinData(), skin.get());
    EXPECT_EQ(menuButton->SkinData(), skin.get());
    EXPECT_EQ(bevel->SkinData(), skin.get());
    EXPECT_NE(bevel->SkinIndex(), -1) << "the bevel took the skin's colours";
    bar->SetFlat(true);
    EXPECT_TRUE(button->Flat());
    EXPECT_TRUE(menuButton->Flat());

    bar->SetShowCaptions(true);
    EXPECT_TRUE(button->ShowCaption()) << "without AutoShowHideCaptions the buttons keep theirs";
    bar->SetAutoShowHideCaptions(true);
    bar->SetShowCaptions(false);
    EXPECT_FALSE(button->ShowCaption());
    EXPECT_FALSE(menuButton->ShowCaption());
}

TEST_F(SkinToolBar, WhileDesigningTheButtonsFollowTheBarsEntry)
{
    auto* button = AddTo<TskSkinSpeedButton>(0, 40, 25);
    auto* menuButton = AddTo<TskSkinMenuSpeedButton>(40, 40, 25);
    auto* trackButton = AddTo<TskSkinMenuSpeedButton>(80, 40, 25);
    trackButton->SetTrackButtonMode(true);
    bar->SetSkinDataName(L"panel");
    EXPECT_EQ(button->SkinDataName(), L"toolbutton") << "only while designing";
    bar->SetDesigning(true);
    struct {
        const wchar_t* bar;
        const wchar_t *button, *menuButton, *trackButton;
    } cases[] = {
        {L"resizetoolpanel", L"resizetoolbutton", L"resizetoolbutton", L"resizetoolbutton"},
        {L"panel", L"resizebutton", L"resizebutton", L"resizebutton"},
        {L"bigtoolpanel", L"bigtoolbutton", L"bigtoolmenubutton", L"bigtoolmenutrackbutton"},
        {L"toolpanel", L"toolbutton", L"toolmenubutton", L"toolmenutrackbutton"},
    };
    for (const auto& c : cases) {
        bar->SetSkinDataName(c.bar);
        EXPECT_EQ(button->SkinDataName(), c.button) << StringToUtf8(c.bar);
        EXPECT_EQ(menuButton->SkinDataName(), c.menuButton) << StringToUtf8(c.bar);
        EXPECT_EQ(trackButton->SkinDataName(), c.trackButton) << StringToUtf8(c.bar);
    }
    bar->SetDesigning(false);
}

TEST_F(SkinToolBar, CaptionModesTakeTheirWidthsOnlyWhenBothAreSet)
{
    bar->SetWidthWithCaptions(280);
    bar->SetShowCaptions(true);
    EXPECT_EQ(bar->Width(), 300) << "only one width set";
    bar->SetWidthWithoutCaptions(120);
    bar->SetShowCaptions(false);
    EXPECT_EQ(bar->Width(), 120);
    bar->SetShowCaptions(true);
    EXPECT_EQ(bar->Width(), 280);
}

TEST_F(SkinToolBar, ChildrenSitInTheMiddleOfTheBar)
{
    bar->SetSkinData(skin.get());
    auto* button = AddTo<TskSkinSpeedButton>(0, 40, 25);
    auto* bevel = AddTo<TskSkinBevel>(40, 25, 21);
    auto* edit = AddTo<TEdit>(70, 80, 21);
    const RECT r = GetAdjustedClientRect(bar);
    const int middle = r.top + (r.bottom - r.top) / 2;
    EXPECT_EQ(button->Top(), middle - 25 / 2);
    EXPECT_EQ(bevel->Top(), middle - 21 / 2);
    bar->SetBounds(0, 0, 300, 60);
    const RECT taller = GetAdjustedClientRect(bar);
    const int newMiddle = taller.top + (taller.bottom - taller.top) / 2;
    EXPECT_EQ(button->Top(), newMiddle - 25 / 2) << "the bar's new height re-centres the buttons";
    EXPECT_EQ(edit->Top(), newMiddle - 21 / 2) << "and the other controls";

    bar->SetAdjustControls(false);
    bar->SetBounds(0, 0, 300, 43);
    bevel->SetBounds(40, 0, 25, 21);
    button->SetBounds(0, 0, 40, 25);
    EXPECT_EQ(button->Top(), 0) << "without AdjustControls the buttons stay";
    const RECT back = GetAdjustedClientRect(bar);
    EXPECT_EQ(bevel->Top(), back.top + (back.bottom - back.top) / 2 - 21 / 2) << "a bevel always centres";
}

TEST_F(SkinToolBar, GlyphlessButtonsShowTheBarsImages)
{
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap cell;
    cell.SetSize(16, 16);
    cell.Canvas()->Brush()->SetColor(clRed);
    cell.Canvas()->FillRect({0, 0, 16, 16});
    images.AddMasked(&cell, clFuchsia);
    auto* button = AddTo<TskSkinSpeedButton>(10, 30, 30);
    button->SetImageIndex(0);
    auto at = [&] {
        auto picture = Snapshot(bar);
        return PixelAt(*picture, button->Left() + 15, button->Top() + 15);
    };
    EXPECT_FALSE(SameColor(at(), clRed));
    bar->SetImages(&images);
    EXPECT_TRUE(SameColor(at(), clRed));
    EXPECT_EQ(bar->Images(), &images);
    bar->SetImages(nullptr);
    EXPECT_FALSE(SameColor(at(), clRed));
}

TEST_F(SkinToolBar, AListThatGoesIsForgotten)
{
    auto images = std::make_unique<TImageList>(nullptr);
    bar->SetImages(images.get());
    bar->SetHotImages(images.get());
    bar->SetDisabledImages(images.get());
    images.reset();
    EXPECT_EQ(bar->Images(), nullptr);
    EXPECT_EQ(bar->HotImages(), nullptr);
    EXPECT_EQ(bar->DisabledImages(), nullptr);
}

TEST_F(SkinToolBar, WithoutCanScrollChildrenPastTheEndGetNoScrollButtons)
{
    for (int i = 0; i < 5; ++i)
        AddTo<TskSkinSpeedButton>(i * 80, 80, 25);
    bar->SetBounds(0, 0, 299, 43);
    EXPECT_FALSE(bar->ScrollButtonsVisible());
    EXPECT_EQ(bar->ClientWidth(), bar->Width()) << "no non-client area";
}

TEST_F(SkinToolBar, ScrollButtonsStepTheChildrenWithinTheirExtent)
{
    bar->SetCanScroll(true);
    bar->SetScrollOffset(-1);
    bar->SetScrollTimerInterval(0);
    EXPECT_EQ(bar->ScrollOffset(), 0) << "a negative step is refused";
    EXPECT_EQ(bar->ScrollTimerInterval(), 50) << "a period of 0 is refused";
    bar->SetScrollOffset(50);
    TskSkinSpeedButton* first = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* button = AddTo<TskSkinSpeedButton>(i * 80, 80, 25);
        first = first ? first : button;
    }
    bar->SetBounds(0, 0, 300, 43);
    ASSERT_TRUE(bar->ScrollButtonsVisible());
    EXPECT_EQ(bar->ClientWidth(), 300 - 24) << "a 12-pixel button at each side";
    EXPECT_EQ(bar->ScrollMax(), 399);

    auto stepRight = [&] { bar->Perform(WM_NCLBUTTONUP, TskSkinToolBar::kRightScrollHit, 0); };
    auto stepLeft = [&] { bar->Perform(WM_NCLBUTTONUP, TskSkinToolBar::kLeftScrollHit, 0); };
    // At most ScrollMax - the laid-out width + 1 = 399 - 276 + 1.
    const int expectedRight[] = {50, 100, 124, 124};
    for (int expected : expectedRight) {
        stepRight();
        EXPECT_EQ(bar->ScrollPos(), expected);
        EXPECT_EQ(first->Left(), -expected) << "each step moves the children once";
    }
    for (int expected : {74, 24, 0, 0}) {
        stepLeft();
        EXPECT_EQ(bar->ScrollPos(), expected);
        EXPECT_EQ(first->Left(), -expected);
    }

    bar->Perform(WM_NCLBUTTONDOWN, TskSkinToolBar::kRightScrollHit, 0);
    bar->Perform(WM_TIMER, TskSkinToolBar::kScrollTimerId, 0);
    EXPECT_EQ(bar->ScrollPos(), 50) << "a held button steps on the timer";
    bar->Perform(WM_NCLBUTTONUP, TskSkinToolBar::kRightScrollHit, 0);

    bar->SetBounds(0, 0, 460, 43);
    EXPECT_FALSE(bar->ScrollButtonsVisible()) << "the children fit again";
    EXPECT_EQ(bar->ScrollPos(), 0);
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(bar->ClientWidth(), 460);
}

TEST_F(SkinToolBar, TheScrollButtonsAreHitInTheNonClientArea)
{
    bar->SetCanScroll(true);
    for (int i = 0; i < 5; ++i)
        AddTo<TskSkinSpeedButton>(i * 80, 80, 25);
    bar->SetBounds(0, 0, 300, 43);
    ASSERT_TRUE(bar->ScrollButtonsVisible());
    RECT window{};
    ::GetWindowRect(bar->Handle(), &window);
    auto hit = [&](int x) {
        return static_cast<int>(::SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + 20)));
    };
    EXPECT_EQ(hit(5), TskSkinToolBar::kLeftScrollHit);
    EXPECT_EQ(hit(295), TskSkinToolBar::kRightScrollHit);
    EXPECT_EQ(hit(150), HTCLIENT);
}

}  // namespace
