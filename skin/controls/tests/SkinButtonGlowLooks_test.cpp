// A hovered button's glow as the display shows it, in each skin the build makes: on the test display
// (Wine's X11 without a compositor, which shows a translucent window's colours unblended) the glow's
// faint edge was a black halo around the button. The box's two buttons are hovered one after the other,
// as a user moves from Yes to No: the second glow must not carry the first one's picture.
// CV_UPDATE_GOLDEN=1 writes the golden pictures.
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/LayerManager.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/tests/ScreenBytes.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

TskSkinButton* ButtonOf(TskMessageForm& form, const wchar_t* name)
{
    return dynamic_cast<TskSkinButton*>(form.FindComponent(name));
}

// Hovers the button and lets its glow fade in completely.
TskLayerManager* Glowing(TskSkinButton& button)
{
    button.Perform(CM_MOUSEENTER);
    testing_support::PumpPending();
    TskLayerManager* glow = button.LayerManager();
    if (!glow->Shown())
        return nullptr;
    for (int tick = 0; tick < 30 && glow->CurrentAlpha() != glow->TargetAlpha(); ++tick)
        glow->FadeTimer()->Timer();
    return glow;
}

int Brightness(TColor color)
{
    const auto rgb = static_cast<unsigned>(color);
    return static_cast<int>((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF));
}

class SkinButtonGlowLooks : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinButtonGlowLooks, TheGlowLiesOverTheFormInTheSkinsColours)
{
    const String name = GetParam();
    std::unique_ptr<TskSkinData> skin = LoadBuiltSkin(name);
    skin->SetShowButtonGlowFrames(true);
    TFont font;
    font.SetName(L"Arial");
    font.SetHeight(14);
    TskMessageFormOptions options;
    options.defaultFont = &font;
    options.defaultButtonFont = &font;
    options.skinData = skin.get();
    options.ctrlSkinData = skin.get();
    auto form = CreateMessageForm(L"Stop the recording and quit?", skmtConfirmation, TskMsgDlgButtons{skmbYes, skmbNo},
                                  options);
    form->SetLeft(60);
    form->SetTop(60);
    form->Show();
    // Shown, its first show's layered stage over, and painted.
    const HWND window = form->Handle();
    ASSERT_TRUE(testing_support::PumpUntil([&] {
        return ::IsWindowVisible(window) && !(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    }));
    RECT formArea{};
    ::GetWindowRect(window, &formArea);
    TBitmap formPicture;
    ASSERT_TRUE(SettledOnDisplay(formArea, formPicture)) << "the form's paint settles";
    TskSkinButton* yes = ButtonOf(*form, L"Yes");
    TskSkinButton* no = ButtonOf(*form, L"No");
    ASSERT_TRUE(yes && no);

    ASSERT_NE(Glowing(*yes), nullptr) << "the skin's button has a glow";
    yes->Perform(CM_MOUSELEAVE);
    testing_support::PumpPending();
    TskLayerManager* glow = Glowing(*no);
    ASSERT_NE(glow, nullptr);
    RECT area{};
    ::GetWindowRect(glow->LayerWindow()->Handle(), &area);
    const POINT yesOrigin = yes->ClientToScreen({0, 0});
    const RECT shown{yesOrigin.x - 12, area.top - 4, area.right + 4, area.bottom + 4};
    TBitmap picture;
    ASSERT_TRUE(SettledOnDisplay(shown, picture)) << "the glow's paint settles";
    EXPECT_TRUE(MatchesGolden(picture, L"glow_" + name + L".png"));

    // Around the button, inside the glow: the skin's glow colour over the form's face, never dark
    // where the face is light (the halo was black: a tenth of the face's brightness and less).
    const POINT noOrigin = no->ClientToScreen({0, 0});
    const RECT button{noOrigin.x, noOrigin.y, noOrigin.x + no->Width(), noOrigin.y + no->Height()};
    const TColor face = PixelAt(picture, area.left - shown.left, area.top - shown.top);
    int darkPixels = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (::PtInRect(&button, POINT{x, y}))
                continue;
            if (Brightness(PixelAt(picture, x - shown.left, y - shown.top)) * 2 < Brightness(face))
                ++darkPixels;
        }
    EXPECT_EQ(darkPixels, 0) << "pixels of the glow darker than half the face " << std::hex
                             << static_cast<unsigned>(face);
    no->Perform(CM_MOUSELEAVE);
    testing_support::PumpPending();
    form->Hide();
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinButtonGlowLooks, testing::Values(L"Office2007", L"Default", L"Ember"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return std::string(info.param, info.param + wcslen(info.param));
                         });

}  // namespace
