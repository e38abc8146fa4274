// Golden pictures of the push button and the labels, taken through WM_PRINT of a host panel:
// the button in each state (normal, hot, pressed, focused, disabled, default) and the labels enabled
// and disabled, and the speed buttons in each look, with each built-in skin and without a skin.
// CV_UPDATE_GOLDEN=1 writes them.
#include "rtl/StringList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/Edit.h"

#include <gtest/gtest.h>

using namespace skin_controls_test;

namespace {

// The surface the controls sit on: the skin's button face, or clBtnFace without a skin.
class TFaceHost : public TskSkinCustomControl {
public:
    using TskSkinCustomControl::TskSkinCustomControl;
    TskSkinData* skin = nullptr;
    void DrawPlainImage(TBitmap* bitmap) override
    {
        bitmap->Canvas()->Brush()->SetColor(skin ? static_cast<TColor>(skin->SkinColors().cbtnface) : clBtnFace);
        bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
    }
};

class SkinControlGoldens : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinControlGoldens, ButtonsAndLabelsLookAsTheirGoldenPicture)
{
    const String name = GetParam();
    std::unique_ptr<TskSkinData> skin = name == L"NoSkin" ? nullptr : LoadBuiltSkin(name);
    auto form = MakeHostForm(520, 120);
    auto* host = new TFaceHost(form.get());
    host->skin = skin.get();
    host->SetControlStyle(host->ControlStyle() | csAcceptsControls);
    host->SetParent(form.get());
    host->SetBounds(0, 0, 520, 120);
    auto* edit = new TEdit(form.get());  // takes the focus from the buttons
    edit->SetParent(form.get());
    edit->SetBounds(0, 200, 60, 21);

    const wchar_t* captions[] = {L"Normal", L"Hot", L"Pressed", L"Focused", L"Disabled", L"Default"};
    TskSkinButton* buttons[6];
    for (int i = 0; i < 6; ++i) {
        buttons[i] = new TskSkinButton(form.get());
        buttons[i]->SetParent(host);
        buttons[i]->SetBounds(8 + i * 84, 10, 78, 25);
        buttons[i]->SetCaption(captions[i]);
        buttons[i]->SetSkinData(skin.get());
    }
    buttons[1]->Perform(CM_MOUSEENTER);
    buttons[2]->Perform(CM_MOUSEENTER);
    buttons[2]->SetDown(true);
    buttons[3]->SetFocus();
    edit->SetFocus();
    buttons[3]->SetFocus();
    buttons[4]->SetEnabled(false);
    buttons[5]->SetDefault(true);
    // The default button as it shows while the focus is on a control that is no button.
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(edit));

    auto* label = new TskSkinStdLabel(form.get());
    label->SetParent(host);
    label->SetBounds(10, 50, 10, 10);
    label->SetCaption(L"Recording settings");
    label->SetSkinData(skin.get());
    auto* disabled = new TskSkinStdLabel(form.get());
    disabled->SetParent(host);
    disabled->SetBounds(180, 50, 10, 10);
    disabled->SetCaption(L"Disabled label");
    disabled->SetEnabled(false);
    disabled->SetSkinData(skin.get());
    auto* lines = new TskSkinTextLabel(form.get());
    lines->SetParent(host);
    lines->SetBounds(340, 46, 10, 10);
    lines->Lines()->Add(L"A text label");
    lines->Lines()->Add(L"of two lines");
    lines->SetSkinData(skin.get());

    auto picture = PrintWindowPicture(host);
    EXPECT_TRUE(MatchesGolden(*picture, name + L".png"));
}

// The speed buttons of a tool bar in each look: normal, hot, held, down in a group, disabled, flat at
// rest, flat and hot; the first with a glyph above its caption.
TEST_P(SkinControlGoldens, SpeedButtonsLookAsTheirGoldenPicture)
{
    const String name = GetParam();
    std::unique_ptr<TskSkinData> skin = name == L"NoSkin" ? nullptr : LoadBuiltSkin(name);
    auto form = MakeHostForm(520, 60);
    auto* host = new TFaceHost(form.get());
    host->skin = skin.get();
    host->SetControlStyle(host->ControlStyle() | csAcceptsControls);
    host->SetParent(form.get());
    host->SetBounds(0, 0, 520, 60);

    TBitmap glyph;
    glyph.SetSize(14, 14);  // a square on the glyph's transparent colour, taken from its bottom-left pixel
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect({0, 0, 14, 14});
    glyph.Canvas()->Brush()->SetColor(0x00B06020);
    glyph.Canvas()->FillRect({2, 2, 12, 12});
    const wchar_t* captions[] = {L"Record", L"Hot", L"Held", L"Down", L"Disabled", L"Flat", L"Flat hot"};
    TskSkinSpeedButton* buttons[7];
    for (int i = 0; i < 7; ++i) {
        buttons[i] = new TskSkinSpeedButton(form.get());
        buttons[i]->SetParent(host);
        buttons[i]->SetBounds(6 + i * 72, i == 0 ? 6 : 14, 68, i == 0 ? 44 : 25);
        buttons[i]->SetCaption(captions[i]);
        buttons[i]->SetSkinData(skin.get());
    }
    buttons[0]->SetGlyph(&glyph);
    buttons[0]->SetLayout(blGlyphTop);
    buttons[1]->Perform(CM_MOUSEENTER);
    buttons[2]->Perform(CM_MOUSEENTER);
    buttons[2]->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    buttons[3]->SetGroupIndex(1);
    buttons[3]->SetDown(true);
    buttons[4]->SetEnabled(false);
    buttons[5]->SetFlat(true);
    buttons[6]->SetFlat(true);
    buttons[6]->Perform(CM_MOUSEENTER);

    auto picture = PrintWindowPicture(host);
    EXPECT_TRUE(MatchesGolden(*picture, L"SpeedButton_" + name + L".png"));
    buttons[2]->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinControlGoldens, testing::Values(L"Office2007", L"Default", L"Ember", L"NoSkin"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return std::string(info.param, info.param + wcslen(info.param));
                         });

}  // namespace
