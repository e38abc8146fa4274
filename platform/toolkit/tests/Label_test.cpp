#include "toolkit/controls/Label.h"

#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using core_test::THost;

TEST(LabelTest, AcceleratorIsTheLetterAfterASingleAmpersand)
{
    struct Case { wchar_t key; const wchar_t* caption; bool expected; };
    for (const Case c : {Case{L'f', L"&File", true}, Case{L'F', L"&file", true}, Case{L'i', L"&File", false},
                         Case{L'b', L"Fish && &Bread", true}, Case{L'&', L"A && B", false},
                         Case{L'x', L"Exit&", false}, Case{L'x', L"", false}}) {
        EXPECT_EQ(IsAccel(c.key, c.caption), c.expected) << static_cast<int>(c.key);
    }
}

TEST(LabelTest, AutoSizeFollowsTheTextAndRightAlignedKeepsItsRightEdge)
{
    testing_support::TTestWindow window;
    THost host(window);
    auto* label = new TLabel(&host);
    label->SetParent(&host);
    label->SetBounds(100, 10, 65, 17);
    label->SetCaption(L"W");
    const int narrow = label->Width();
    label->SetCaption(L"WWWWWWWWWW");
    EXPECT_GT(label->Width(), narrow * 5);
    EXPECT_GT(label->Height(), 0);

    label->SetAlignment(taRightJustify);
    const int right = label->Left() + label->Width();
    label->SetCaption(L"W");
    EXPECT_EQ(label->Left() + label->Width(), right);

    label->SetAutoSize(false);
    label->SetCaption(L"WWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(label->Width(), narrow);
    // An empty caption still measures one line.
    label->SetAutoSize(true);
    label->SetCaption(L"");
    EXPECT_GT(label->Height(), 0);
}

TEST(LabelTest, AcceleratorFocusesTheFocusControlUntilThatIsFreed)
{
    testing_support::TTestWindow window{L"label", WS_OVERLAPPEDWINDOW | WS_VISIBLE};
    THost host(window);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    auto* label = new TLabel(&host);
    label->SetParent(&host);
    label->SetCaption(L"&Name");
    label->SetFocusControl(panel);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, L'n'), 1);
    EXPECT_TRUE(panel->Focused());
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, L'x'), 0);
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, L'n'), 0);
    delete panel;
    EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST(LabelTest, TransparentLabelLeavesItsBackgroundToTheParent)
{
    TLabel label(nullptr);
    EXPECT_FALSE(label.Transparent());
    EXPECT_TRUE(label.ControlStyle().Contains(csOpaque));
    label.SetTransparent(true);
    EXPECT_FALSE(label.ControlStyle().Contains(csOpaque));
}

TEST(ImageTest, DestRectPlacesThePicture)
{
    TImage image(nullptr);
    image.SetAutoSize(false);
    image.SetBounds(0, 0, 100, 50);
    image.Picture()->Bitmap()->SetSize(40, 20);
    struct Case { const char* label; bool stretch, proportional, center; RECT expected; };
    for (const Case& c : {Case{"as it is", false, false, false, {0, 0, 40, 20}},
                          Case{"centred", false, false, true, {30, 15, 70, 35}},
                          Case{"stretched", true, false, false, {0, 0, 100, 50}},
                          Case{"proportional and small: as it is", false, true, false, {0, 0, 40, 20}},
                          Case{"stretched in proportion", true, true, false, {0, 0, 100, 50}},
                          Case{"stretched in proportion, centred", true, true, true, {0, 0, 100, 50}}}) {
        SCOPED_TRACE(c.label);
        image.SetStretch(c.stretch);
        image.SetProportional(c.proportional);
        image.SetCenter(c.center);
        const RECT r = image.DestRect();
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    // A tall picture scaled into a wide image keeps its shape.
    image.Picture()->Bitmap()->SetSize(20, 100);
    image.SetStretch(true);
    image.SetProportional(true);
    image.SetCenter(true);
    const RECT r = image.DestRect();
    EXPECT_EQ(r.bottom - r.top, 50);
    EXPECT_EQ(r.right - r.left, 10);
    EXPECT_EQ(r.left, 45);
}

TEST(ImageTest, AutoSizeTakesThePicturesSizeAndCanvasMakesABitmap)
{
    TImage image(nullptr);
    image.SetBounds(0, 0, 30, 30);
    ASSERT_EQ(image.Picture()->Graphic(), nullptr);
    TCanvas* canvas = image.Canvas();  // a drawing buffer of the image's size
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(image.Picture()->Width(), 30);
    image.SetAutoSize(true);
    image.Picture()->Bitmap()->SetSize(64, 48);
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 48);
}

TEST(ControlActionTest, ClickRunsTheActionUnlessOnClickIsAHandlerOfItsOwn)
{
    TPanel panel(nullptr);
    auto* action = new TAction(&panel);
    int executed = 0;
    int clicked = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    panel.SetAction(action);
    EXPECT_EQ(panel.Action(), action);
    panel.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    panel.Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(executed, 1);
    panel.OnClick = [&](TObject*) { ++clicked; };
    panel.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    panel.Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(executed, 1);
    delete action;  // the control hears of it and unlinks
    EXPECT_EQ(panel.Action(), nullptr);
}

TEST(ControlActionTest, FreedPopupMenuIsForgotten)
{
    TPanel panel(nullptr);
    auto* menu = new TPopupMenu(nullptr);
    panel.SetPopupMenu(menu);
    EXPECT_EQ(panel.PopupMenu(), menu);
    delete menu;
    EXPECT_EQ(panel.PopupMenu(), nullptr);
}

}  // namespace
