// The check and radio boxes: values and grouping with the events they fire, mouse and keyboard,
// and the flat and full looks with and without a skin.
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace skin_controls_test;

namespace {

class SkinCheckRadioBox : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 200);
    std::vector<TskSkinCheckRadioBox*> clicked;

    TskSkinCheckRadioBox* Add(bool radio = false, int group = 0, int top = 10)
    {
        auto* box = new TskSkinCheckRadioBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, top, 150, 25);
        box->SetRadio(radio);
        box->SetGroupIndex(group);
        box->SetCaption(radio ? L"Radio" : L"Check");
        box->OnClick = [this](TObject* sender) { clicked.push_back(static_cast<TskSkinCheckRadioBox*>(sender)); };
        return box;
    }
    static void Click(TskSkinCheckRadioBox* box)
    {
        box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        box->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
};

TEST_F(SkinCheckRadioBox, ClicksToggleAndRadioBoxesOnlyCheck)
{
    auto* check = Add();
    Click(check);
    EXPECT_TRUE(check->Checked());
    Click(check);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicked.size(), 2u) << "a check box fires on every change";

    auto* radio = Add(true, 0, 40);
    clicked.clear();
    Click(radio);
    EXPECT_TRUE(radio->Checked());
    Click(radio);
    EXPECT_TRUE(radio->Checked()) << "clicked while checked stays checked";
    EXPECT_EQ(clicked.size(), 1u) << "and fires nothing";
}

TEST_F(SkinCheckRadioBox, GroupsUncheckTheirSiblings)
{
    struct {
        const char* what;
        bool radio;
        int group;
        bool otherStaysChecked;
        size_t clicks;  // of the pass that checks the second box
    } cases[] = {
        {"radio boxes of group 0 are independent", true, 0, true, 1},
        {"radio boxes of group 1 exclude each other; the unchecked one fires nothing", true, 1, false, 1},
        {"check boxes of one group exclude each other; the unchecked one fires", false, 1, false, 2},
    };
    for (const auto& c : cases) {
        auto* first = Add(c.radio, c.group);
        auto* second = Add(c.radio, c.group, 40);
        first->SetChecked(true);
        clicked.clear();
        second->SetChecked(true);
        EXPECT_EQ(first->Checked(), c.otherStaysChecked) << c.what;
        EXPECT_EQ(clicked.size(), c.clicks) << c.what;
        delete first;
        delete second;
    }
}

TEST_F(SkinCheckRadioBox, GrayedState)
{
    auto* box = Add();
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetChecked(false);
    EXPECT_EQ(box->State(), cbGrayed) << "unchecking a grayed box keeps it grayed";

    box->SetState(cbUnchecked);
    box->SetAllowGrayed(true);
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked};
    for (TCheckBoxState want : cycle) {
        Click(box);
        EXPECT_EQ(box->State(), want);
    }
}

TEST_F(SkinCheckRadioBox, KeyboardAndFocus)
{
    auto* box = Add();
    box->SetFocus();
    box->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(box->Checked()) << "space toggles the focused box";

    box->SetCanFocused(false);
    EXPECT_FALSE(box->TabStop());
    box->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(box->Checked()) << "without CanFocused space does nothing";

    box->SetCanFocused(true);
    box->SetCaption(L"&Remember");
    auto* other = Add(false, 0, 40);
    other->SetFocus();
    box->Perform(CM_DIALOGCHAR, L'r', 0);
    EXPECT_TRUE(box->Focused());
    EXPECT_FALSE(box->Checked()) << "the accelerator focuses and toggles";
}

TEST_F(SkinCheckRadioBox, FlatPlainLook)
{
    form->SetColor(clWhite);
    auto* box = Add();
    box->SetChecked(true);
    auto picture = Snapshot(box);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 3, 12), ColorToRGB(clBtnShadow))) << "the box frame";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 140, 3), clWhite)) << "the form shows through";
    EXPECT_TRUE(MatchesGolden(*picture, L"checkbox_plain_flat.png"));
    auto* radio = Add(true, 1, 40);
    radio->SetChecked(true);
    auto radioPicture = Snapshot(radio);
    EXPECT_TRUE(MatchesGolden(*radioPicture, L"radiobox_plain_flat.png"));
}

TEST_F(SkinCheckRadioBox, FlatSkinnedLooksShowTheBoxPictureOfEachState)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        auto* box = Add();
        box->SetSkinData(skin.get());
        ASSERT_TRUE(box->Skinned());
        auto unchecked = Snapshot(box);
        box->SetChecked(true);
        auto checked = Snapshot(box);
        box->Perform(CM_MOUSEENTER);
        auto hot = Snapshot(box);
        int differs = 0, hotDiffers = 0;
        for (int y = 5; y < 20; ++y)
            for (int x = 3; x < 18; ++x) {
                differs += !SameColor(PixelAt(*unchecked, x, y), PixelAt(*checked, x, y), 8);
                hotDiffers += !SameColor(PixelAt(*checked, x, y), PixelAt(*hot, x, y), 8);
            }
        EXPECT_GT(differs, 5) << "checked and unchecked differ";
        EXPECT_GT(hotDiffers, 5) << "the hot picture differs";
        EXPECT_TRUE(MatchesGolden(*hot, String(L"checkbox_hot_checked_") + name + L".png"));
        delete box;
    }
}

TEST_F(SkinCheckRadioBox, FullPlainLookFramesTheActiveBox)
{
    auto* box = Add();
    box->SetFlat(false);
    auto idle = Snapshot(box);
    EXPECT_TRUE(SameColor(PixelAt(*idle, 0, 0), ColorToRGB(clBtnFace)));
    box->Perform(CM_MOUSEENTER);
    auto hot = Snapshot(box);
    EXPECT_TRUE(SameColor(PixelAt(*hot, 0, 0), ColorToRGB(clBtnShadow))) << "framed while active";
}

// The full look morphs from the normal picture to the active one in fifths, one per tick of its
// 20 ms timer, and back when the pointer leaves.
TEST_F(SkinCheckRadioBox, FullSkinnedLookMorphsTowardsTheActivePicture)
{
    auto skin = LoadTestSkin();
    auto* box = Add();
    box->SetCaption(L"");
    box->SetFlat(false);
    box->SetSkinDataName(L"morphcheck");
    box->SetSkinData(skin.get());
    ASSERT_TRUE(box->Skinned());
    const int x = box->Width() - 8, y = box->Height() / 2;  // the face, away from the box picture
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(box), x, y), kButtonFaces[0], 4));

    auto tickUntilStopped = [box] {
        std::vector<double> factors;
        for (int i = 0; i < 10 && box->MorphTimer(); ++i) {
            box->MorphTimer()->Timer();
            factors.push_back(box->MorphFactor());
        }
        return factors;
    };
    box->Perform(CM_MOUSEENTER);
    ASSERT_NE(box->MorphTimer(), nullptr);
    box->MorphTimer()->Timer();
    box->MorphTimer()->Timer();
    EXPECT_DOUBLE_EQ(box->MorphFactor(), 0.4);
    const TColor halfway = PixelAt(*Snapshot(box), x, y);
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = (kButtonFaces[0] >> shift) & 0xFF, to = (kButtonFaces[1] >> shift) & 0xFF;
        const int got = (static_cast<int>(halfway) >> shift) & 0xFF;
        EXPECT_GE(got, std::min(from, to) - 2) << shift;
        EXPECT_LE(got, std::max(from, to) + 2) << shift;
    }
    EXPECT_FALSE(SameColor(halfway, kButtonFaces[0], 4)) << "on its way";
    EXPECT_EQ(tickUntilStopped(), (std::vector<double>{0.6, 0.8, 1.0, 1.0}));
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(box), x, y), kButtonFaces[1], 4));

    box->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(tickUntilStopped(), (std::vector<double>{0.8, 0.6, 0.4, 0.2, 0.0, 0.0}));
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(box), x, y), kButtonFaces[0], 4));

    // Without the skin's effects the look changes at once.
    skin->SetEnableSkinEffects(false);
    box->Perform(CM_MOUSEENTER);
    EXPECT_EQ(box->MorphTimer(), nullptr);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(box), x, y), kButtonFaces[1], 4));
}

TEST_F(SkinCheckRadioBox, PublishesItsProperties)
{
    auto* box = Add();
    for (const wchar_t* name : {L"WordWrap", L"AllowGrayed", L"State", L"Images", L"ImageIndex", L"UseSkinFontColor",
                                L"TabStop", L"CanFocused", L"Action", L"Radio", L"Checked", L"GroupIndex", L"Flat",
                                L"OnClick", L"Caption", L"SkinDataName", L"DefaultFont"})
        EXPECT_TRUE(IsPublishedProp(box, name)) << String(name).size();
    EXPECT_EQ(box->SkinDataName(), String(L"checkbox"));
    EXPECT_EQ(box->Width(), 150);
}

}  // namespace
