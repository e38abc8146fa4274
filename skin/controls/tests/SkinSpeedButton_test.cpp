// The skinned speed button: its pictures in every state with a skin and without, the flat look,
// clicks on press and release, toggle groups, auto-repeat, action links, the accelerator, the
// events in order, the morph and the frame animation. Timers are ticked by the tests.
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skin_controls_test;

namespace {

constexpr TColor kHostColour = 0x0040A0A0;

// The surface the buttons sit on, of one colour.
class TSpeedButtonHost : public TskSkinCustomControl {
public:
    using TskSkinCustomControl::TskSkinCustomControl;
    TColor colour = kHostColour;
    void DrawPlainImage(TBitmap* bitmap) override
    {
        bitmap->Canvas()->Brush()->SetColor(colour);
        bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
    }
};

class SkinSpeedButton : public ::testing::Test {
protected:
    std::unique_ptr<TskSkinData> skin = LoadTestSkin();
    std::unique_ptr<TForm> form = MakeHostForm();
    TSpeedButtonHost* host = nullptr;
    int clicks = 0;

    void SetUp() override
    {
        host = new TSpeedButtonHost(form.get());
        host->SetControlStyle(host->ControlStyle() | csAcceptsControls);
        host->SetParent(form.get());
        host->SetBounds(0, 0, 300, 100);
    }

    TskSkinSpeedButton* Add(const String& entry, TskSkinData* data = nullptr, int left = 10)
    {
        auto* button = new TskSkinSpeedButton(form.get());
        button->SetParent(host);
        button->SetSkinDataName(entry);
        button->SetBounds(left, 10, 40, 25);
        button->OnClick = [this](TObject*) { ++clicks; };
        if (data)
            button->SetSkinData(data);
        return button;
    }
    // The colour in the button's client area, away from caption and frame.
    TColor Face(TskSkinSpeedButton* button)
    {
        auto picture = Snapshot(host);
        return PixelAt(*picture, button->Left() + 6, button->Top() + button->Height() / 2);
    }
    TColor FramePixel(TskSkinSpeedButton* button)
    {
        auto picture = Snapshot(host);
        return PixelAt(*picture, button->Left(), button->Top() + button->Height() / 2);
    }
    static void Press(TskSkinSpeedButton* button) { button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }
    static void Release(TskSkinSpeedButton* button) { button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); }
    static void Click(TskSkinSpeedButton* button)
    {
        button->Perform(CM_MOUSEENTER);
        Press(button);
        Release(button);
    }
};

TEST_F(SkinSpeedButton, EachStateShowsItsPicture)
{
    auto* button = Add(L"button", skin.get());
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "normal";
    button->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[1])) << "hot";
    Press(button);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[2])) << "pressed";
    Release(button);
    button->Perform(CM_MOUSELEAVE);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "released and left";
    button->SetEnabled(false);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[4])) << "disabled";
    button->SetEnabled(true);
    button->SetGroupIndex(1);
    button->SetDown(true);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[2])) << "a grouped button down shows down without the mouse";
}

TEST_F(SkinSpeedButton, MissingStatePicturesFallBack)
{
    auto* button = Add(L"glowbutton", skin.get());
    button->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "no active picture: the normal one";
    Press(button);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0])) << "no down picture: the active one";
}

TEST_F(SkinSpeedButton, PlainLookWithoutASkin)
{
    struct {
        const char* state;
        bool flat, hot, down;
        int group;
        TColor frame, fill;
    } cases[] = {
        {"normal", false, false, false, 0, clBtnShadow, clBtnFace},
        {"hot", false, true, false, 0, 0x00800000, 0x00D2BDB6},
        {"held", false, true, true, 0, 0x00800000, 0x00B59385},
        {"grouped down", false, false, true, 1, 0x00800000, 0x00B59385},
        {"flat hot", true, true, false, 0, 0x00800000, 0x00D2BDB6},
        {"flat idle", true, false, false, 0, kHostColour, kHostColour},
        {"flat, ungrouped down without the mouse", true, false, true, 0, kHostColour, kHostColour},
    };
    for (const auto& c : cases) {
        auto* button = Add(L"toolbutton");
        button->SetFlat(c.flat);
        button->SetGroupIndex(c.group);
        if (c.hot)
            button->Perform(CM_MOUSEENTER);
        button->SetDown(c.down);
        EXPECT_TRUE(SameColor(FramePixel(button), ColorToRGB(c.frame))) << c.state;
        EXPECT_TRUE(SameColor(Face(button), ColorToRGB(c.fill))) << c.state;
        delete button;
    }
}

TEST_F(SkinSpeedButton, FlatSkinnedIdleButtonHasNoBackgroundAndNoEffects)
{
    skin->SetEnableSkinEffects(true);
    auto* button = Add(L"effectbutton", skin.get());
    button->SetFlat(true);
    EXPECT_FALSE(button->ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(SameColor(Face(button), kHostColour));
    button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(button->MorphTimer(), nullptr);
    EXPECT_EQ(button->AnimTimer(), nullptr);
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[1])) << "hot at once";
    button->Perform(CM_MOUSELEAVE);
    button->SetFlat(false);
    EXPECT_TRUE(button->ControlStyle().Contains(csOpaque));
    EXPECT_TRUE(SameColor(Face(button), kButtonFaces[0]));
}

TEST_F(SkinSpeedButton, UngroupedClicksOnReleaseInsideOnly)
{
    auto* button = Add(L"button", skin.get());
    button->Perform(CM_MOUSEENTER);
    Press(button);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(clicks, 0) << "no click on the press";
    Release(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Down());

    Press(button);
    button->Perform(CM_MOUSELEAVE);
    int paints = 0;
    button->OnPaint = [&](TObject*, TCanvas*, RECT, bool, bool, bool&) { ++paints; };
    Release(button);
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(paints, 0) << "and no repaint";
}

TEST_F(SkinSpeedButton, EventsComeInOrder)
{
    for (int group : {0, 1}) {
        auto* button = Add(L"button", skin.get());
        button->SetGroupIndex(group);
        std::vector<String> events;
        button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back(L"down"); };
        button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back(L"up"); };
        button->OnMouseEnter = [&](TObject*) { events.push_back(L"enter"); };
        button->OnClick = [&](TObject*) { events.push_back(L"click"); };
        Click(button);
        EXPECT_EQ(events, (std::vector<String>{L"enter", L"down", L"click", L"up"})) << group;
        delete button;
    }
}

TEST_F(SkinSpeedButton, GroupedButtonsToggle)
{
    struct {
        bool allowAllUp;
        bool downAfterSecondClick;
        int clicksAfterTwo;
    } cases[] = {{false, true, 1}, {true, false, 2}};
    for (const auto& c : cases) {
        clicks = 0;
        auto* a = Add(L"button", skin.get(), 10);
        auto* b = Add(L"button", skin.get(), 60);
        for (auto* button : {a, b}) {
            button->SetGroupIndex(3);
            button->SetAllowAllUp(c.allowAllUp);
        }
        Click(a);
        EXPECT_TRUE(a->Down());
        EXPECT_EQ(clicks, 1) << "a grouped button clicks on the press";
        Click(a);
        EXPECT_EQ(a->Down(), c.downAfterSecondClick) << c.allowAllUp;
        EXPECT_EQ(clicks, c.clicksAfterTwo) << c.allowAllUp;
        a->SetDown(true);
        Click(b);
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(a->Down(), c.allowAllUp) << "AllowAllUp keeps the others down";
        delete a;
        delete b;
    }
}

TEST_F(SkinSpeedButton, RepeatModeClicksWhileHeld)
{
    auto* button = Add(L"button", skin.get());
    button->SetRepeatMode(true);
    button->SetRepeatInterval(100);
    button->Perform(CM_MOUSEENTER);
    Press(button);
    ASSERT_NE(button->RepeatTimer(), nullptr);
    EXPECT_EQ(button->RepeatTimer()->Interval(), 500u);
    button->RepeatTimer()->Timer();  // 500 ms: only the pace changes
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->RepeatTimer()->Interval(), 100u);
    for (int i = 0; i < 4; ++i)  // 600, 700, 800, 900 ms
        button->RepeatTimer()->Timer();
    EXPECT_EQ(clicks, 4);
    Release(button);
    EXPECT_EQ(clicks, 5) << "the release clicks in addition";
    EXPECT_EQ(button->RepeatTimer(), nullptr);

    Press(button);
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(button->RepeatTimer(), nullptr) << "leaving stops the repeat";
    button->Perform(CM_MOUSEENTER);
    EXPECT_NE(button->RepeatTimer(), nullptr) << "coming back while held starts it again";
    Release(button);
}

TEST_F(SkinSpeedButton, ActionLinksRunTheActionUnlessTheButtonHasItsOwnHandler)
{
    auto* list = new TActionList(form.get());
    auto* action = new TAction(form.get());
    action->SetActionList(list);
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    auto* button = Add(L"button", skin.get());
    button->SetAction(action);
    Click(button);
    EXPECT_EQ(executed, 0) << "its own OnClick wins";
    EXPECT_EQ(clicks, 1);
    button->OnClick = nullptr;
    Click(button);
    EXPECT_EQ(executed, 1);
}

TEST_F(SkinSpeedButton, TheAcceleratorClicksAnEnabledVisibleButton)
{
    auto* button = Add(L"button", skin.get());
    button->SetCaption(L"&Save");
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, L'x'), 0);
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, L's'), 1);
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, L's'), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkinSpeedButton, SettersAndPublishedProperties)
{
    auto* button = Add(L"button");
    EXPECT_EQ(button->Width(), 40);
    button->SetMargin(-2);
    EXPECT_EQ(button->Margin(), -1) << "below -1 is refused";
    button->SetMargin(3);
    EXPECT_EQ(button->Margin(), 3);

    button->SetWidthWithCaption(60);
    button->SetShowCaption(false);
    EXPECT_EQ(button->Width(), 40) << "only one width set: only a repaint";
    button->SetShowCaption(true);
    button->SetWidthWithoutCaption(25);
    button->SetShowCaption(false);
    EXPECT_EQ(button->Width(), 25);
    button->SetShowCaption(true);
    EXPECT_EQ(button->Width(), 60);

    EXPECT_FALSE(button->ControlStyle().Contains(csClickEvents));
    auto* fresh = new TskSkinSpeedButton(form.get());
    EXPECT_EQ(fresh->SkinDataName(), L"toolbutton");
    EXPECT_EQ(fresh->Width(), 25);
    EXPECT_EQ(fresh->Height(), 25);
    for (const wchar_t* name : {L"Down", L"GroupIndex", L"AllowAllUp", L"RepeatMode", L"RepeatInterval", L"Flat",
                                L"Glyph", L"NumGlyphs", L"ImageList", L"ImageIndex", L"Caption", L"ShowCaption",
                                L"WidthWithCaption", L"WidthWithoutCaption", L"Layout", L"Margin", L"Spacing",
                                L"UseSkinSize", L"UseSkinFontColor", L"OnPaint", L"OnClick", L"Action", L"Align",
                                L"SkinDataName", L"DefaultFont"})
        EXPECT_TRUE(IsPublishedProp(button, name)) << String(name).size();
}

TEST_F(SkinSpeedButton, GlyphFramesFollowTheState)
{
    auto* button = Add(L"button", skin.get());
    button->Glyph()->SetSize(4, 1);
    button->SetNumGlyphs(4);
    struct {
        bool down, mouseIn, enabled;
        int frame;
    } cases[] = {{true, true, true, 3}, {false, true, true, 4}, {false, false, true, 1},
                 {false, false, false, 2}, {true, false, true, 1}};
    for (const auto& c : cases) {
        button->SetEnabled(c.enabled);
        EXPECT_EQ(button->GetGlyphNum(c.down, c.mouseIn), c.frame) << c.down << c.mouseIn << c.enabled;
    }
    button->SetNumGlyphs(1);
    EXPECT_EQ(button->GetGlyphNum(false, false), 1) << "a single frame stands for the disabled one";
}

TEST_F(SkinSpeedButton, MorphRunsFiveStepsEachWay)
{
    skin->SetEnableSkinEffects(true);
    auto* button = Add(L"effectbutton", skin.get());
    button->Perform(CM_MOUSEENTER);
    ASSERT_NE(button->MorphTimer(), nullptr);
    for (int i = 0; i < 6 && button->MorphTimer(); ++i)
        button->MorphTimer()->Timer();
    EXPECT_DOUBLE_EQ(button->MorphFactor(), 1.0);
    EXPECT_EQ(button->MorphTimer(), nullptr);
    button->Perform(CM_MOUSELEAVE);
    while (button->AnimTimer())
        button->AnimTimer()->Timer();
    button->MorphTimer()->Timer();
    button->MorphTimer()->Timer();
    EXPECT_NEAR(button->MorphFactor(), 0.6, 1e-9);
    const TColor halfway = Face(button);
    EXPECT_FALSE(SameColor(halfway, kButtonFaces[0], 8));
    EXPECT_FALSE(SameColor(halfway, kButtonFaces[1], 8)) << "between the two pictures";
}

TEST_F(SkinSpeedButton, FrameAnimationRunsForwardOnEnterAndBackOnLeave)
{
    skin->SetEnableSkinEffects(true);
    auto* button = Add(L"effectbutton", skin.get());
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

// A bar that lends its image lists to the buttons on it.
class TImageBar : public TWinControl, public IskSpeedButtonBar {
public:
    using TWinControl::TWinControl;
    TCustomImageList* images = nullptr;
    TCustomImageList* hotImages = nullptr;
    TCustomImageList* disabledImages = nullptr;
    TCustomImageList* Images() const override { return images; }
    TCustomImageList* HotImages() const override { return hotImages; }
    TCustomImageList* DisabledImages() const override { return disabledImages; }
};

std::unique_ptr<TImageList> SolidImages(TComponent* owner, TColor colour)
{
    auto list = std::make_unique<TImageList>(owner);
    list->SetWidth(8);
    list->SetHeight(8);
    TBitmap image;
    image.SetSize(8, 8);
    image.Canvas()->Brush()->SetColor(colour);
    image.Canvas()->FillRect({0, 0, 8, 8});
    list->Add(&image, nullptr);
    return list;
}

TEST_F(SkinSpeedButton, InsideABarTheBarsImagesShow)
{
    auto* bar = new TImageBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(0, 0, 200, 60);
    auto normal = SolidImages(form.get(), clRed);
    auto hot = SolidImages(form.get(), clLime);
    auto disabled = SolidImages(form.get(), clBlue);
    bar->images = normal.get();
    auto* button = new TskSkinSpeedButton(form.get());
    button->SetParent(bar);
    button->SetBounds(10, 10, 40, 40);
    button->SetImageIndex(0);
    auto centre = [&] { return PixelAt(*Snapshot(bar), 30, 30); };
    EXPECT_TRUE(SameColor(centre(), clRed));
    button->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(SameColor(centre(), clRed)) << "no hot list: the normal one";
    bar->hotImages = hot.get();
    button->Repaint();
    EXPECT_TRUE(SameColor(centre(), clLime));
    bar->disabledImages = disabled.get();
    button->SetEnabled(false);
    EXPECT_TRUE(SameColor(centre(), clBlue)) << "the disabled list in its own colours";
}

}  // namespace

// A bar measures all its captions on one canvas: what one button's font left there must not change
// the next button's width, whatever the order.
TEST_F(SkinSpeedButton, CaptionWidthOnASharedCanvasEqualsItsOwnMeasure)
{
    auto* large = Add(L"button");
    large->SetCaption(L"Record the screen");
    large->SetUseSkinFont(false);
    large->DefaultFont()->SetHeight(-24);
    large->DefaultFont()->SetStyle({fsBold, fsItalic});
    auto* skinned = Add(L"button", skin.get(), 60);
    skinned->SetCaption(L"Record the screen");
    auto* empty = Add(L"button", nullptr, 110);
    empty->SetCaption(L"");
    ASSERT_GT(large->CaptionWidth(), skinned->CaptionWidth()) << "the two fonts must measure differently";
    const std::vector<std::vector<TskSkinSpeedButton*>> orders{{large, skinned, empty}, {skinned, large, empty},
                                                               {empty, skinned, large}};
    for (const auto& order : orders) {
        TBitmap scratch;
        scratch.SetSize(1, 1);
        for (TskSkinSpeedButton* button : order)
            EXPECT_EQ(button->CaptionWidth(scratch.Canvas()), button->CaptionWidth()) << button->Caption().c_str();
    }
    EXPECT_EQ(empty->CaptionWidth(), 0);
}
