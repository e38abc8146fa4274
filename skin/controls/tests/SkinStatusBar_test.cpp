// The status bar: the grip's share of the client area, its place and strokes, the hit test that
// offers the corner for sizing, the form's gate while maximized, and the plain and skinned looks.
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinColors.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace skin_controls_test;

namespace {

int CountColour(TBitmap& picture, const TRect& area, TColor colour)
{
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            count += PixelAt(picture, x, y) == colour;
    return count;
}

class SkinStatusBar : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 200);

    TskSkinStatusBar* Add()
    {
        auto* bar = new TskSkinStatusBar(form.get());
        bar->SetParent(form.get());
        return bar;
    }
    static LRESULT HitTest(TskSkinStatusBar* bar, int x, int y)
    {
        const POINT screen = bar->ClientToScreen({x, y});
        return bar->Perform(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
};

TEST_F(SkinStatusBar, DocksAtTheBottomWithoutAGrip)
{
    auto* bar = Add();
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 21);
    EXPECT_EQ(bar->Width(), 300);
    EXPECT_EQ(bar->Top(), 200 - 21);
    EXPECT_EQ(bar->BorderStyle(), bvNone);
    EXPECT_EQ(bar->SkinDataName(), String(L"statusbar"));
    EXPECT_FALSE(bar->SizeGrip());
    EXPECT_TRUE(bar->SizeGripEnabled());
    EXPECT_FALSE(bar->DrawFrameDirectly());
    EXPECT_EQ(RectText(GetAdjustedClientRect(bar)), "0,0,300,21");
    for (const wchar_t* name : {L"SizeGrip", L"BorderStyle", L"Caption", L"Align", L"SkinData", L"SkinDataName"})
        EXPECT_TRUE(IsPublishedProp(bar, name)) << String(name).size();
}

TEST_F(SkinStatusBar, PlainGripTakesASquareAndDrawsFiveStrokePairs)
{
    auto* bar = Add();
    auto* child = new TskSkinPanel(form.get());
    child->SetParent(bar);
    child->SetAlign(alClient);
    bar->SetSizeGrip(true);
    EXPECT_EQ(RectText(GetAdjustedClientRect(bar)), "0,0,279,21");
    EXPECT_EQ(child->Width(), 279) << "the children are realigned";
    EXPECT_EQ(RectText(bar->GetGripRect()), "281,0,300,19");
    auto picture = Snapshot(bar);
    const TRect grip{281, 0, 300, 21};
    // Pairs at 3, 6, 9, 12 and 15 pixels: dark strokes of 16, 13, 10, 7 and 4 pixels, light ones one shorter.
    EXPECT_EQ(CountColour(*picture, grip, ColorToRGB(clBtnShadow)), 50);
    EXPECT_EQ(CountColour(*picture, grip, ColorToRGB(clBtnHighlight)), 45);
    EXPECT_EQ(PixelAt(*picture, 284, 19), ColorToRGB(clBtnShadow)) << "the first stroke starts on the grip's bottom";
    EXPECT_TRUE(MatchesGolden(*picture, L"statusbar_plain.png"));
}

TEST_F(SkinStatusBar, HitTestOffersTheGripOnlyWhileItIsActive)
{
    auto* bar = Add();
    EXPECT_EQ(HitTest(bar, 295, 15), HTCLIENT) << "no grip: the library's answer";
    bar->SetSizeGrip(true);
    struct {
        int x, y;
        LRESULT want;
    } points[] = {{281, 0, HTBOTTOMRIGHT}, {299, 19, HTBOTTOMRIGHT}, {290, 10, HTBOTTOMRIGHT},
                  {280, 10, HTCLIENT},     {290, 20, HTCLIENT},      {10, 10, HTCLIENT}};
    for (const auto& p : points)
        EXPECT_EQ(HitTest(bar, p.x, p.y), p.want) << p.x << "," << p.y;

    // The form is maximized: no grip, no corner, the children get the whole width back.
    bar->SetSizeGripEnabled(false);
    EXPECT_EQ(HitTest(bar, 290, 10), HTCLIENT);
    EXPECT_EQ(RectText(GetAdjustedClientRect(bar)), "0,0,300,21");
    auto picture = Snapshot(bar);
    EXPECT_EQ(CountColour(*picture, {281, 0, 300, 21}, ColorToRGB(clBtnShadow)), 0);
    bar->SetSizeGripEnabled(true);
    EXPECT_EQ(HitTest(bar, 290, 10), HTBOTTOMRIGHT);
}

TEST_F(SkinStatusBar, BuiltInSkinsDrawTheirGripPictureOrLinesInTheirColours)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        auto* bar = Add();
        auto* child = new TskSkinPanel(form.get());  // any skinned control placed on the bar
        child->SetParent(bar);
        child->SetBounds(2, 2, 40, 17);
        bar->SetCaption(L"Ready");
        bar->SetSizeGrip(true);
        bar->SetSkinData(skin.get());
        ASSERT_TRUE(bar->Skinned());
        EXPECT_EQ(child->SkinData(), skin.get()) << "the bar hands its skin to its skinned children";
        auto picture = PrintWindowPicture(bar);
        const TRect grip = bar->GetGripRect();
        const bool lines = String(name) == L"Ember";  // the skin without a gripper picture
        if (!lines) {
            EXPECT_EQ(RectText(grip), "288,9,300,21") << "the picture's size in the corner";
            EXPECT_EQ(RectText(GetAdjustedClientRect(bar)), "0,0,288,21");
            EXPECT_EQ(CountColour(*picture, {0, 0, 300, 21}, clFuchsia), 0) << "the grip's background is see-through";
        } else {
            EXPECT_EQ(RectText(grip), "281,0,300,19");
            const TRect corner{281, 0, 300, 21};  // the strokes start on the grip's bottom edge
            EXPECT_EQ(CountColour(*picture, corner, static_cast<TColor>(skin->SkinColors().cbtnshadow)), 50);
        }
        EXPECT_TRUE(MatchesGolden(*picture, String(L"statusbar_") + name + L".png"));
        delete bar;
    }
}

}  // namespace
