// The MDI tabs bar gallery: for each skin we ship, and for the plain look, three bars: tabs over the
// page strip with close buttons (the second tab active, the third hot with its close button lit),
// button-style tabs (the first active, the second hot), a bar too narrow for its tabs with the
// hidden-tabs button at its right, and tabs stretched to a bar taller than the skin's (the third
// active).
#include "skins/gallery/GalleryTesting.h"

#include "skin/mdi/SkinMDITabsBar.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <memory>
#include <vector>

namespace {

constexpr int kGalleryWidth = 520;
constexpr int kGalleryHeight = 175;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

class MDITabsBarGallery : public TGallerySkinCase {
protected:
    // A bar on the form with a tab for each of `captions` (forms that stand for the children).
    TskSkinMDITabsBar* Add(TForm& form, int top, int width, const std::vector<const wchar_t*>& captions)
    {
        auto* bar = new TskSkinMDITabsBar(&form);
        bar->SetParent(&form);
        bar->SetBounds(10, top, width, 21);
        bar->SetSkinData(Skin());
        bar->ApplySkin();
        for (const wchar_t* caption : captions) {
            children.push_back(std::make_unique<TForm>(nullptr));
            children.back()->SetCaption(caption);
            bar->AddTab(children.back().get());
        }
        return bar;
    }
    // Lays the tabs out (a paint), then rests the pointer on tab `hot` at (x within it).
    static void Hover(TskSkinMDITabsBar* bar, int hot, bool onCloseButton)
    {
        TBitmap scratch;
        scratch.SetSize(bar->Width(), bar->Height());
        bar->PaintTo(scratch.Canvas()->Handle(), 0, 0);
        const TskMDITab* tab = bar->Tabs(hot);
        TRect r = tab->TabRect;
        if (onCloseButton)
            r = OffsetRect(tab->CloseButtonRect, r.Left, r.Top);
        // Tracked directly: a mouse message would also be checked against the display's real pointer.
        bar->TrackMouse((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    std::vector<std::unique_ptr<TForm>> children;
};

TEST_P(MDITabsBarGallery, LooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, kGalleryWidth + 40, kGalleryHeight + 60);
    form.SetClientWidth(kGalleryWidth);
    form.SetClientHeight(kGalleryHeight);
    form.Show();

    auto* tabs = Add(form, 10, 500, {L"Recording 1", L"Recording 2 with a long name", L"Notes", L"Log"});
    tabs->SetShowCloseButtons(true);
    tabs->Tabs(1)->Active = true;
    Hover(tabs, 2, true);

    auto* buttons = Add(form, 50, 500, {L"First", L"Second", L"Third"});
    buttons->SetTabKind(sktkButton);
    buttons->ApplySkin();
    buttons->Tabs(0)->Active = true;
    Hover(buttons, 1, false);

    auto* narrow = Add(form, 90, 300, {L"One", L"Two", L"Three", L"Four", L"Five"});
    narrow->SetMinTabWidth(80);
    narrow->Tabs(0)->Active = true;
    Hover(narrow, 0, false);  // the layout makes the hidden-tabs button
    ASSERT_NE(narrow->HiddenTabsButton(), nullptr);

    auto* tall = Add(form, 125, 400, {L"Video", L"Sound", L"Hotkeys"});
    tall->SetUseSkinSize(false);
    tall->SetDefaultHeight(34);
    tall->ApplySkin();
    tall->Tabs(2)->Active = true;

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    const HDC dc = gallery.Canvas()->Handle();
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    for (TskSkinMDITabsBar* bar : {tabs, buttons, narrow, tall})
        bar->PaintTo(dc, bar->Left(), bar->Top());
    ExpectLooksLikeGalleryGolden(gallery, name + L"_mditabsbar");
}

INSTANTIATE_TEST_SUITE_P(Skins, MDITabsBarGallery, GallerySkins(), GalleryCaseName);

}  // namespace
