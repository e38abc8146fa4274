// The edits gallery: for each skin we ship, and for the plain look, a form with the text fields and
// the up-down: an edit with text, an edit with its button, a numeric edit, a horizontal and a vertical
// up-down (one button hot), a memo with more lines than it shows beside its skinned scroll bar, and
// a password field. The form is captured from the display as it shows.
#include "skins/gallery/GalleryTesting.h"

#include "rtl/Conversions.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/edits/SkinEdit.h"
#include "skin/edits/SkinNumericEdit.h"
#include "skin/edits/SkinUpDown.h"
#include "skin/text_fields/SkinMemo.h"
#include "skin/text_fields/SkinPasswordEdit.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The client area of the form as the display shows it, child windows included.
std::unique_ptr<TBitmap> CaptureClient(TForm& form)
{
    RECT client{};
    ::GetClientRect(form.Handle(), &client);
    POINT origin{0, 0};
    ::ClientToScreen(form.Handle(), &origin);
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(client.right, client.bottom);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture->Canvas()->Handle(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

class EditsGallery : public TGallerySkinCase {};

TEST_P(EditsGallery, LooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(20, 20, 380, 220);
    form.SetColor(static_cast<TColor>(RGB(0xD0, 0xD3, 0xD6)));

    auto* edit = new TskSkinEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 160, 22);
    edit->SetText(L"Recording 12");
    auto* buttonEdit = new TskSkinEdit(&form);
    buttonEdit->SetParent(&form);
    buttonEdit->SetButtonMode(true);
    buttonEdit->SetSkinDataName(L"buttonedit");
    buttonEdit->SetBounds(10, 40, 160, 22);
    buttonEdit->SetText(L"C:\\Videos");
    auto* number = new TskSkinNumericEdit(&form);
    number->SetParent(&form);
    number->SetBounds(10, 70, 100, 22);
    number->SetValue(42);
    auto* horizontal = new TskSkinUpDown(&form);
    horizontal->SetParent(&form);
    horizontal->SetBounds(120, 70, 34, 17);
    auto* vertical = new TskSkinUpDown(&form);
    vertical->SetParent(&form);
    vertical->SetOrientation(udVertical);
    vertical->SetSkinDataName(L"vupdown");
    vertical->SetBounds(160, 70, 17, 34);
    auto* password = new TskSkinPasswordEdit(&form);
    password->SetParent(&form);
    password->SetBounds(10, 110, 160, 22);
    password->SetText(L"secret");
    auto* memo = new TskSkinMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(190, 10, 150, 89);
    auto* bar = new TskSkinScrollBar(&form);
    bar->SetParent(&form);
    bar->SetKind(sbVertical);
    bar->SetSkinDataName(L"vscrollbar");
    bar->SetBounds(340, 10, 16, 89);
    memo->SetText(L"A video of the\r\nweekly call\r\nwith the team,\r\nrecorded in\r\nChatvault\r\nand sent\r\nby Clipferry.");
    memo->SetVScrollBar(bar);

    if (TskSkinData* skin = Skin()) {
        edit->SetSkinData(skin);
        buttonEdit->SetSkinData(skin);
        number->SetSkinData(skin);
        horizontal->SetSkinData(skin);
        vertical->SetSkinData(skin);
        password->SetSkinData(skin);
        memo->SetSkinData(skin);
        bar->SetSkinData(skin);
    }
    form.Show();
    Application->ProcessMessages();
    // One hot button: the pointer over the horizontal up-down's up button.
    const RECT& up = horizontal->ButtonRect(TskSkinUpDown::kUpButton);
    ::SendMessageW(horizontal->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((up.left + up.right) / 2, (up.top + up.bottom) / 2));
    ::RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testing_support::PumpPending();
    testing_support::ShowPaintedOnDisplay();
    std::unique_ptr<TBitmap> picture = CaptureClient(form);
    ExpectLooksLikeGalleryGolden(*picture, name + L"_edits");
}

INSTANTIATE_TEST_SUITE_P(Skins, EditsGallery, GallerySkins(), GalleryCaseName);

}  // namespace
