// The lists gallery: for each skin we ship, and for the plain look, a list box with a scroll bar and
// a chosen item, a list box with a caption line, a combo box with its drop-down open beneath it,
// a closed combo box and one in the tool-button style, all painted into one picture.
#include "skins/gallery/GalleryTesting.h"

#include "rtl/Conversions.h"
#include "rtl/StringList.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinListBox.h"
#include "skin/edits/SkinPopupListBox.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kGalleryWidth = 470;
constexpr int kGalleryHeight = 240;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

void FillItems(TStrings* items, std::initializer_list<const wchar_t*> texts)
{
    TStringList lines;
    for (const wchar_t* text : texts)
        lines.Add(text);
    items->Assign(&lines);
}

// The control painted at (x, y) of the gallery, as its parent would paint it.
void PaintInto(TBitmap& gallery, TWinControl* control, int x, int y)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(control->Width(), control->Height());
    control->PaintTo(picture.Canvas()->Handle(), 0, 0);
    ::BitBlt(gallery.Canvas()->Handle(), x, y, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0,
             SRCCOPY);
}

class ListsGallery : public TGallerySkinCase {};

TEST_P(ListsGallery, LooksAsItsGoldenPicture)
{
    TForm form(nullptr);
    form.SetBounds(20, 20, kGalleryWidth + 40, kGalleryHeight + 60);
    form.SetClientWidth(kGalleryWidth);
    form.SetClientHeight(kGalleryHeight);
    form.Show();

    auto* list = new TskSkinListBox(&form);
    list->SetParent(&form);
    list->SetBounds(12, 12, 150, 110);
    FillItems(list->Items(), {L"Conversation with Ann", L"Conversation with Bob", L"Video call: Carol", L"Dave (away)",
                              L"Eve", L"Frank", L"Grace", L"Heidi"});
    list->SetSkinData(Skin());
    list->SetItemIndex(2);
    ::SetFocus(list->ListBox()->Handle());

    auto* captioned = new TskSkinListBox(&form);
    captioned->SetParent(&form);
    captioned->SetBounds(12, 132, 150, 96);
    captioned->SetCaptionMode(true);
    captioned->SetCaption(L"Codecs");
    FillItems(captioned->Items(), {L"MPEG-1", L"MPEG-4", L"FLV"});
    captioned->SetSkinData(Skin());
    captioned->SetItemIndex(1);

    auto* combo = new TskSkinComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(180, 12, 140, 22);
    FillItems(combo->Items(), {L"MPEG-4 AVI", L"3GP", L"FLV", L"MPEG-2", L"AVI"});
    combo->SetSkinData(Skin());
    combo->SetItemIndex(1);

    auto* closed = new TskSkinComboBox(&form);
    closed->SetParent(&form);
    closed->SetBounds(340, 12, 118, 22);
    FillItems(closed->Items(), {L"Music", L"Travel"});
    closed->SetSkinData(Skin());
    closed->SetItemIndex(0);

    auto* tool = new TskSkinComboBox(&form);
    tool->SetParent(&form);
    tool->SetToolButtonStyle(true);
    tool->SetBounds(340, 50, 118, 24);
    FillItems(tool->Items(), {L"Category", L"Other"});
    tool->SetSkinData(Skin());
    tool->SetItemIndex(0);

    combo->DropDown();
    ::SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 1);  // a candidate below the chosen item
    combo->DropDownList()->Repaint();

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(gallery.Canvas()->Handle(), &all, background.Get());
    for (TWinControl* control : std::initializer_list<TWinControl*>{list, captioned, combo, closed, tool})
        PaintInto(gallery, control, control->Left(), control->Top());
    PaintInto(gallery, combo->DropDownList(), combo->Left(), combo->Top() + combo->Height());
    combo->CloseUp(false);
    ExpectLooksLikeGalleryGolden(gallery, name + L"_lists");
}

INSTANTIATE_TEST_SUITE_P(Skins, ListsGallery, GallerySkins(), GalleryCaseName);

}  // namespace
