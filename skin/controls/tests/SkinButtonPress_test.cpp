// The press rules the push button and the speed button share, run on both: the release raises
// OnMouseUp only while the button is still shown after its click, and a release stops the repeat
// even when RepeatMode went off while the button was held; a press whose mouse capture is taken away
// (Alt+Tab, a box opened by a repeated click) comes up without a click and stops repeating.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/tests/SkinControlTesting.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

template <class TButton>
class SkinButtonPress : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm();
    int clicks = 0;
    int mouseUps = 0;

    TButton* Add()
    {
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 75, 25);
        button->OnClick = [this](TObject*) { ++clicks; };
        button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++mouseUps; };
        return button;
    }
    static void Press(TButton* button) { button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5)); }
    static void Release(TButton* button) { button->Perform(WM_LBUTTONUP, 0, At(5, 5)); }
};

using Buttons = ::testing::Types<TskSkinButton, TskSkinSpeedButton>;
TYPED_TEST_SUITE(SkinButtonPress, Buttons);

TYPED_TEST(SkinButtonPress, TheReleaseRaisesOnMouseUpOnlyWhileTheClickLeftTheButtonShown)
{
    struct {
        const char* click;
        void (*act)(TypeParam*);
        int mouseUps;
    } cases[] = {
        {"does nothing more", [](TypeParam*) {}, 1},
        {"hides the button", [](TypeParam* button) { button->SetVisible(false); }, 0},
        {"takes it off its parent", [](TypeParam* button) { button->SetParent(nullptr); }, 0},
    };
    for (const auto& c : cases) {
        this->mouseUps = 0;
        this->clicks = 0;
        TypeParam* button = this->Add();
        button->OnClick = [&](TObject*) {
            ++this->clicks;
            c.act(button);
        };
        this->Press(button);
        this->Release(button);
        EXPECT_EQ(this->clicks, 1) << c.click;
        EXPECT_EQ(this->mouseUps, c.mouseUps) << c.click;
        delete button;
    }
}

TYPED_TEST(SkinButtonPress, TheReleaseStopsTheRepeatEvenWhenRepeatModeWentOff)
{
    TypeParam* button = this->Add();
    button->SetRepeatMode(true);
    this->Press(button);
    ASSERT_NE(button->RepeatTimer(), nullptr);
    button->SetRepeatMode(false);
    this->Release(button);
    EXPECT_EQ(button->RepeatTimer(), nullptr);
    EXPECT_EQ(this->clicks, 1) << "the release clicks once";
}

TYPED_TEST(SkinButtonPress, LosingTheMouseEndsThePressAndTheRepeatWithoutAClick)
{
    auto elsewhere = MakeHostForm(60, 40);  // the window that takes the mouse away
    TypeParam* button = this->Add();
    button->SetRepeatMode(true);
    for (const bool byRepeatedClick : {false, true}) {
        this->clicks = 0;
        button->OnClick = [&](TObject*) {
            ++this->clicks;
            ::SetCapture(elsewhere->Handle());  // as a box opened by the click does
        };
        this->Press(button);
        ASSERT_TRUE(button->Down());
        ASSERT_NE(button->RepeatTimer(), nullptr);
        if (byRepeatedClick) {
            button->RepeatTimer()->Timer();  // the pause
            button->RepeatTimer()->Timer();  // the first repeated click
        } else {
            ::SetCapture(elsewhere->Handle());
        }
        ::ReleaseCapture();
        EXPECT_FALSE(button->Down()) << byRepeatedClick;
        EXPECT_EQ(button->RepeatTimer(), nullptr) << byRepeatedClick;
        EXPECT_EQ(this->clicks, byRepeatedClick ? 1 : 0);
        this->Release(button);
        EXPECT_EQ(this->clicks, byRepeatedClick ? 1 : 0) << "a later release clicks nothing";
    }
}

}  // namespace
