// The radio group: the buttons it makes of its lines, their layout down the columns, and the
// selection with the events it fires.
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "rtl/StringList.h"
#include "skin/form/SkinData.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class SkinRadioGroup : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(400, 300);
    int clicks = 0;

    TskSkinRadioGroup* Add(int items, int width = 137, int height = 129)
    {
        auto* group = new TskSkinRadioGroup(form.get());
        group->SetParent(form.get());
        group->SetBounds(10, 10, width, height);
        group->SetBorderStyle(bvNone);
        for (int i = 0; i < items; ++i)
            group->Items()->Add(String(L"Item ") + std::to_wstring(i));
        group->OnClick = [this](TObject*) { ++clicks; };
        return group;
    }
};

TEST_F(SkinRadioGroup, FourItemsInOneColumn)
{
    auto* group = Add(4);
    ASSERT_EQ(group->ButtonCount(), 4);
    const int tops[] = {22, 48, 74, 100};
    for (int i = 0; i < 4; ++i) {
        TskGroupButton* button = group->Buttons(i);
        EXPECT_EQ(button->Left(), 1) << i;
        EXPECT_EQ(button->Top(), tops[i]) << i;
        EXPECT_EQ(button->Width(), 135) << i;
        EXPECT_EQ(button->Height(), 26) << i;
        EXPECT_TRUE(button->Visible());
        EXPECT_EQ(button->Caption(), String(L"Item ") + std::to_wstring(i));
    }
}

TEST_F(SkinRadioGroup, FiveItemsRunDownTwoColumns)
{
    auto* group = Add(5, 200, 112);
    group->SetColumns(2);
    const int bh = (112 - 22) / 3;
    const int bw = 200 / 2 - 2;
    const struct {
        int left, top;
    } want[] = {{1, 22}, {1, 22 + bh}, {1, 22 + 2 * bh}, {1 + bw, 22}, {1 + bw, 22 + bh}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(group->Buttons(i)->Left(), want[i].left) << i;
        EXPECT_EQ(group->Buttons(i)->Top(), want[i].top) << i;
    }
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(20);
    EXPECT_EQ(group->Columns(), 16);
}

TEST_F(SkinRadioGroup, SelectionAndItsEvents)
{
    auto* group = Add(4);
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 3) << "clamped to the last button";
    EXPECT_EQ(clicks, 1);
    group->SetItemIndex(3);
    EXPECT_EQ(clicks, 1) << "the same value fires nothing";

    group->Buttons(1)->Toggle();
    EXPECT_EQ(group->ItemIndex(), 1) << "a checked button selects its line";
    EXPECT_FALSE(group->Buttons(3)->Checked()) << "and unchecks the others";
    EXPECT_EQ(clicks, 2);

    group->Items()->Add(L"Item 4");
    EXPECT_TRUE(group->Buttons(1)->Checked()) << "changing Items keeps the checked line";
    EXPECT_EQ(clicks, 2) << "without OnClick";

    group->SetItemIndex(2);
    group->Items()->Clear();
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->ButtonCount(), 0);
}

TEST_F(SkinRadioGroup, WhileAFormIsBuiltItemIndexWaitsForItemsAndFiresNothing)
{
    for (const bool indexFirst : {true, false}) {
        TskSkinRadioGroup* group = nullptr;
        {
            TComponentLoading loading(form.get());
            group = new TskSkinRadioGroup(form.get());
            group->SetParent(form.get());
            group->SetBounds(10, 10, 137, 129);
            group->OnClick = [this](TObject*) { ++clicks; };
            if (indexFirst)
                group->SetItemIndex(2);
            for (int i = 0; i < 4; ++i)
                group->Items()->Add(String(L"Item ") + std::to_wstring(i));
            if (!indexFirst)
                group->SetItemIndex(2);
            loading.Finish();
        }
        EXPECT_EQ(group->ItemIndex(), 2) << indexFirst;
        EXPECT_TRUE(group->Buttons(2)->Checked()) << indexFirst;
        EXPECT_EQ(clicks, 0) << indexFirst << ": nothing is clicked while the form is built";
        delete group;
    }
}

TEST_F(SkinRadioGroup, SpaceOnAFocusedButtonSelects)
{
    auto* group = Add(3);
    group->Buttons(2)->SetFocus();
    group->Buttons(2)->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(group->ItemIndex(), 2);
    group->SetEnabled(false);
    EXPECT_FALSE(group->Buttons(0)->Enabled()) << "the buttons follow the group";
}

TEST_F(SkinRadioGroup, LooksAndProperties)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        auto* group = Add(3, 160, 100);
        group->SetCaption(L"Record");
        group->SetSkinData(skin.get());
        group->SetItemIndex(1);
        EXPECT_EQ(group->Buttons(0)->SkinData(), skin.get());
        auto picture = PrintWindowPicture(group);
        EXPECT_TRUE(MatchesGolden(*picture, String(L"radiogroup_") + name + L".png"));
        delete group;
    }
    auto* group = Add(2);
    for (const wchar_t* name : {L"Items", L"ItemIndex", L"Columns", L"Images", L"ButtonSkinDataName",
                                L"ButtonDefaultFont", L"OnClick", L"Caption", L"TabOrder", L"SkinDataName"})
        EXPECT_TRUE(IsPublishedProp(group, name)) << String(name).size();
}

}  // namespace
