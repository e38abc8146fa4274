// The colour gallery: for each skin we ship, and for the plain look, the colour dialog as it shows
// (a colour picked, so the ring, the square and both indicators show) and the colour button with its
// palette dropped, both captured from the display; and the dialog in Office2007 in the German and
// French of Chatvault's language files, its caption the one Chatvault's options set.
#include "skins/gallery/GalleryLanguage.h"
#include "skins/gallery/GalleryTesting.h"

#include "skin/colour/SkinColorButton.h"
#include "skin/colour/SkinColorDialog.h"
#include "skin/menus/SkinImagesMenu.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class ColourGallery : public TGallerySkinCase {};

// Shows the dialog with a colour picked, captures it from inside its modal loop and compares the
// picture with golden/<pictureName>.png.
void ExpectDialogLooksAsGolden(TskSkinColorDialog& dialog, const String& pictureName)
{
    dialog.SetColor(static_cast<TColor>(RGB(0x33, 0x99, 0xCC)));
    std::unique_ptr<TBitmap> picture;
    // The window shows inside the modal loop: a timer captures it from there, then closes it.
    static std::function<void()> capture;
    capture = [&] {
        TForm* window = dialog.Window();
        if (!window || !::IsWindowVisible(window->Handle()) || picture)
            return;
        ::RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        testing_support::PumpPending();
        testing_support::ShowPaintedOnDisplay();
        picture = CaptureScreen(WindowRect(window->Handle()));
        window->SetModalResult(mrCancel);
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR, DWORD) { capture(); });
    dialog.Execute();
    ::KillTimer(nullptr, timer);
    capture = nullptr;
    ASSERT_NE(picture, nullptr);
    ExpectLooksLikeGalleryGolden(*picture, pictureName);
}

TEST_P(ColourGallery, TheDialogLooksAsItsGoldenPicture)
{
    TskSkinColorDialog dialog(nullptr);
    dialog.SetSkinData(Skin());
    dialog.SetCtrlSkinData(Skin());
    ExpectDialogLooksAsGolden(dialog, name + L"_colour_dialog");
}

class TranslatedColourGallery : public testing::TestWithParam<const wchar_t*> {};

TEST_P(TranslatedColourGallery, TheDialogLooksAsItsGoldenPicture)
{
    const String language = GetParam();
    TGalleryLanguage texts(language);
    TskSkinData skin(nullptr);
    skin.LoadFromCompressedFile(BuiltSkin(L"Office2007"));
    skin.SetResourceStrData(&texts.texts);
    TskSkinColorDialog dialog(nullptr);
    dialog.SetSkinData(&skin);
    dialog.SetCtrlSkinData(&skin);
    dialog.SetCaption(texts.FormText(L"TfrmOptionForm", L"cdColor.Caption"));
    ExpectDialogLooksAsGolden(dialog, L"Office2007_" + language + L"_colour_dialog");
    skin.SetResourceStrData(nullptr);
}

TEST_P(ColourGallery, TheOpenPaletteLooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(20, 20, 300, 260);
    form.SetColor(static_cast<TColor>(RGB(0xD0, 0xD3, 0xD6)));
    auto* button = new TskSkinColorButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 33, 25);
    button->SetSkinData(Skin());
    button->BuildPalette();  // the palette takes the skin when it is built
    button->SetColorValue(0x0066FF);
    form.Show();
    Application->ProcessMessages();
    // The real cursor stands where the press is said to be: left elsewhere by an earlier test, it would
    // light whatever cell or button lies under it.
    const POINT press = button->ClientToScreen({16, 12});
    ::SetCursorPos(press.x, press.y);
    button->Perform(CM_MOUSEENTER);
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16, 12));
    TskSkinImagesMenuPopupWindow* palette = button->PaletteMenu()->PopupWindow();
    ASSERT_NE(palette, nullptr);
    testing_support::PumpPending();
    testing_support::ShowPaintedOnDisplay();

    POINT origin = button->ClientToScreen({0, 0});
    const RECT grid = WindowRect(palette->Handle());
    const RECT both{std::min<LONG>(origin.x, grid.left), std::min<LONG>(origin.y, grid.top),
                    std::max<LONG>(origin.x + button->Width(), grid.right),
                    std::max<LONG>(origin.y + button->Height(), grid.bottom)};
    std::unique_ptr<TBitmap> picture = CaptureScreen(both);
    palette->Hide(false);
    Application->ProcessMessages();
    ParkCursorAwayFromTheForms();
    ExpectLooksLikeGalleryGolden(*picture, name + L"_colour_palette");
}

INSTANTIATE_TEST_SUITE_P(Skins, ColourGallery, GallerySkins(), GalleryCaseName);
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedColourGallery, testing::Values(L"German", L"French"), GalleryCaseName);

}  // namespace
