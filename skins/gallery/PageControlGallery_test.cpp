// The page-control gallery: for each skin we ship, and for the plain look, four page controls with
// their tabs on each side: top tabs with close buttons and an image (the second tab hot with its
// close button), bottom tabs (the third tab hot), left tabs with turned text, right tabs with level
// text.
#include "skin/pixels/tests/GoldenPicture.h"

#include "rtl/Conversions.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kGalleryWidth = 600;
constexpr int kGalleryHeight = 400;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

// A 16 x 16 green dot on a key colour.
void AddDot(TImageList& images)
{
    TBitmap dot;
    dot.SetSize(16, 16);
    TCanvas* canvas = dot.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0x2E, 0x9E, 0x4F)));
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(0x1E, 0x7A, 0x3A)));
    canvas->Ellipse(2, 2, 14, 14);
    images.AddMasked(&dot, clFuchsia);
}

class PageControlGallery : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        if (name != L"Plain")
            data.LoadFromCompressedFile(BuiltSkin(name));
    }
    TskSkinData* Skin() { return name == L"Plain" ? nullptr : &data; }

    TskSkinPageControl* Add(TForm& form, RECT bounds, TTabPosition position, int pages)
    {
        auto* control = new TskSkinPageControl(&form);
        control->SetParent(&form);
        control->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        control->SetTabPosition(position);
        for (int i = 0; i < pages; ++i) {
            auto* page = new TskSkinTabSheet(&form);
            page->SetCaption(i == 0 ? L"General" : i == 1 ? L"Video" : L"Sound");
            page->SetPageControl(control);
        }
        control->SetActivePageIndex(0);
        control->SetSkinData(Skin());
        control->ApplySkin();
        return control;
    }

    String name;
    TskSkinData data{nullptr};
};

TEST_P(PageControlGallery, LooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, kGalleryWidth + 40, kGalleryHeight + 60);
    form.SetClientWidth(kGalleryWidth);
    form.SetClientHeight(kGalleryHeight);
    form.Show();
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    AddDot(images);

    auto* top = Add(form, {10, 10, 290, 160}, tpTop, 3);
    top->SetImages(&images);
    top->Pages(0)->SetImageIndex(0);
    for (int i = 1; i < 3; ++i)
        top->Pages(i)->SetImageIndex(-1);
    top->SetShowCloseButtons(true);
    auto* bottom = Add(form, {310, 10, 590, 160}, tpBottom, 3);
    bottom->SetActivePageIndex(1);
    auto* left = Add(form, {10, 175, 290, 390}, tpLeft, 3);
    auto* right = Add(form, {310, 175, 590, 390}, tpRight, 3);
    right->SetTextInHorizontal(true);
    right->SetTabHeight(64);  // wide enough for level text

    // The close buttons are placed by a paint; the pointer then rests on the second one.
    TBitmap scratch;
    scratch.SetSize(top->Width(), top->Height());
    top->PaintTo(scratch.Canvas()->Handle(), 0, 0);
    RECT tab{};
    top->GetTabRect(1, tab);
    RECT button = dynamic_cast<TskSkinCustomTabSheet*>(top->Pages(1))->CloseButtonRect;
    ::OffsetRect(&button, tab.left, tab.top);
    // Tracked directly: a mouse message would also be checked against the display's real pointer.
    top->TrackMouse((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    bottom->GetTabRect(2, tab);
    bottom->TrackMouse((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    const HDC dc = gallery.Canvas()->Handle();
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    for (TskSkinPageControl* control : {top, bottom, left, right})
        control->PaintTo(dc, control->Left(), control->Top());
    const String golden = name + L"_pagecontrol";
    ExpectGoldenPicture(gallery, SourceTreePath(L"skins/gallery/golden/" + golden + L".png"), golden + L".actual.png");
}

INSTANTIATE_TEST_SUITE_P(Skins, PageControlGallery, testing::Values(L"Office2007", L"Default", L"Ember", L"Plain"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return StringToUtf8(info.param);
                         });

}  // namespace
