// The tool-bar gallery: for each skin we ship, and for the plain look, a tool bar with a speed button
// showing the bar's image above its caption, a divider bevel, menu buttons at rest, lit, and with
// their track part pressed while their grid menu is open, split menu buttons drawn from the plain
// tool-button entry (lit) and the resizable button entry (held), and a disabled speed button.
#include "skins/gallery/GalleryTesting.h"
#include "skin/pixels/tests/GoldenPicture.h"

#include "rtl/Conversions.h"
#include "skin/controls/SkinBevel.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinToolBar.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/menus/SkinImagesMenu.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A 16 x 16 picture: a red recording dot on a clear ground.
void AddRecordDot(TImageList& images)
{
    TBitmap dot;
    dot.SetSize(16, 16);
    TCanvas* canvas = dot.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0xD0, 0x30, 0x30)));
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(0x90, 0x20, 0x20)));
    canvas->Ellipse(2, 2, 14, 14);
    images.AddMasked(&dot, clFuchsia);
}

// The bar as it shows, frame included, against skins/gallery/golden/<golden>.png.
void ExpectLooksLikeGolden(TskSkinToolBar* bar, const String& golden)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(bar->Width(), bar->Height());
    bar->PaintTo(picture.Canvas()->Handle(), 0, 0);
    ExpectGoldenPicture(picture, std::filesystem::path(SourceTreePath(L"skins/gallery/golden/" + golden + L".png")),
                        golden + L".actual.png");
}

class ToolBarGallery : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        if (name != L"Plain")
            data.LoadFromCompressedFile(BuiltSkin(name));
        images.SetWidth(16);
        images.SetHeight(16);
        AddRecordDot(images);
        grid.SetImages(&images);
        grid.ImagesItems()->Add()->SetImageIndex(0);
    }
    void TearDown() override
    {
        if (grid.PopupWindow())
            grid.PopupWindow()->Hide(false);
        Application->ProcessMessages();
    }
    TskSkinData* Skin() { return name == L"Plain" ? nullptr : &data; }

    template <typename T>
    T* Add(TskSkinToolBar* bar, int left, int width, int height, const wchar_t* caption = L"")
    {
        auto* control = new T(bar->Owner());
        control->SetParent(bar);
        control->SetBounds(left, 0, width, height);
        control->SetCaption(caption);
        return control;
    }

    String name;
    TskSkinData data{nullptr};
    TImageList images{nullptr};
    TskSkinImagesMenu grid{nullptr};
};

TEST_P(ToolBarGallery, LooksAsItsGoldenPicture)
{
    ParkCursorAwayFromTheForms();
    TForm form(nullptr);
    form.SetBounds(40, 40, 540, 120);
    auto* bar = new TskSkinToolBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 500, 43);
    bar->SetImages(&images);

    auto* record = Add<TskSkinSpeedButton>(bar, 4, 54, 40, L"Record");
    record->SetSkinDataName(L"toolbutton");
    record->SetLayout(blGlyphTop);
    Add<TskSkinBevel>(bar, 60, 25, 43)->SetDividerMode(true);
    Add<TskSkinMenuSpeedButton>(bar, 88, 62, 25, L"View");
    auto* lit = Add<TskSkinMenuSpeedButton>(bar, 154, 62, 25, L"Lit");
    auto* open = Add<TskSkinMenuSpeedButton>(bar, 220, 62, 25, L"Open");
    open->SetTrackButtonMode(true);
    open->SetSkinImagesMenu(&grid);
    auto* plain = Add<TskSkinMenuSpeedButton>(bar, 286, 62, 25, L"Tool");
    plain->SetSkinDataName(L"toolbutton");
    plain->SetTrackButtonMode(true);
    auto* resizable = Add<TskSkinMenuSpeedButton>(bar, 352, 62, 25, L"Size");
    resizable->SetSkinDataName(L"resizebutton");
    resizable->SetTrackButtonMode(true);
    auto* disabled = Add<TskSkinSpeedButton>(bar, 418, 62, 25, L"Off");
    disabled->SetEnabled(false);
    bar->SetSkinData(Skin());

    form.Show();
    Application->ProcessMessages();
    lit->Perform(CM_MOUSEENTER);
    plain->Perform(CM_MOUSEENTER);
    resizable->Perform(CM_MOUSEENTER);
    resizable->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    open->Perform(CM_MOUSEENTER);
    open->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 10));
    ASSERT_TRUE(open->MenuOpen());

    ExpectLooksLikeGolden(bar, name + L"_toolbar");
}

// A bar too narrow for its buttons, scrolled one step: the scroll buttons at both ends, the right
// one lit.
TEST_P(ToolBarGallery, ScrollingBarLooksAsItsGoldenPicture)
{
    ParkCursorAwayFromTheForms();
    TForm form(nullptr);
    form.SetBounds(40, 40, 300, 120);
    auto* bar = new TskSkinToolBar(&form);
    bar->SetParent(&form);
    bar->SetCanScroll(true);
    bar->SetScrollOffset(30);
    bar->SetImages(&images);
    const wchar_t* captions[] = {L"One", L"Two", L"Three", L"Four", L"Five"};
    for (int i = 0; i < 5; ++i)
        Add<TskSkinSpeedButton>(bar, i * 62, 62, 25, captions[i]);
    bar->SetSkinData(Skin());
    bar->SetBounds(0, 0, 200, 43);
    form.Show();
    Application->ProcessMessages();
    ASSERT_TRUE(bar->ScrollButtonsVisible());
    bar->Perform(WM_NCLBUTTONUP, TskSkinToolBar::kRightScrollHit, 0);
    bar->Perform(WM_NCMOUSEMOVE, TskSkinToolBar::kRightScrollHit, 0);

    ExpectLooksLikeGolden(bar, name + L"_toolbar_scrolling");
}

INSTANTIATE_TEST_SUITE_P(Skins, ToolBarGallery, testing::Values(L"Office2007", L"Default", L"Ember", L"Plain"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return StringToUtf8(info.param);
                         });

}  // namespace
