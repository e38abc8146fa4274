// The skinned push button: its pictures in every state with a skin and without, mouse and keyboard
// clicks, toggle groups, auto-repeat, the dialog keys, ModalResult ending a modal form, action links,
// the morph, the frame animation and the glow frame. Timers are ticked by the tests.
#include "skin/controls/SkinButton.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/LayerManager.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Timer.h"
#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

class SkinButton : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm();
    int clicks = 0;

    TskSkinButton* Add(const String& entry, int left = 10, int top = 10, TskSkinData* data = nullptr)
    {
        auto* button = new TskSkinButton(form.get());
        button->SetParent(form.get());
        button->SetSkinDataName(entry);
        button->SetBounds(left, top, 75, 25);
        button->OnClick = [this](TObject*) { ++clicks; };
        if (data)
            button->SetSkinData(data);
        return button;
    }
    // The face colour in the button's client area, away from caption and frame.
    static TColor Face(TskSkinButton* button)
    {
        auto picture = Snapshot(button);
        return PixelAt(*picture, 6, button->Height() / 2);
    }
    static void Press(TskSkinButton* button, int x = 10, int y = 10)
    {
        button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    }
    static void Release(TskSkinButton* button, int x = 10, int y = 10) { button->Perform(WM_LBUTTONUP, 0, At(x, y)); }
};

TEST_F(SkinButton, EachStateShowsItsPicture)
{
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 100, 100, 21);
    auto* button = Add(L"button", 10, 10, skin.get());
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "normal";
    button->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[1])) << "hot";
    button->SetDown(true);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[2])) << "pressed";
    button->SetDown(false);
    button->Perform(CM_MOUSELEAVE);
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[3])) << "focused";
    edit->SetFocus();
    button->SetEnabled(false);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[4])) << "disabled";
}

TEST_F(SkinButton, TheDefaultButtonShowsActiveWhileTheFocusIsOnNoButton)
{
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 100, 100, 21);
    auto* ok = Add(L"button", 10, 10, skin.get());
    auto* other = Add(L"button", 100, 10, skin.get());
    ok->SetDefault(true);
    edit->SetFocus();
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(edit));
    EXPECT_TRUE(ok->ActiveDefault());
    EXPECT_TRUE(SameColor(Face(ok), kButtonFaces[1])) << "default: drawn active";
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(clicks, 1) << "Enter clicks the default button";

    other->SetFocus();
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(other));
    EXPECT_FALSE(ok->ActiveDefault());
    EXPECT_TRUE(other->ActiveDefault());
    EXPECT_TRUE(SameColor(Face(ok), kButtonFaces[0])) << "another button has the focus: drawn normal";
    int otherClicks = 0;
    other->OnClick = [&](TObject*) { ++otherClicks; };
    form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(otherClicks, 1) << "Enter clicks the focused button";
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkinButton, PlainLookWithoutASkin)
{
    auto* button = Add(L"button");
    auto picture = Snapshot(button);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 0, 0), ColorToRGB(clBtnShadow))) << "idle frame";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 5, 12), ColorToRGB(clBtnFace)));
    button->Perform(CM_MOUSEENTER);
    picture = Snapshot(button);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 0, 0), 0x00800000)) << "hot frame";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 5, 12), 0x00D2BDB6));
    button->SetDown(true);
    picture = Snapshot(button);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 5, 12), 0x00B59385)) << "pressed fill";
}

TEST_F(SkinButton, ClickOnReleaseInsideOnly)
{
    auto* button = Add(L"button", 10, 10, skin.get());
    Press(button);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(clicks, 0);
    Release(button);
    EXPECT_EQ(clicks, 1) << "one click on release inside";
    EXPECT_FALSE(button->Down());

    Press(button);
    button->Perform(CM_MOUSELEAVE);
    Release(button, 200, 200);
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    EXPECT_FALSE(button->Down());
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[3])) << "drawn up (focused by the press)";
}

TEST_F(SkinButton, KeyboardClicks)
{
    auto* button = Add(L"button", 10, 10, skin.get());
    button->SetFocus();
    button->Perform(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(clicks, 0);
    button->Perform(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(clicks, 1) << "space clicks on its release";
    button->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(clicks, 2) << "return clicks at once";

    button->SetRepeatMode(true);
    button->Perform(WM_KEYDOWN, VK_SPACE, 0);
    button->Perform(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(clicks, 4) << "in repeat mode every key-down clicks";
}

TEST_F(SkinButton, EscapeClicksTheCancelButtonOnlyWithoutModifiers)
{
    auto* cancel = Add(L"button", 10, 10, skin.get());
    cancel->SetCancel(true);
    BYTE keys[256] = {};
    ::SetKeyboardState(keys);
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
    EXPECT_EQ(clicks, 1);
    for (const int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        keys[modifier] = 0x80;
        ::SetKeyboardState(keys);
        cancel->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
        keys[modifier] = 0;
        ::SetKeyboardState(keys);
    }
    EXPECT_EQ(clicks, 1) << "Shift, Ctrl or Alt held: no click";
    cancel->SetCanFocused(false);
    cancel->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
    EXPECT_EQ(clicks, 1) << "a button that cannot take the focus is no cancel button";
}

TEST_F(SkinButton, AcceleratorFocusesAndClicks)
{
    auto* button = Add(L"button", 10, 10, skin.get());
    button->SetCaption(L"&Save");
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, L's', 0), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->Focused());
}

TEST_F(SkinButton, ModalResultEndsTheModalForm)
{
    TForm dialog(nullptr);
    dialog.SetBounds(60, 60, 240, 120);
    auto* ok = new TskSkinButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetBounds(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
    ok->SetSkinData(skin.get());
    const HWND handle = ok->Handle();
    ::PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ::PostMessageW(handle, WM_LBUTTONUP, 0, At(5, 5));
    forms_test::TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(SkinButton, ActionLinksRunTheActionUnlessTheButtonHasItsOwnHandler)
{
    TActionList actions(form.get());
    auto* action = new TAction(&actions);
    action->SetActionList(&actions);
    action->SetCaption(L"Run");
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    auto* button = Add(L"button", 10, 10, skin.get());
    button->OnClick = nullptr;
    button->SetAction(action);
    EXPECT_EQ(button->Caption(), L"Run");
    button->ButtonClick();
    EXPECT_EQ(executed, 1);

    button->OnClick = [this](TObject*) { ++clicks; };
    button->ButtonClick();
    EXPECT_EQ(executed, 1) << "a handler of its own runs instead";
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkinButton, TheActionsImageBecomesTheGlyph)
{
    TImageList images(form.get());
    images.SetWidth(16);
    images.SetHeight(16);
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(16, 16);
    picture->Canvas()->Brush()->SetColor(clRed);
    picture->Canvas()->FillRect({0, 0, 16, 16});
    images.Add(picture.get(), nullptr);
    TActionList actions(form.get());
    actions.SetImages(&images);
    auto* action = new TAction(&actions);
    action->SetActionList(&actions);
    action->SetImageIndex(0);
    auto* button = Add(L"button");
    button->SetAction(action);
    ASSERT_EQ(button->Glyph()->Width(), 16);
    EXPECT_TRUE(SameColor(button->Glyph()->Canvas()->Pixels(8, 8), clRed));
}

TEST_F(SkinButton, GroupedButtonsToggle)
{
    TskSkinButton* group[3];
    for (int i = 0; i < 3; ++i) {
        group[i] = Add(L"button", 10 + i * 80, 10, skin.get());
        group[i]->SetGroupIndex(1);
    }
    EXPECT_FALSE(group[0]->CanFocused());
    EXPECT_FALSE(group[0]->TabStop());
    Press(group[0]);
    Release(group[0]);
    EXPECT_TRUE(group[0]->Down());
    EXPECT_EQ(clicks, 1) << "a grouped button clicks when pressed";
    Press(group[1]);
    EXPECT_FALSE(group[0]->Down()) << "pressing the second releases the first";
    EXPECT_TRUE(group[1]->Down());
    EXPECT_EQ(clicks, 2);
    Release(group[1]);
    Press(group[1]);
    Release(group[1]);
    EXPECT_TRUE(group[1]->Down());
    EXPECT_EQ(clicks, 2) << "a down button without AllowAllUp clicks nothing more";

    group[1]->SetAllowAllUp(true);
    Press(group[1]);
    Release(group[1]);
    EXPECT_FALSE(group[1]->Down()) << "AllowAllUp: releasing on it sets it up";
    EXPECT_EQ(clicks, 3);
}

TEST_F(SkinButton, RepeatModeClicksWhileHeld)
{
    auto* button = Add(L"button", 10, 10, skin.get());
    button->SetRepeatMode(true);
    button->SetRepeatInterval(100);
    Press(button);
    ASSERT_NE(button->RepeatTimer(), nullptr);
    EXPECT_EQ(button->RepeatTimer()->Interval(), 500u);
    button->RepeatTimer()->Timer();
    EXPECT_EQ(clicks, 0) << "the first tick only sets the pace";
    EXPECT_EQ(button->RepeatTimer()->Interval(), 100u);
    for (int i = 0; i < 4; ++i)
        button->RepeatTimer()->Timer();
    EXPECT_EQ(clicks, 4);
    Release(button);
    EXPECT_EQ(clicks, 5) << "one more on release inside";
    EXPECT_EQ(button->RepeatTimer(), nullptr);
}

TEST_F(SkinButton, MissingStatePicturesFallBack)
{
    auto* button = Add(L"glowbutton", 10, 10, skin.get());
    button->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "no active picture: the normal one";
    button->SetDown(true);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "no down picture: the active one";
}

TEST_F(SkinButton, SettersRefuseWhatTheyMust)
{
    auto* button = Add(L"button");
    button->SetMargin(-2);
    EXPECT_EQ(button->Margin(), -1);
    button->SetMargin(3);
    EXPECT_EQ(button->Margin(), 3);
    EXPECT_EQ(button->Spacing(), 1);
    EXPECT_EQ(button->Width(), 75);
    EXPECT_EQ(button->Height(), 25);
    EXPECT_EQ(button->SkinDataName(), L"button");
    for (const wchar_t* name : {L"CanFocused", L"Default", L"Cancel", L"ModalResult", L"Down", L"GroupIndex",
                                L"AllowAllUp", L"RepeatMode", L"RepeatInterval", L"Glyph", L"NumGlyphs", L"ImageList",
                                L"ImageIndex", L"Layout", L"Margin", L"Spacing", L"UseSkinSize", L"UseSkinFontColor",
                                L"AlwaysShowLayeredFrame", L"OnClick", L"OnPaint", L"Caption", L"Action", L"SkinData",
                                L"DefaultFont", L"TabStop", L"OnEnter", L"OnKeyDown"})
        EXPECT_TRUE(IsPublishedProp(button, name)) << String(name).size();
}

TEST_F(SkinButton, StretchedFixedSizeButtonScalesItsPictureAndHasNoRegion)
{
    auto* button = Add(L"fixedbutton");
    button->SetUseSkinSize(false);
    button->SetSkinData(skin.get());
    button->SetBounds(10, 10, 90, 40);
    EXPECT_EQ(button->Width(), 90);
    EXPECT_EQ(button->Height(), 40);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(button->Handle(), region), ERROR);
    ::DeleteObject(region);
    auto picture = Snapshot(button);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 45, 20), kButtonFaces[0]));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 2, 2), 0x00404040));

    auto* skinSized = Add(L"fixedbutton", 10, 60, skin.get());
    EXPECT_EQ(skinSized->Width(), 30) << "with the skin's size";
}

TEST_F(SkinButton, PaintHookCanTakeOverTheCaption)
{
    auto* button = Add(L"button", 10, 10, skin.get());
    button->SetCaption(L"MMMMMMMM");
    int calls = 0;
    button->OnPaint = [&](TObject* sender, TCanvas*, RECT, bool, bool, bool& drawDefault) {
        EXPECT_EQ(sender, button);
        ++calls;
        drawDefault = false;
    };
    auto picture = Snapshot(button);
    EXPECT_GE(calls, 1);
    for (int x = 5; x < 70; ++x)
        EXPECT_TRUE(SameColor(PixelAt(*picture, x, 12), kButtonFaces[0])) << "no caption drawn at " << x;
}

TEST_F(SkinButton, MorphRunsFiveStepsEachWay)
{
    auto* button = Add(L"effectbutton", 10, 10, skin.get());
    button->Perform(CM_MOUSEENTER);
    ASSERT_NE(button->MorphTimer(), nullptr);
    for (int i = 0; i < 5; ++i)
        button->MorphTimer()->Timer();
    EXPECT_DOUBLE_EQ(button->MorphFactor(), 1.0);
    button->MorphTimer()->Timer();
    EXPECT_EQ(button->MorphTimer(), nullptr) << "at the end the timer goes";
    button->Perform(CM_MOUSELEAVE);
    button->MorphTimer()->Timer();
    button->MorphTimer()->Timer();
    EXPECT_NEAR(button->MorphFactor(), 0.6, 1e-9);
    const TColor halfway = Face(button);
    EXPECT_FALSE(SameColor(halfway, kButtonFaces[0], 8));
    EXPECT_FALSE(SameColor(halfway, kButtonFaces[1], 8)) << "between the two pictures";
    for (int i = 0; i < 4 && button->MorphTimer(); ++i)
        button->MorphTimer()->Timer();
    EXPECT_DOUBLE_EQ(button->MorphFactor(), 0.0);

    skin->SetEnableSkinEffects(false);
    button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(button->MorphTimer(), nullptr) << "effects off: no morph";
}

TEST_F(SkinButton, FrameAnimationRunsForwardOnEnterAndBackOnLeave)
{
    auto* button = Add(L"effectbutton", 10, 10, skin.get());
    skin->SetEnableSkinEffects(true);
    button->Perform(CM_MOUSEENTER);
    ASSERT_NE(button->AnimTimer(), nullptr);
    EXPECT_EQ(button->AnimTimer()->Interval(), 30u);
    std::vector<int> frames{button->AnimFrame()};
    while (button->AnimTimer()) {
        button->AnimTimer()->Timer();
        frames.push_back(button->AnimFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0}));
    button->Perform(CM_MOUSELEAVE);
    frames = {button->AnimFrame()};
    while (button->AnimTimer()) {
        button->AnimTimer()->Timer();
        frames.push_back(button->AnimFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(SkinButton, GlowFrameFollowsTheMouse)
{
    auto* button = Add(L"glowbutton", 20, 30, skin.get());
    button->Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    TskLayerManager* glow = button->LayerManager();
    ASSERT_TRUE(glow->Shown());
    RECT bounds{};
    ::GetWindowRect(glow->LayerWindow()->Handle(), &bounds);
    const POINT origin = button->ClientToScreen({0, 0});
    EXPECT_EQ(bounds.left, origin.x - 5);
    EXPECT_EQ(bounds.top, origin.y - 5);
    EXPECT_EQ(bounds.right - bounds.left, 42 - 30 + button->Width());
    EXPECT_EQ(bounds.bottom - bounds.top, 32 - 20 + button->Height());
    EXPECT_EQ(glow->TargetAlpha(), 200);

    button->Perform(CM_MOUSELEAVE);
    testing_support::PumpPending();
    EXPECT_FALSE(glow->Shown());

    button->Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    ASSERT_TRUE(glow->Shown());
    button->ResetSkinIndex();
    EXPECT_FALSE(glow->Shown()) << "a skin change hides the glow";

    skin->SetShowButtonGlowFrames(false);
    button->ApplySkin();
    button->Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    EXPECT_FALSE(glow->Shown()) << "glow frames off";
    button->SetAlwaysShowLayeredFrame(true);
    button->Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    EXPECT_TRUE(glow->Shown()) << "unless the button always shows its frame";
}

// The glow is a top-level window of its own: whatever takes the button from the user's sight takes
// the glow too, and it watches its form, which tells the button nothing when it is hidden or minimised.
TEST_F(SkinButton, TheGlowGoesWhenTheButtonCannotBeUsed)
{
    auto* button = Add(L"glowbutton", 20, 30, skin.get());
    TskLayerManager* glow = button->LayerManager();
    const auto hover = [&] {
        button->Perform(CM_MOUSEENTER);
        testing_support::PumpPending();
    };
    const auto leave = [&] {
        button->Perform(CM_MOUSELEAVE);
        testing_support::PumpPending();
    };
    hover();
    ASSERT_TRUE(glow->Shown());
    EXPECT_EQ(::GetWindow(glow->LayerWindow()->Handle(), GW_OWNER), form->Handle());
    EXPECT_TRUE(glow->FadeTimer()->Enabled());

    button->SetEnabled(false);
    EXPECT_FALSE(glow->Shown()) << "disabled";
    button->SetEnabled(true);
    leave();

    hover();
    button->SetVisible(false);
    EXPECT_FALSE(glow->Shown()) << "hidden";
    button->SetVisible(true);
    leave();

    button->Perform(CM_MOUSEENTER);
    button->SetEnabled(false);
    testing_support::PumpPending();
    EXPECT_FALSE(glow->Shown()) << "disabled before the posted show arrived";
    button->SetEnabled(true);
    leave();

    hover();
    ASSERT_TRUE(glow->Shown());
    skin->SetShowButtonGlowFrames(false);
    leave();
    EXPECT_FALSE(glow->Shown()) << "glow frames turned off while one shows";
    skin->SetShowButtonGlowFrames(true);

    const auto tickUntilFadedIn = [&] {
        for (int i = 0; i < 20 && glow->Shown() && glow->CurrentAlpha() != glow->TargetAlpha(); ++i)
            glow->FadeTimer()->Timer();
    };
    hover();
    tickUntilFadedIn();
    ASSERT_TRUE(glow->Shown());
    glow->FadeTimer()->Timer();
    EXPECT_TRUE(glow->Shown()) << "the form is on screen";
    ::ShowWindow(form->Handle(), SW_MINIMIZE);
    glow->FadeTimer()->Timer();
    EXPECT_FALSE(glow->Shown()) << "form minimised";
    ::ShowWindow(form->Handle(), SW_RESTORE);
    leave();

    hover();
    tickUntilFadedIn();
    form->Hide();
    glow->FadeTimer()->Timer();
    EXPECT_FALSE(glow->Shown()) << "form hidden";
}

TEST_F(SkinButton, SwitchingSkinsRepaintsWithTheNewEntry)
{
    auto office = LoadBuiltSkin(L"Office2007");
    auto ember = LoadBuiltSkin(L"Ember");
    auto* button = Add(L"button", 10, 10, office.get());
    const TColor officeFace = Face(button);
    button->ResetSkinIndex();
    button->SetSkinData(ember.get());
    EXPECT_EQ(button->SkinIndex(), ember->GetControlIndex(L"button"));
    EXPECT_FALSE(SameColor(Face(button), officeFace, 30)) << "the dark skin's face";
    button->SetSkinData(nullptr);
    button->LoadSkinEntry();
    EXPECT_TRUE(SameColor(Face(button), ColorToRGB(clBtnFace))) << "no skin: the plain look";
}

}  // namespace
