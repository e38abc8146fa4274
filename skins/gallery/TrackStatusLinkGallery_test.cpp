// The gallery of the track bar, status bar, link label and link image: for each skin we ship, and for
// the plain look, a panel of the skin's surface with a horizontal and a vertical track bar (one of
// them held by its thumb), link labels at rest, hovered, glowing and disabled, a link image, and a
// status bar with a link label on it and its size grip.
#include "skin/pixels/tests/GoldenPicture.h"

#include "rtl/Conversions.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace skin_controls_test;

void ExpectLooksLikeGolden(TBitmap& actual, const String& name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    const auto golden =
        std::filesystem::path(Utf8ToString(root ? root : ".")) / "skins" / "gallery" / "golden" / (name + L".png");
    ExpectGoldenPicture(actual, golden, name + L".actual.png");
}

// A 32 x 32 logo: a rounded teal badge with a white play mark.
void DrawLogo(TskSkinLinkImage* image)
{
    TCanvas* canvas = image->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect({0, 0, 32, 32});
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0x0F, 0x8B, 0x8D)));
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(0x0B, 0x6E, 0x70)));
    canvas->RoundRect(1, 1, 31, 31, 8, 8);
    canvas->Brush()->SetColor(clWhite);
    canvas->Pen()->SetColor(clWhite);
    canvas->Polygon({{12, 9}, {23, 16}, {12, 23}});
}

class TrackStatusLinkGallery : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        if (name != L"Plain")
            skin = LoadBuiltSkin(name);
    }
    TskSkinData* Skin() { return skin.get(); }

    String name;
    std::unique_ptr<TskSkinData> skin;
};

TEST_P(TrackStatusLinkGallery, LooksAsItsGoldenPicture)
{
    auto form = MakeHostForm(320, 230);
    auto* surface = new TskSkinPanel(form.get());
    surface->SetParent(form.get());
    surface->SetBorderStyle(bvNone);
    surface->SetBounds(0, 0, 320, 230);
    surface->SetSkinData(Skin());

    auto* horizontal = new TskSkinTrackBar(form.get());
    horizontal->SetParent(surface);
    horizontal->SetBounds(10, 10, 200, 22);
    horizontal->SetValue(30);
    auto* held = new TskSkinTrackBar(form.get());
    held->SetParent(surface);
    held->SetBounds(10, 40, 200, 22);
    held->SetValue(70);
    auto* vertical = new TskSkinTrackBar(form.get());
    vertical->SetParent(surface);
    vertical->SetVertical(true);
    vertical->SetSkinDataName(L"trackbar");
    vertical->SetBounds(280, 10, 22, 160);
    vertical->SetValue(60);
    for (auto* bar : {horizontal, held, vertical})
        bar->SetSkinData(Skin());

    const wchar_t* captions[] = {L"Visit the web site", L"Hovered link", L"Glowing link", L"Disabled link"};
    TskSkinLinkLabel* links[4] = {};
    for (int i = 0; i < 4; ++i) {
        links[i] = new TskSkinLinkLabel(form.get());
        links[i]->SetParent(surface);
        links[i]->SetCaption(captions[i]);
        links[i]->SetLeft(10);
        links[i]->SetTop(72 + 22 * i);
        links[i]->SetSkinData(Skin());
    }
    links[2]->SetGlowEffect(true);
    links[2]->SetAutoSize(false);
    links[2]->SetAutoSize(true);
    links[3]->SetTop(links[2]->Top() + links[2]->Height());
    links[3]->SetEnabled(false);

    auto* logo = new TskSkinLinkImage(form.get());
    logo->SetParent(surface);
    logo->SetBounds(200, 80, 32, 32);
    DrawLogo(logo);

    auto* status = new TskSkinStatusBar(form.get());
    status->SetParent(surface);
    status->SetSizeGrip(true);
    status->SetSkinData(Skin());
    auto* ready = new TskSkinLinkLabel(form.get());
    ready->SetParent(status);
    ready->SetCaption(L"Ready: 3 files");
    ready->SetUseUnderLine(false);
    ready->SetLeft(6);
    ready->SetTop(3);
    ready->SetSkinData(Skin());

    // Held by its thumb, hovered: the looks that only the mouse gives. A first picture lays the thumbs out.
    PrintWindowPicture(surface);
    held->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(held->ThumbRect().Left + 2, 11));
    links[1]->Perform(CM_MOUSEENTER, 0, 0);
    links[2]->Perform(CM_MOUSEENTER, 0, 0);

    auto picture = PrintWindowPicture(surface);
    held->Perform(WM_LBUTTONUP, 0, MAKELPARAM(held->ThumbRect().Left + 2, 11));
    EXPECT_FALSE(held->Dragging());
    ExpectLooksLikeGolden(*picture, name + L"_track_status_link");
}

INSTANTIATE_TEST_SUITE_P(Skins, TrackStatusLinkGallery, testing::Values(L"Office2007", L"Default", L"Ember", L"Plain"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return StringToUtf8(info.param);
                         });

}  // namespace
