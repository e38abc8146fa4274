// The colour button as a user meets it, under the real mouse: a click drops the palette, a swatch
// sets the colour and raises OnChangeColor, "Automatic" gives the automatic colour and "More
// colors..." opens the colour dialog. The palette opens on the entry of the current colour.
#include "skin/colour/SkinColorButton.h"
#include "skin/colour/SkinColorDialog.h"
#include "skin/colour/SkinTrackEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/tests/SkinFormTesting.h"
#include "skin/menus/SkinImagesMenu.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "rtl/Conversions.h"
#include "skin/form/SkinData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using testing_support::PumpUntil;

namespace {

constexpr int kAutomatic = 0;
constexpr int kFirstSwatch = 1;  // with "Automatic" shown
constexpr int kMoreColors = 41;

int SwatchOf(TColor color)
{
    const auto& colours = TskSkinColorButton::ButtonColors;
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == color)
            return static_cast<int>(i);
    return -1;
}

class SkinColorButton : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = skin_controls_test::MakeHostForm(200, 120);
    TskSkinColorButton* button = new TskSkinColorButton(form.get());
    std::vector<TColor> changes;

    SkinColorButton()
    {
        button->SetParent(form.get());
        button->SetBounds(20, 20, 33, 25);
        button->OnChangeColor = [this](TObject* sender) {
            EXPECT_EQ(sender, button);
            changes.push_back(button->ColorValue());
        };
        ::SetForegroundWindow(form->Handle());
        real_mouse::MoveTo(form->Left() + form->Width() + 100, form->Top() + form->Height() + 100);
        testing_support::TakeQueuedInput();
    }
    ~SkinColorButton() override
    {
        if (TskSkinImagesMenuPopupWindow* palette = Palette())
            palette->Hide(false);
        Application->ProcessMessages();
    }

    TskSkinImagesMenuPopupWindow* Palette() const { return button->PaletteMenu()->PopupWindow(); }
    static void ClickIn(HWND window, POINT point)
    {
        ::ClientToScreen(window, &point);
        real_mouse::MoveTo(point.x, point.y);
        // The move taken before the press: the button sees the mouse come onto it, as under a hand.
        testing_support::TakeQueuedInput();
        real_mouse::Click(point.x, point.y);
    }
    bool OpenPalette()
    {
        ClickIn(form->Handle(), {button->Left() + button->Width() / 2, button->Top() + button->Height() / 2});
        return PumpUntil([&] { return Palette() != nullptr; });
    }
    // A click on a palette entry; false when the palette did not close on it.
    bool Choose(int index)
    {
        const TRect cell = button->PaletteMenu()->ImagesItems()->Items(index)->ItemRect;
        ClickIn(Palette()->Handle(), {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        return PumpUntil([&] { return Palette() == nullptr; });
    }
};

// White on a light face and black on a dark one: the colour on the button's face stays set off from
// the face by its frame, in every skin and in the plain look.
TEST_F(SkinColorButton, TheFaceSwatchStandsOutWhateverItsColour)
{
    const TColor white = 0xFFFFFF, black = 0x000000;
    for (const wchar_t* skinName : {L"Default", L"Office2007", L"Ember", L""}) {
        SCOPED_TRACE(StringToUtf8(*skinName ? skinName : L"plain"));
        std::unique_ptr<TskSkinData> skin = *skinName ? skin_controls_test::LoadBuiltSkin(skinName) : nullptr;
        button->SetSkinData(skin.get());
        button->SetColorValue(white);
        auto light = skin_controls_test::Snapshot(form.get());
        button->SetColorValue(black);
        auto dark = skin_controls_test::Snapshot(form.get());

        // The swatch is where the two pictures differ.
        RECT swatch{light->Width(), light->Height(), 0, 0};
        for (int y = 0; y < light->Height(); ++y)
            for (int x = 0; x < light->Width(); ++x)
                if (skin_controls_test::PixelAt(*light, x, y) != skin_controls_test::PixelAt(*dark, x, y)) {
                    swatch.left = std::min<LONG>(swatch.left, x), swatch.top = std::min<LONG>(swatch.top, y);
                    swatch.right = std::max<LONG>(swatch.right, x + 1), swatch.bottom = std::max<LONG>(swatch.bottom, y + 1);
                }
        ASSERT_LT(swatch.left, swatch.right) << "no swatch on the face";
        EXPECT_GE(swatch.right - swatch.left, 8);
        EXPECT_GE(swatch.bottom - swatch.top, 8);
        // Every pixel around it sets it off, whichever its colour.
        int blurred = 0;
        auto setOff = [&](int x, int y) {
            if (skin_controls_test::ContrastRatio(skin_controls_test::PixelAt(*light, x, y), white) < 2.5 ||
                skin_controls_test::ContrastRatio(skin_controls_test::PixelAt(*dark, x, y), black) < 2.5)
                ++blurred;
        };
        for (int x = swatch.left - 1; x <= swatch.right; ++x) {
            setOff(x, swatch.top - 1);
            setOff(x, swatch.bottom);
        }
        for (int y = swatch.top; y < swatch.bottom; ++y) {
            setOff(swatch.left - 1, y);
            setOff(swatch.right, y);
        }
        EXPECT_EQ(blurred, 0) << "pixels around the swatch " << skin_controls_test::RectText(swatch)
                              << " that do not set it off";
    }
}

TEST_F(SkinColorButton, ASwatchSetsTheColourAndRaisesTheEventEvenForTheSameColour)
{
    const TColor blue = 0xFF0000;
    const int blueItem = kFirstSwatch + SwatchOf(blue);
    ASSERT_TRUE(OpenPalette());
    EXPECT_EQ(button->PaletteMenu()->ItemIndex(), kAutomatic) << "black is the automatic colour";
    ASSERT_TRUE(Choose(blueItem));
    EXPECT_EQ(button->ColorValue(), blue);
    EXPECT_EQ(changes, std::vector<TColor>{blue});

    ASSERT_TRUE(OpenPalette());
    EXPECT_EQ(button->PaletteMenu()->ItemIndex(), blueItem) << "the palette opens on the current colour";
    ASSERT_TRUE(Choose(blueItem));
    EXPECT_EQ(changes, (std::vector<TColor>{blue, blue}));
    EXPECT_FALSE(button->Down());
}

TEST_F(SkinColorButton, AutomaticGivesTheAutomaticColour)
{
    const TColor teal = 0x808000;  // also a swatch: "Automatic" comes first
    button->SetAutoColor(teal);
    button->BuildPalette();
    button->SetColorValue(0x0000FF);
    changes.clear();
    ASSERT_TRUE(OpenPalette());
    ASSERT_TRUE(Choose(kAutomatic));
    EXPECT_EQ(changes, std::vector<TColor>{teal});
    ASSERT_TRUE(OpenPalette());
    EXPECT_EQ(button->PaletteMenu()->ItemIndex(), kAutomatic);
}

TEST_F(SkinColorButton, MoreColorsOpensTheLinkedDialogAndOnlyOKSetsTheColour)
{
    TskSkinColorDialog dialog(nullptr);
    button->SetColorDialog(&dialog);
    button->SetColorValue(0x123456);
    changes.clear();
    for (const bool ok : {false, true}) {
        int shown = 0;
        dialog.OnShowWindow = [&](TObject*) {
            ++shown;
            EXPECT_EQ(dialog.Color(), button->ColorValue()) << "the dialog starts at the button's colour";
            dialog.RedEdit()->SetValue(200);
            TskSkinButton* close = ok ? dialog.OKButton() : dialog.CancelButton();
            const LPARAM centre = MAKELPARAM(close->Width() / 2, close->Height() / 2);
            ::PostMessageW(close->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
            ::PostMessageW(close->Handle(), WM_LBUTTONUP, 0, centre);
        };
        ASSERT_TRUE(OpenPalette());
        EXPECT_EQ(button->PaletteMenu()->ItemIndex(), kMoreColors) << "a colour not in the palette";
        ASSERT_TRUE(Choose(kMoreColors));
        ASSERT_TRUE(PumpUntil([&] { return shown == 1; })) << ok;
        // The dialog runs its own loop, inside the message that opened it: the colour is set (or not)
        // once that loop has ended and the dialog's window gone.
        ASSERT_TRUE(PumpUntil([&] { return dialog.Window() == nullptr; })) << ok << ": the dialog closes";
        EXPECT_EQ(changes, ok ? std::vector<TColor>{0x1234C8} : std::vector<TColor>{}) << ok;
        EXPECT_EQ(button->ColorValue(), ok ? 0x1234C8 : 0x123456) << ok;
    }
}

bool g_temporaryDialogSeen = false;

TEST_F(SkinColorButton, WithoutADialogATemporaryOneOpens)
{
    button->SetColorValue(0x123456);
    changes.clear();
    // The temporary dialog is the button's own: close it as a user would, by its window.
    g_temporaryDialogSeen = false;
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND dialog = ::FindWindowW(nullptr, L"Set color")) {
            g_temporaryDialogSeen = true;
            ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        }
    });
    ASSERT_TRUE(OpenPalette());
    ASSERT_TRUE(Choose(kMoreColors));
    const bool closed =
        PumpUntil([] { return g_temporaryDialogSeen && ::FindWindowW(nullptr, L"Set color") == nullptr; });
    ::KillTimer(nullptr, closer);
    EXPECT_TRUE(closed);
    EXPECT_EQ(button->ColorValue(), 0x123456);
    EXPECT_TRUE(changes.empty()) << "a cancelled dialog changes nothing";
}

TEST_F(SkinColorButton, ThePaletteOpensOnTheEntryOfTheCurrentColour)
{
    const TColor white = 0xFFFFFF;
    ASSERT_EQ(ColorToRGB(clWindow), white) << "the system colour this case matches";
    const int whiteSwatch = SwatchOf(white);
    struct {
        const char* what;
        bool showAuto, showMore;
        TColor value;
        int selected;
    } cases[] = {
        {"a swatch", true, true, 0x0000FF, kFirstSwatch + SwatchOf(0x0000FF)},
        {"a system colour matched by its RGB", true, true, clWindow, kFirstSwatch + whiteSwatch},
        {"the automatic colour before the equal swatch", true, true, 0, kAutomatic},
        {"not in the palette", true, true, 0x123456, kMoreColors},
        {"no \"More colors...\"", true, false, white, kFirstSwatch + whiteSwatch},
        {"no \"Automatic\"", false, true, white, whiteSwatch},
        {"neither entry and no swatch", false, false, 0x123456, -1},
    };
    for (const auto& c : cases) {
        button->SetShowAutoColor(c.showAuto);
        button->SetShowMoreColor(c.showMore);
        button->SetColorValue(c.value);
        TskSkinImagesMenu* palette = button->PaletteMenu();
        palette->OnMenuPopup(palette);
        EXPECT_EQ(palette->ItemIndex(), c.selected) << c.what;
    }
}

TEST_F(SkinColorButton, WithoutAutomaticTheSwatchesKeepTheirImages)
{
    button->SetShowAutoColor(false);
    TskImagesMenuItems* items = button->PaletteMenu()->ImagesItems();
    ASSERT_EQ(items->Count(), 41);
    EXPECT_EQ(items->Items(0)->ImageIndex(), 1);
    EXPECT_EQ(items->Items(0)->Tag, 0x000000);
    EXPECT_EQ(items->Items(39)->Tag, 0xFFFFFF);
    EXPECT_EQ(items->Items(40)->Caption(), L"More colors...");
    EXPECT_TRUE(items->Items(40)->Button());
    EXPECT_EQ(button->SwatchImages()->Count(), 41) << "a black image 0 that no entry shows";

    button->SetShowAutoColor(true);
    EXPECT_EQ(items->Items(0)->Caption(), L"Automatic");
    EXPECT_EQ(items->Count(), 42);
}

TEST_F(SkinColorButton, SettingTheColourWhileLoadingRaisesNoEvent)
{
    auto* loaded = new TskSkinColorButton(form.get());
    int events = 0;
    loaded->OnChangeColor = [&](TObject*) { ++events; };
    {
        TComponentLoading loading(loaded);
        loaded->SetColorValue(0x00FF00);
        loading.Finish();
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(loaded->ColorValue(), 0x00FF00);
    loaded->SetColorValue(0x00FF00);
    EXPECT_EQ(events, 1) << "afterwards even the same colour raises it";
}

}  // namespace
