// The main-menu bar gallery: for each skin we ship, and for the plain look, Chatvault's bar (File,
// View, Tools, Help) with a hot item; the bar too narrow for its items, with the overflow arrow; the
// bar of an MDI main form with a maximized child's buttons; and the bar with File open, its menu
// painted below it where it stands.
#include "skins/gallery/GalleryTesting.h"

#include "skin/menus/SkinMainMenuBarObjects.h"
#include "skin/menus/tests/SkinMainMenuBarTesting.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

namespace {

constexpr int kGalleryWidth = 380;
constexpr int kGalleryHeight = 250;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

class MainMenuBarGallery : public TGallerySkinCase {
protected:
    // A shown skinned form with its menus and a bar of Chatvault's four menus.
    struct TBarOnForm {
        explicit TBarOnForm(const String& skin) : f(skin, kGalleryWidth - 20, 200)
        {
            f.form.Show();
            menus = new TskSkinFormMenus(f.skinForm);
            auto* menu = new TskSkinMainMenu(&f.form);
            for (const wchar_t* caption : {L"&File", L"&View", L"&Tools", L"&Help"}) {
                auto* top = new TMenuItem(&f.form);
                top->SetCaption(caption);
                for (const wchar_t* sub : {L"&New recording", L"&Open...", L"E&xit"}) {
                    auto* item = new TMenuItem(&f.form);
                    item->SetCaption(sub);
                    top->Add(item);
                }
                menu->Items()->Add(top);
            }
            bar = menubar_test::PlaceBar(f, menu, skin);
        }
        ~TBarOnForm()
        {
            menus->SkinMenu()->CloseLevels(0);
            Application->ProcessMessages();
        }
        void PaintAt(TCanvas* canvas, int width, int x, int y)
        {
            bar->SetAlign(alNone);  // any width, whatever the form's
            bar->SetBounds(0, 0, width, bar->Height());
            TBitmap picture;
            picture.SetSize(bar->Width(), bar->Height());
            bar->PaintBar(picture.Canvas());  // lays the items out
            bar->PaintBar(picture.Canvas());  // with the hot and open looks of the laid-out items
            canvas->Draw(x, y, &picture);
        }
        POINT Centre(int item) const
        {
            const TRect& r = bar->Item(item)->ObjectRect;
            return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        }

        TSkinnedTestForm f;
        TskSkinFormMenus* menus = nullptr;
        TskSkinMainMenuBar* bar = nullptr;
    };

    String FormSkin() const { return name == L"Plain" ? String() : name; }
};

TEST_P(MainMenuBarGallery, LooksAsItsGoldenPicture)
{
    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    TCanvas* canvas = gallery.Canvas();
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(canvas->Handle(), &all, background.Get());
    const int width = kGalleryWidth - 20;
    {
        TBarOnForm b(FormSkin());
        b.PaintAt(canvas, width, 10, 10);
        const POINT help = b.Centre(3);
        b.bar->TestActive(help.x, help.y);
        b.PaintAt(canvas, width, 10, 10);
    }
    {
        TBarOnForm b(FormSkin());
        b.PaintAt(canvas, 150, 10, 44);
        ASSERT_TRUE(b.bar->Overflow());
    }
    {
        TBarOnForm b(FormSkin());
        b.bar->ChildMaximized();
        b.PaintAt(canvas, width, 10, 78);
        const POINT close = {(b.bar->Object(1)->ObjectRect.Left + b.bar->Object(1)->ObjectRect.Right) / 2,
                             (b.bar->Object(1)->ObjectRect.Top + b.bar->Object(1)->ObjectRect.Bottom) / 2};
        b.bar->TestActive(close.x, close.y);  // the close button's hover
        b.PaintAt(canvas, width, 10, 78);
    }
    {
        TBarOnForm b(FormSkin());
        b.PaintAt(canvas, width, 10, 112);
        const POINT file = b.Centre(0);
        b.bar->TestActive(file.x, file.y);
        b.bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(file.x, file.y));
        b.bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(file.x, file.y));
        TskSkinMenu* engine = b.menus->SkinMenu();
        ASSERT_TRUE(engine->Visible());
        b.PaintAt(canvas, width, 10, 112);
        // The open menu where it stands below its item.
        RECT level{};
        ::GetWindowRect(engine->Level(0)->Handle(), &level);
        const POINT barOrigin = b.bar->ClientToScreen({0, 0});
        TBitmap image;
        image.SetSize(level.right - level.left, level.bottom - level.top);
        engine->Level(0)->PaintLevel(image.Canvas()->Handle());
        canvas->Draw(10 + level.left - barOrigin.x, 112 + level.top - barOrigin.y, &image);
    }
    ExpectLooksLikeGalleryGolden(gallery, name + L"_mainmenubar");
}

INSTANTIATE_TEST_SUITE_P(Skins, MainMenuBarGallery, GallerySkins(), GalleryCaseName);

}  // namespace
