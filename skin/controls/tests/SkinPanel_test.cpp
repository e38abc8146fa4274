// The skinned panels: the client area each look gives its children, the caption strip's check box
// and roll-up button, the skinned looks (frame, client texture, transparent) against pixels.
#include "skin/controls/SkinPanel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/SizeConstraints.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class SkinPanel : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(400, 300);

    template <typename P = TskSkinPanel>
    P* Add(int width = 200, int height = 120)
    {
        auto* panel = new P(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, width, height);
        return panel;
    }
    static RECT ClientArea(TskSkinPanel* panel) { return GetAdjustedClientRect(panel); }
    // A left click released at (x, y).
    static void ClickAt(TControl* control, int x, int y)
    {
        control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        control->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
};

TEST_F(SkinPanel, PlainClientAreaFollowsBorderAndCaption)
{
    struct {
        TskSkinBorderStyle border;
        bool caption;
        RECT want;
    } cases[] = {
        {bvNone, false, {0, 0, 200, 120}},
        {bvNone, true, {0, 22, 200, 120}},
        {bvFrame, false, {1, 1, 199, 119}},
        {bvLowered, true, {1, 23, 199, 119}},
    };
    auto* panel = Add();
    for (const auto& c : cases) {
        panel->SetBorderStyle(c.border);
        panel->SetCaptionMode(c.caption);
        const RECT got = ClientArea(panel);
        EXPECT_TRUE(::EqualRect(&got, &c.want)) << c.border << " " << c.caption << ": " << got.left << "," << got.top
                                                 << "," << got.right << "," << got.bottom;
    }
}

TEST_F(SkinPanel, RollingUpAPlainPanelKeepsTheCaptionAndRestoresEveryChild)
{
    auto* panel = Add();
    panel->SetCaptionMode(true);
    panel->SetRollUpMode(true);
    auto* shown = Add<TskSkinPanel>(20, 20);
    shown->SetParent(panel);
    auto* hidden = Add<TskSkinPanel>(20, 20);
    hidden->SetParent(panel);
    hidden->SetVisible(false);
    int changes = 0;
    panel->OnChangeRollUpState = [&](TObject*) { ++changes; };

    ClickAt(panel, 50, 10);  // in the caption strip
    EXPECT_TRUE(panel->RollUpState());
    EXPECT_EQ(panel->Height(), 23);
    EXPECT_EQ(panel->RealHeight(), 120);
    EXPECT_FALSE(shown->Visible());

    panel->SetRollUpState(false);
    EXPECT_EQ(panel->Height(), 120);
    EXPECT_EQ(panel->RealHeight(), -1);
    EXPECT_TRUE(shown->Visible());
    EXPECT_TRUE(hidden->Visible()) << "every child is shown again";
    EXPECT_EQ(changes, 2);

    ClickAt(panel, 50, 60);  // below the caption
    EXPECT_FALSE(panel->RollUpState());
}

TEST_F(SkinPanel, RollingUpAndDownKeepsTheSizeConstraints)
{
    auto* panel = Add();
    panel->SetCaptionMode(true);
    panel->SetRollUpMode(true);
    TSizeConstraints* c = panel->Constraints();
    c->SetMinWidth(40);
    c->SetMaxWidth(400);
    c->SetMinHeight(60);
    c->SetMaxHeight(300);
    panel->SetRollUpState(true);
    EXPECT_EQ(c->MinHeight(), 0) << "rolled up, the caption strip is lower than the least height";
    panel->SetRollUpState(false);
    EXPECT_EQ(panel->Height(), 120);
    EXPECT_EQ(c->MinWidth(), 40);
    EXPECT_EQ(c->MaxWidth(), 400);
    EXPECT_EQ(c->MinHeight(), 60);
    EXPECT_EQ(c->MaxHeight(), 300);
    panel->SetRollUpState(true);  // a second round trip as well
    panel->SetRollUpState(false);
    EXPECT_EQ(c->MinHeight(), 60);
    EXPECT_EQ(c->MaxHeight(), 300);
}

TEST_F(SkinPanel, RollUpWithoutRollUpModeOnlyRestoresTheSavedConstraints)
{
    auto* panel = Add();
    panel->Constraints()->SetMaxHeight(300);
    panel->SetRollUpState(true);
    EXPECT_FALSE(panel->RollUpState());
    EXPECT_EQ(panel->Constraints()->MaxHeight(), 0) << "nothing was saved before";
    EXPECT_EQ(panel->Height(), 120);
}

TEST_F(SkinPanel, CheckedModeEnablesTheChildren)
{
    auto* panel = Add();
    auto* child = Add<TskSkinPanel>(20, 20);
    child->SetParent(panel);
    int fired = 0;
    panel->OnChecked = [&](TObject*) { ++fired; };

    panel->SetChecked(false);
    EXPECT_TRUE(child->Enabled()) << "outside CheckedMode only the event";
    EXPECT_EQ(fired, 1);

    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    panel->SetRollUpMode(true);
    ClickAt(panel, 1, 1);  // the caption's edge counts
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(panel->RollUpState()) << "one click toggles both";
    panel->SetChecked(false);
    EXPECT_FALSE(child->Enabled());
    EXPECT_EQ(fired, 3);
}

TEST_F(SkinPanel, PlainLookDrawsFrameAndCheckBox)
{
    auto* panel = Add();
    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    panel->SetChecked(true);
    panel->SetCaption(L"Audio");
    auto picture = Snapshot(panel);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 0, 60), ColorToRGB(clBtnShadow)));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 100, 80), ColorToRGB(clBtnFace)));
    int marks = 0;  // the check mark inside the 14 x 14 box at x 5
    for (int y = 5; y < 18; ++y)
        for (int x = 7; x < 17; ++x)
            marks += SameColor(PixelAt(*picture, x, y), ColorToRGB(clBtnText), 30);
    EXPECT_GT(marks, 5);
    EXPECT_TRUE(MatchesGolden(*picture, L"panel_plain_checked.png"));
}

TEST_F(SkinPanel, SkinnedLooks)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        auto* panel = Add();
        panel->SetSkinData(skin.get());
        ASSERT_TRUE(panel->Skinned()) << String(name).size();
        const RECT area = ClientArea(panel);
        const TRect& nc = panel->NewClRect();
        EXPECT_EQ(area.left, nc.Left);
        EXPECT_EQ(area.bottom, nc.Bottom);
        EXPECT_GT(area.left, 0) << "the skin's frame is kept out of the children's area";
        auto picture = PrintWindowPicture(panel);
        EXPECT_TRUE(MatchesGolden(*picture, String(L"panel_") + name + L".png"));

        panel->SetBorderStyle(bvNone);
        const RECT whole = ClientArea(panel);
        EXPECT_EQ(whole.left, 0) << "a borderless nine-part panel shows only its texture";
        EXPECT_EQ(whole.right, panel->Width());
        auto texture = PrintWindowPicture(panel);
        EXPECT_TRUE(SameColor(PixelAt(*texture, 0, 0), PixelAt(*texture, 100, 60), 4)) << "no frame at the corner";
        delete panel;
    }
}

TEST_F(SkinPanel, TransparentPanelShowsWhatLiesUnderIt)
{
    auto skin = LoadBuiltSkin(L"Office2007");
    form->SetColor(0x0000FF00);
    auto* panel = Add();
    panel->SetSkinData(skin.get());
    panel->SetTransparentMode(true);
    auto picture = PrintWindowPicture(panel);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 100, 60), 0x0000FF00, 8)) << "the form's colour shows through";
    const RECT area = ClientArea(panel);
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.bottom, 118);
}

TEST_F(SkinPanel, SkinnedGroupBoxRollsUpToItsFrameAndCaption)
{
    auto skin = LoadBuiltSkin(L"Office2007");
    auto* group = Add<TskSkinGroupBox>();
    group->SetCaption(L"Audio");
    group->SetSkinData(skin.get());
    group->SetRollUpMode(true);
    ASSERT_TRUE(group->Skinned());
    auto picture = PrintWindowPicture(group);  // records where the caption lies
    const TRect caption = group->CaptionHitRect();
    EXPECT_GT(caption.Bottom, caption.Top);
    const int clientHeight = group->NewClRect().Bottom - group->NewClRect().Top;
    ClickAt(group, caption.Left + 5, caption.Top + 2);
    EXPECT_TRUE(group->RollUpState());
    EXPECT_EQ(group->Height(), 120 - clientHeight) << "the frame and caption stay";
    group->SetRollUpState(false);
    EXPECT_EQ(group->Height(), 120);
}

TEST_F(SkinPanel, TransparentCaptionStripTakesCheckClicks)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* panel = Add();
    panel->SetSkinData(skin.get());
    panel->SetTransparentMode(true);
    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    panel->SetCaption(L"Video");
    auto picture = PrintWindowPicture(panel);
    const TRect strip = panel->CaptionHitRect();
    EXPECT_EQ(strip.Left, 5);
    EXPECT_GT(strip.Bottom, 5);
    ClickAt(panel, 6, 2);
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(MatchesGolden(*picture, L"panel_transparent_caption.png"));
}

TEST_F(SkinPanel, GroupBoxAndPaintPanel)
{
    auto* group = Add<TskSkinGroupBox>();
    EXPECT_EQ(group->SkinDataName(), String(L"groupbox"));
    EXPECT_TRUE(group->CaptionMode());
    auto* paint = Add<TskSkinPaintPanel>();
    TRect seen{};
    paint->OnPanelPaint = [&](TCanvas* canvas, TRect r) {
        seen = r;
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect({r.Left, r.Top, r.Right, r.Bottom});
    };
    auto picture = Snapshot(paint);
    EXPECT_EQ(seen.Left, 1);
    EXPECT_EQ(seen.Bottom, 119);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 50, 50), clRed));
}

TEST_F(SkinPanel, PublishesItsProperties)
{
    auto* panel = Add();
    for (const wchar_t* name : {L"ImagePosition", L"TransparentMode", L"CaptionImageList", L"CaptionImageIndex",
                                L"RealHeight", L"AutoEnabledControls", L"CheckedMode", L"Checked", L"Glyph",
                                L"NumGlyphs", L"Spacing", L"DefaultAlignment", L"DefaultCaptionHeight", L"BorderStyle",
                                L"CaptionMode", L"RollUpMode", L"RollUpState", L"OnChecked", L"OnChangeRollUpState",
                                L"Caption", L"Align", L"SkinDataName", L"DefaultFont"})
        EXPECT_TRUE(IsPublishedProp(panel, name)) << String(name).size();
    auto* paint = Add<TskSkinPaintPanel>();
    EXPECT_TRUE(IsPublishedProp(paint, L"OnPanelPaint"));
}

}  // namespace
