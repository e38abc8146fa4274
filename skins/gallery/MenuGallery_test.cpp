// The menu gallery: for each skin we ship, and for the plain look, an open popup menu with a
// cascade: items with an image, a shortcut, a check and a radio mark, a separator, a disabled
// item, and a sub-menu opened beside its item. The levels are real windows of the menu engine,
// painted into the picture where they stand relative to each other.
#include "skins/gallery/GalleryTesting.h"

#include "rtl/Conversions.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/ShortCut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kGalleryWidth = 420;
constexpr int kGalleryHeight = 250;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

// A 16 x 16 picture: a rounded blue badge with a white bar.
void AddBadge(TImageList& images)
{
    TBitmap badge;
    badge.SetSize(16, 16);
    TCanvas* canvas = badge.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0x2B, 0x6C, 0xB8)));
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(0x1F, 0x5A, 0x9E)));
    canvas->RoundRect(1, 1, 15, 15, 5, 5);
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect({4, 7, 12, 9});
    canvas->FillRect({7, 4, 9, 12});
    images.AddMasked(&badge, clFuchsia);
}

TMenuItem* Add(TComponent* owner, TMenuItem* parent, const wchar_t* caption)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

class MenuGallery : public TGallerySkinCase {};

TEST_P(MenuGallery, LooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    AddBadge(images);
    TPopupMenu menu(&form);
    menu.SetImages(&images);
    TMenuItem* root = menu.Items();
    Add(&form, root, L"&New recording")->SetImageIndex(0);
    Add(&form, root, L"&Open...")->SetShortCut(ShortCut(L'O', TShiftState{ssCtrl}));
    Add(&form, root, L"Show &toolbar")->SetChecked(true);
    Add(&form, root, L"-");
    Add(&form, root, L"&Print")->SetEnabled(false);
    TMenuItem* recent = Add(&form, root, L"&Recent");
    TMenuItem* large = Add(&form, recent, L"Large icons");
    large->SetRadioItem(true);
    large->SetChecked(true);
    Add(&form, recent, L"Small icons")->SetRadioItem(true);
    Add(&form, recent, L"Details")->SetEnabled(false);
    Add(&form, root, L"E&xit");

    TskSkinMenu engine(nullptr, &form);
    TSkinMenuPopup args;
    args.skinData = Skin();
    args.item = root;
    args.anchor = {20, 20, 20, 20};
    engine.Popup(args);
    ASSERT_EQ(engine.LevelCount(), 1);
    TskSkinPopupWindow* first = engine.Level(0);
    while (first->SelectedIndex() >= 0 && first->Item(first->SelectedIndex())->MenuItem() != recent)
        first->ProcessKey(VK_DOWN);
    first->ProcessKey(VK_RIGHT);
    ASSERT_EQ(engine.LevelCount(), 2);
    engine.Level(1)->ProcessKey(VK_DOWN);  // the hover look on a sub-item, Recent pressed below it

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    const HDC dc = gallery.Canvas()->Handle();
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    RECT origin{};
    ::GetWindowRect(first->Handle(), &origin);
    for (int i = 0; i < engine.LevelCount(); ++i) {
        RECT rect{};
        ::GetWindowRect(engine.Level(i)->Handle(), &rect);
        TBitmap level;
        level.SetSize(rect.right - rect.left, rect.bottom - rect.top);
        engine.Level(i)->PaintLevel(level.Canvas()->Handle());
        ::BitBlt(dc, 12 + rect.left - origin.left, 12 + rect.top - origin.top, level.Width(), level.Height(),
                 level.Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    engine.CloseLevels(0);
    ExpectLooksLikeGalleryGolden(gallery, name + L"_menu");
}

// A level that scrolls: five of eight items in view between its two markers, scrolled halfway.
TEST_P(MenuGallery, ScrollingLevelLooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    TPopupMenu menu(&form);
    for (int i = 1; i <= 8; ++i)
        Add(&form, menu.Items(), (L"Take " + std::to_wstring(i)).c_str());
    TskSkinMenu engine(nullptr, &form);
    engine.SetMaxMenuItemsInWindow(5);
    TSkinMenuPopup args;
    args.skinData = Skin();
    args.item = menu.Items();
    args.anchor = {20, 20, 20, 20};
    engine.Popup(args);
    ASSERT_EQ(engine.LevelCount(), 1);
    TskSkinPopupWindow* level = engine.Level(0);
    for (int i = 0; i < 6; ++i)
        level->ProcessKey(VK_DOWN);
    ASSERT_TRUE(level->ScrollMode());
    RECT rect{};
    ::GetWindowRect(level->Handle(), &rect);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(rect.right - rect.left + 24, rect.bottom - rect.top + 24);
    const HDC dc = picture.Canvas()->Handle();
    RECT all{0, 0, picture.Width(), picture.Height()};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    TBitmap image;
    image.SetSize(rect.right - rect.left, rect.bottom - rect.top);
    level->PaintLevel(image.Canvas()->Handle());
    ::BitBlt(dc, 12, 12, image.Width(), image.Height(), image.Canvas()->Handle(), 0, 0, SRCCOPY);
    engine.CloseLevels(0);
    ExpectLooksLikeGalleryGolden(picture, name + L"_menu_scrolling");
}

INSTANTIATE_TEST_SUITE_P(Skins, MenuGallery, GallerySkins(), GalleryCaseName);

}  // namespace
