// The message box and the hint in the gallery, in each skin we ship and in the plain look: a
// confirmation with Yes, No and Cancel and the show-again box (frame through the paint-to-DC message,
// client and controls painted into the same picture), and beside it two hints: a two-line one and one
// with the hinted control's bold title and image. Compared with golden/<name>_messagebox_hint.png.
// A short message keeps its whole caption in each skin.
#include "skins/gallery/GalleryTesting.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Conversions.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinHint.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);
constexpr int kMargin = 12;

// The box as the screen shows it: the skinned frame, then the client with its controls.
SIZE DrawMessageForm(TskMessageForm& form, HDC dest, int x, int y)
{
    const HWND window = form.Handle();
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(width, height);
    const HDC dc = picture.Canvas()->Handle();
    ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(dc), 0);
    form.PaintTo(dc, 0, 0);  // the client and the controls at their place inside the frame
    ::BitBlt(dest, x, y, width, height, dc, 0, 0, SRCCOPY);
    return {width, height};
}

SIZE DrawHint(TskSkinHintWindow& window, HDC dest, int x, int y)
{
    window.PaintTo(dest, x, y);
    return {window.Width(), window.Height()};
}

// A 16 x 16 picture: a red recording dot on white.
void AddRecordImage(TImageList& images)
{
    TBitmap dot;
    dot.SetSize(16, 16);
    TCanvas* canvas = dot.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(0xD0, 0x30, 0x30)));
    canvas->Pen()->SetColor(static_cast<TColor>(RGB(0xA0, 0x20, 0x20)));
    canvas->Ellipse(2, 2, 14, 14);
    images.AddMasked(&dot, clFuchsia);
}

class MessageBoxHintGallery : public TGallerySkinCase {
protected:
    // The box in the case's skin with the given font for its texts.
    TskMessageFormOptions Options(TFont& font)
    {
        TskMessageFormOptions options;
        options.defaultFont = &font;
        options.defaultButtonFont = &font;
        options.skinData = Skin();
        options.ctrlSkinData = Skin();
        return options;
    }
};

TEST_P(MessageBoxHintGallery, LooksAsItsGoldenPicture)
{
    TFont font;
    font.SetName(L"Arial");
    font.SetHeight(14);
    TskMessageFormOptions options = Options(font);
    options.showAgainFlag = true;
    options.left = 40;
    options.top = 40;
    auto box = CreateMessageFormWithCaption(L"The recording is finished.\nUpload it to the video service now?",
                                            L"Chatvault", skmtConfirmation,
                                            TskMsgDlgButtons{skmbYes, skmbNo, skmbCancel}, options);
    box->Show();
    testing_support::PumpPending();

    TForm host(nullptr);
    host.SetBounds(600, 40, 200, 100);
    Application->SetMainForm(&host);
    auto* hint = new TskSkinHint(&host);
    hint->SetSkinData(Skin());
    TskSkinHintWindow* window = hint->HintWindow();
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    AddRecordImage(images);

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(640, 230);
    const HDC dc = gallery.Canvas()->Handle();
    RECT all{0, 0, gallery.Width(), gallery.Height()};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());

    const SIZE boxSize = DrawMessageForm(*box, dc, kMargin, kMargin);
    const int hintsLeft = 2 * kMargin + boxSize.cx;

    window->ActivateHint({700, 60, 700, 60}, L"Start recording@the chosen window");
    const SIZE first = DrawHint(*window, dc, hintsLeft, kMargin);

    auto* button = new TskSkinButton(&host);
    button->SetHintTitle(L"Record");
    button->SetHintImageList(&images);
    button->SetHintImageIndex(0);
    THintInfo info;
    info.HintControl = button;
    String text = L"Records the conversation window";
    bool canShow = true;
    hint->ApplicationShowHint(text, canShow, info);
    window->ActivateHint({700, 60, 700, 60}, text);
    DrawHint(*window, dc, hintsLeft, 2 * kMargin + first.cy);
    window->SetVisible(false);

    Application->SetMainForm(nullptr);
    ExpectLooksLikeGalleryGolden(gallery, name + L"_messagebox_hint");
}

// A short notice under a caption longer than its text and buttons: the box widens until the frame
// shows the whole caption (the skins' frames would cut it off with an ellipsis), and the OK button
// stays centred; a caption that fits leaves the box as narrow as its content.
TEST_P(MessageBoxHintGallery, AShortMessageShowsItsWholeCaption)
{
    TFont font;
    font.SetName(L"Arial");
    font.SetHeight(14);
    TskMessageFormOptions options = Options(font);
    for (const wchar_t* caption : {L"Clipferry", L"Clipferry \u2013 the uploader that Chatvault starts"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(caption)));
        auto box = CreateMessageFormWithCaption(L"Upload Failed!", caption, skmtError, TskMsgDlgButtons{skmbOK}, options);
        EXPECT_EQ(0, box->SkinForm()->CaptionShortfall());
        auto* ok = dynamic_cast<TskSkinButton*>(box->FindComponent(L"OK"));
        ASSERT_NE(nullptr, ok);
        EXPECT_EQ((box->ClientWidth() - 70) / 2, ok->Left());
    }
    auto untitled = CreateMessageFormWithCaption(L"Upload Failed!", L"C", skmtError, TskMsgDlgButtons{skmbOK}, options);
    const int content = untitled->MessageLabel()->Left() + untitled->MessageLabel()->Width() + 40;
    EXPECT_TRUE(untitled->ClientWidth() == content || untitled->Width() == untitled->SkinForm()->GetMinWidth())
        << untitled->ClientWidth() << " for a content of " << content;
}

INSTANTIATE_TEST_SUITE_P(Skins, MessageBoxHintGallery, GallerySkins(), GalleryCaseName);

}  // namespace
