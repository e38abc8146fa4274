// Creating, skinning, re-skinning and freeing a thousand skinned controls leaves no GDI object and no
// window behind.
#include "rtl/StringList.h"
#include "skin/controls/GraphicSkinCustomControl.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class TGraphic : public TskGraphicSkinCustomControl {
public:
    using TskGraphicSkinCustomControl::TskGraphicSkinCustomControl;
};

class TBox : public TskSkinCustomControl {
public:
    using TskSkinCustomControl::TskSkinCustomControl;
};

// One control of each kind through its whole life: linked to a skin, painted, hovered (the button's
// glow window), switched to the other skin, painted again, freed.
void OneRound(TForm& form, TskSkinData& first, TskSkinData& second, int index)
{
    std::unique_ptr<TControl> controls[5];
    auto* button = new TskSkinButton(nullptr);
    button->SetSkinDataName(index % 2 ? L"glowbutton" : L"button");
    controls[0].reset(button);
    auto* box = new TBox(nullptr);
    box->SetSkinDataName(L"box9");  // a region from the mask
    controls[1].reset(box);
    auto* graphic = new TGraphic(nullptr);
    graphic->SetSkinDataName(L"boxplain");
    controls[2].reset(graphic);
    auto* label = new TskSkinStdLabel(nullptr);
    label->SetCaption(L"Label");
    controls[3].reset(label);
    auto* text = new TskSkinTextLabel(nullptr);
    text->Lines()->Add(L"Two");
    text->Lines()->Add(L"lines");
    controls[4].reset(text);
    for (auto& control : controls)
        control->SetParent(&form);
    button->SetCaption(L"OK");
    button->SetSkinData(&first);
    box->SetSkinData(&first);
    graphic->SetSkinData(&first);
    label->SetSkinData(&first);
    text->SetSkinData(&first);
    auto picture = Snapshot(&form);
    button->Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    button->ResetSkinIndex();
    box->ResetSkinIndex();
    graphic->ResetSkinIndex();
    button->SetSkinData(&second);
    box->SetSkinData(&second);
    graphic->SetSkinData(&second);
    label->SetSkinData(&second);
    text->SetSkinData(&second);
    box->SetBounds(0, 0, 90, 70);
    picture = Snapshot(&form);
    button->Perform(CM_MOUSELEAVE);
}

TEST(SkinControlLeaks, AThousandControlsLeaveNoGdiObjectsOrWindowsBehind)
{
    auto first = LoadTestSkin();
    auto second = LoadTestSkin();
    auto form = MakeHostForm();
    OneRound(*form, *first, *second, 1);  // the first round may make lasting objects (stock fonts, caches)
    testing_support::PumpPending();
    const DWORD gdiBefore = testing_support::LiveGdiObjects();
    const int windowsBefore = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)  // five controls a round
        OneRound(*form, *first, *second, i);
    testing_support::PumpPending();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiBefore + 5) << "a leak grows with every control";
    EXPECT_EQ(ThreadWindowCount(), windowsBefore);
}

// A tree and a report list with their bars: skinned, the header painted from the skin, re-skinned,
// the list's window made again with a new header, freed.
void ViewsRound(TForm& form, TskSkinData& first, TskSkinData& second)
{
    auto bar = std::make_unique<TskSkinScrollBar>(nullptr);
    bar->SetParent(&form);
    bar->SetKind(sbVertical);
    auto tree = std::make_unique<TskSkinCustomTreeView>(nullptr);
    tree->SetParent(&form);
    tree->SetVScrollBar(bar.get());
    for (int i = 0; i < 20; ++i)
        tree->Items()->Add(nullptr, L"Row");
    auto list = std::make_unique<TskSkinCustomListView>(nullptr);
    list->SetParent(&form);
    list->SetViewStyle(vsReport);
    list->Columns()->Add()->SetCaption(L"Name");
    list->Items()->Add()->SetCaption(L"Row");
    for (TskSkinData* skin : {&first, &second}) {
        tree->SetSkinData(skin);
        list->SetSkinData(skin);
        tree->UpdateScrollBars();
        TBitmap header;
        header.SetSize(200, 30);
        list->Perform(WM_SKIN_PAINT_HEADER, reinterpret_cast<WPARAM>(header.Canvas()->Handle()));
        list->SetViewStyle(vsList);
        list->SetViewStyle(vsReport);
        list->HandleNeeded();
    }
    auto picture = Snapshot(&form);
}

TEST(SkinControlLeaks, ViewsLeaveNoGdiObjectsOrWindowsBehind)
{
    auto first = LoadBuiltSkin(L"Default");
    auto second = LoadBuiltSkin(L"Ember");
    auto form = MakeHostForm();
    ViewsRound(*form, *first, *second);
    testing_support::PumpPending();
    const DWORD gdiBefore = testing_support::LiveGdiObjects();
    const int windowsBefore = ThreadWindowCount();
    for (int i = 0; i < 30; ++i)  // a window or GDI object a round would show well past the margin
        ViewsRound(*form, *first, *second);
    testing_support::PumpPending();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiBefore + 5) << "a leak grows with every view";
    EXPECT_EQ(ThreadWindowCount(), windowsBefore);
}

}  // namespace
