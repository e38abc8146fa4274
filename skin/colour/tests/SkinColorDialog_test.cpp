// The colour dialog as a user meets it: every way to a colour moves all the other views to it, custom
// colours fill in rotation and stay only on OK, OK returns the colour and Cancel the old one.
#include "skin/colour/SkinColorDialog.h"
#include "skin/colour/ColorViewer.h"
#include "skin/colour/ColourPicture.h"
#include "skin/colour/PicturePixels.h"
#include "skin/colour/SkinColorGrid.h"
#include "skin/colour/SkinTrackEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Pen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using namespace skin_controls_test;

namespace {

// Runs `steps` on the built window, then presses OK or Cancel as a click on the button.
bool RunDialog(TskSkinColorDialog& dialog, const std::function<void(TskSkinColorDialog&)>& steps, bool ok)
{
    dialog.OnShowWindow = [&](TObject*) {
        steps(dialog);
        TskSkinButton* button = ok ? dialog.OKButton() : dialog.CancelButton();
        const LPARAM centre = MAKELPARAM(button->Width() / 2, button->Height() / 2);
        ::PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
        ::PostMessageW(button->Handle(), WM_LBUTTONUP, 0, centre);
    };
    return dialog.Execute();
}

std::string Fields(TskSkinColorDialog& d)
{
    std::string s;
    for (TskSkinTrackEdit* e : {d.RedEdit(), d.GreenEdit(), d.BlueEdit(), d.HueEdit(), d.SatEdit(), d.LightEdit()})
        s += std::to_string(e->Value()) + (e == d.LightEdit() ? "" : "/");
    return s;
}

void PressPicture(TskSkinColorDialog& d, int x, int y)
{
    d.Picture()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    d.Picture()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(SkinColorDialog, EveryWayToAColourMovesTheOtherViews)
{
    TskSkinColorDialog dialog(nullptr);
    dialog.SetColor(clRed);
    const bool ok = RunDialog(dialog, [](TskSkinColorDialog& d) {
        EXPECT_EQ(d.Window()->ClientHeight(), 343);
        EXPECT_EQ(Fields(d), "255/0/0/0/100/50") << "the start colour";
        EXPECT_EQ(d.BasicGrid()->ColorValue(), clRed);

        // The ring at nine o'clock: hue 90, saturation and lightness stay.
        PressPicture(d, 8, 97);
        EXPECT_EQ(Fields(d), "128/255/0/90/100/50") << "the ring";
        EXPECT_EQ(d.Viewer()->ColorValue(), RGBColor(128, 255, 0));

        // The square's left edge is grey at any hue.
        PressPicture(d, 44, 97);
        EXPECT_EQ(d.HueEdit()->Value(), 90) << "the square keeps the hue";
        EXPECT_EQ(d.SatEdit()->Value(), 0);
        EXPECT_EQ(d.Viewer()->ColorValue(), RGBColor(128, 128, 128));
        // A drag beyond the square stays on its edge.
        d.Picture()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        d.Picture()->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 300));
        d.Picture()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(190, 300));
        EXPECT_EQ(d.Viewer()->ColorValue(), clWhite) << "bottom right: full lightness";
        // A right press changes nothing.
        d.Picture()->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(8, 97));
        d.Picture()->Perform(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(100, 100));
        d.Picture()->Perform(WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
        EXPECT_EQ(d.Viewer()->ColorValue(), clWhite);

        // A basic colour.
        const TRect cell = d.BasicGrid()->Layout().CellRect(3);
        d.BasicGrid()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.Left + 2, cell.Top + 2));
        d.BasicGrid()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(cell.Left + 2, cell.Top + 2));
        EXPECT_EQ(Fields(d), "128/0/0/0/100/25") << "basic colour 3 (dark red)";
        EXPECT_EQ(d.Viewer()->ColorValue(), BasicColors[2]);

        // A typed red value, too big for the field.
        d.RedEdit()->SetFocus();
        d.RedEdit()->SelectAll();
        for (wchar_t c : std::wstring(L"300"))
            ::PostMessageW(d.RedEdit()->Handle(), WM_CHAR, c, 1);
        testing_support::PumpPending();
        EXPECT_EQ(Fields(d), "255/0/0/0/100/50") << "300 is 255";
        EXPECT_NEAR(d.Model().HSL().lightness, 0.5, 1e-9) << "the picture's model follows";
    }, true);
    EXPECT_TRUE(ok);
    EXPECT_EQ(dialog.Color(), clRed);
}

TEST(SkinColorDialog, ChangingSaturationKeepsTheTypedHue)
{
    TskSkinColorDialog dialog(nullptr);
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        d.HueEdit()->SetText(L"240");
        d.SatEdit()->SetText(L"100");
        d.LightEdit()->SetText(L"50");
        EXPECT_EQ(Fields(d), "0/0/255/240/100/50");
        for (const wchar_t* s : {L"3", L"17", L"55"}) {
            d.SatEdit()->SetText(s);
            EXPECT_EQ(d.HueEdit()->Value(), 240) << "saturation " << String(s).size();
            EXPECT_NEAR(d.Model().HSL().hue, 240 / 360.0, 1e-12);
        }
        d.LightEdit()->SetText(L"2");
        EXPECT_EQ(d.HueEdit()->Value(), 240);
    }, false);
}

TEST(SkinColorDialog, GreyShowsNoHueAndHalfLightness)
{
    TskSkinColorDialog dialog(nullptr);
    dialog.SetColor(0x808080);
    RunDialog(dialog, [](TskSkinColorDialog& d) { EXPECT_EQ(Fields(d), "128/128/128/0/0/50"); }, false);
    EXPECT_EQ(dialog.Color(), 0x808080) << "Cancel keeps the old colour";
}

// A system colour is an entry of the user's scheme: the window opens on the colour that entry has
// now, and OK gives it back as that colour, not as the entry's index read as bytes (clBtnFace was
// once RGB(15, 0, 0)).
TEST(SkinColorDialog, ASystemColourComesBackAsTheColourItStandsFor)
{
    for (const TColor system : {clBtnFace, clWindow, clHighlight, clWindowText}) {
        const TColor shown = ColorToRGB(system);
        TskSkinColorDialog dialog(nullptr);
        dialog.SetColor(system);
        const bool ok = RunDialog(dialog, [&](TskSkinColorDialog& d) {
            EXPECT_EQ(d.Viewer()->ColorValue(), shown) << std::hex << system;
            EXPECT_EQ(d.RedEdit()->Value(), GetRValue(shown)) << std::hex << system;
            EXPECT_EQ(d.BlueEdit()->Value(), GetBValue(shown)) << std::hex << system;
        }, true);
        EXPECT_TRUE(ok);
        EXPECT_EQ(dialog.Color(), shown) << std::hex << system;
    }
}

// OK and Cancel close the window at its right edge, OK the default; the add button sits under the
// custom colours it fills.
TEST(SkinColorDialog, OKAndCancelSitAtTheRightUnderThePicture)
{
    TskSkinColorDialog dialog(nullptr);
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        const int pictureRight = d.Picture()->Parent()->Left() + d.Picture()->Parent()->Width();
        EXPECT_EQ(d.CancelButton()->Left() + d.CancelButton()->Width(), pictureRight);
        EXPECT_LT(d.OKButton()->Left() + d.OKButton()->Width(), d.CancelButton()->Left());
        EXPECT_GT(d.OKButton()->Left(), d.AddButton()->Left() + d.AddButton()->Width());
        EXPECT_TRUE(d.OKButton()->Default());
        EXPECT_TRUE(d.CancelButton()->Cancel());
        EXPECT_EQ(d.AddButton()->Left(), d.CustomGrid()->Left());
        EXPECT_EQ(d.AddButton()->Width(), d.CustomGrid()->Width());
    }, false);
}

TEST(SkinColorDialog, CustomColoursRotateAndStayOnlyOnOK)
{
    TskSkinColorDialog dialog(nullptr);
    const auto addThirteen = [](TskSkinColorDialog& d) {
        for (int i = 1; i <= 13; ++i) {
            d.RedEdit()->SetValue(i);
            d.AddButton()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            d.AddButton()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        EXPECT_EQ(d.CustomGrid()->CustomColor(1), RGBColor(13, 0, 0));
        EXPECT_EQ(d.CustomGrid()->CustomColor(2), RGBColor(2, 0, 0));
    };
    RunDialog(dialog, addThirteen, false);
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        EXPECT_EQ(d.CustomGrid()->CustomColor(1), clWhite) << "Cancel forgot them";
    }, false);
    EXPECT_TRUE(RunDialog(dialog, addThirteen, true));
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        EXPECT_EQ(d.CustomGrid()->CustomColor(1), RGBColor(13, 0, 0)) << "OK kept them";
        EXPECT_EQ(d.CustomGrid()->AddCount(), 1);
        // Pressing a custom colour picks it everywhere.
        const TRect cell = d.CustomGrid()->Layout().CellRect(2);
        d.CustomGrid()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.Left + 3, cell.Top + 3));
        EXPECT_EQ(d.Viewer()->ColorValue(), RGBColor(2, 0, 0));
        EXPECT_EQ(d.RedEdit()->Value(), 2);
    }, false);
}

// The picture as the window showed it before its indicators moved into its pixels: the window's face,
// the ring and the square at the colour's hue, and white XOR circles drawn over it by the canvas.
std::unique_ptr<TBitmap> PictureWithCirclesDrawnOver(const THSLReals& colour)
{
    using namespace colour_picture;
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(kSize, kSize);
    TCanvas* canvas = picture->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, kSize, kSize});
    ::GdiFlush();
    PaintHueRing(PixelRowsOf(picture.get()), 0);
    PaintSaturationLightnessSquare(PixelRowsOf(picture.get()), 0, colour.hue);
    canvas->Pen()->SetColor(clWhite);
    canvas->Pen()->SetMode(pmXor);
    canvas->Brush()->SetStyle(bsClear);
    for (const TPoint p : {SquareIndicator(colour, 0), HueIndicator(colour, 0)})
        canvas->Ellipse(p.X - kIndicatorRadius, p.Y - kIndicatorRadius, p.X + kIndicatorRadius, p.Y + kIndicatorRadius);
    ::GdiFlush();
    return picture;
}

// How many pixels differ in their colour bytes.
int DifferingPixels(TBitmap* a, TBitmap* b)
{
    const TPixelRows rowsA = PixelRowsOf(a), rowsB = PixelRowsOf(b);
    int differing = 0;
    for (int y = 0; y < rowsA.height; ++y)
        for (int x = 0; x < rowsA.width; ++x)
            differing += std::memcmp(rowsA.bits + y * rowsA.stride + x * 4, rowsB.bits + y * rowsB.stride + x * 4, 3) != 0;
    return differing;
}

// The indicators live in the picture's own pixels, so that a paint is one blit: after every move the
// picture is pixel for pixel what the window showed when it drew the circles over the kept picture, with
// none left behind where they stood before.
TEST(SkinColorDialog, ThePictureShowsItsIndicatorsAsTheCanvasDrewThem)
{
    TskSkinColorDialog dialog(nullptr);
    dialog.SetColor(clRed);
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        struct {
            int x, y;
            const char* what;
        } presses[] = {{8, 97, "the ring at nine o'clock"}, {60, 120, "the square"}, {150, 44, "the square's corner"},
                       {97, 3, "the ring at twelve, its circle cut by the edge"}, {100, 100, "the square again"}};
        for (const auto& press : presses) {
            PressPicture(d, press.x, press.y);
            ::GdiFlush();
            const auto drawnOver = PictureWithCirclesDrawnOver(d.Model().HSL());
            EXPECT_EQ(DifferingPixels(d.Picture()->Picture()->Bitmap(), drawnOver.get()), 0) << press.what;
        }
    }, false);
}

TEST(SkinColorDialog, AroundTheRingThePictureShowsTheSkinnedWindowUnderIt)
{
    // Ember's window face is dark: the picture's corners show it, not the system's button face.
    std::unique_ptr<TskSkinData> ember = LoadBuiltSkin(L"Ember");
    for (TskSkinData* skin : {static_cast<TskSkinData*>(nullptr), ember.get()}) {
        TskSkinColorDialog dialog(nullptr);
        dialog.SetSkinData(skin);
        dialog.SetCtrlSkinData(skin);
        RunDialog(dialog, [skin](TskSkinColorDialog& d) {
            const TColor corner = d.Picture()->Picture()->Bitmap()->Canvas()->Pixels(1, 1);
            if (!skin) {
                EXPECT_EQ(corner, ColorToRGB(clBtnFace));
                return;
            }
            const int brightest = std::max({GetRValue(corner), GetGValue(corner), GetBValue(corner)});
            EXPECT_LT(brightest, 0x60) << std::hex << corner;
        }, false);
    }
}

TEST(SkinColorDialog, TheWindowTakesTheDialogsTranslucency)
{
    TskSkinColorDialog dialog(nullptr);
    dialog.SetAlphaBlend(true);
    dialog.SetAlphaBlendValue(150);
    RunDialog(dialog, [](TskSkinColorDialog& d) {
        TskSkinForm* skinForm = nullptr;
        for (int i = 0; i < d.Window()->ComponentCount() && !skinForm; ++i)
            skinForm = dynamic_cast<TskSkinForm*>(d.Window()->Components(i));
        ASSERT_NE(skinForm, nullptr);
        EXPECT_TRUE(skinForm->AlphaBlend());
        EXPECT_EQ(skinForm->AlphaBlendValue(), 150);
        EXPECT_FALSE(skinForm->AlphaBlendAnimation());
    }, false);
}

}  // namespace
