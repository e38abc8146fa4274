// The shell controls' gallery: for each skin we ship, and for the plain look, the folder tree, the
// file list in the report and icon styles and the shell combo box with its outline open, on a small
// folder made at a fixed place of drive C: (its files of fixed sizes and dates), painted into one
// picture.
#include "skins/gallery/GalleryFolder.h"
#include "skins/gallery/GalleryTesting.h"

#include "skin/edits/SkinPopupListBox.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellListView.h"
#include "skin/shell/ShellTreeView.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>


namespace {

constexpr int kGalleryWidth = 700;
constexpr int kGalleryHeight = 420;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

void PaintInto(TBitmap& gallery, TWinControl* control, int x, int y)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(control->Width(), control->Height());
    ::SendMessageW(control->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(picture.Canvas()->Handle()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // The list's column header is a window of its own, which the list does not print.
    if (auto* list = dynamic_cast<TskCustomShellListView*>(control); list && list->ViewStyle() == vsReport) {
        HWND header = reinterpret_cast<HWND>(::SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
        RECT r{};
        if (header && ::IsWindowVisible(header) && ::GetWindowRect(header, &r)) {
            ::MapWindowPoints(nullptr, list->Handle(), reinterpret_cast<POINT*>(&r), 2);
            const int saved = ::SaveDC(picture.Canvas()->Handle());
            ::SetViewportOrgEx(picture.Canvas()->Handle(), r.left, r.top, nullptr);
            ::SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(picture.Canvas()->Handle()), PRF_CLIENT | PRF_ERASEBKGND);
            ::RestoreDC(picture.Canvas()->Handle(), saved);
        }
    }
    ::BitBlt(gallery.Canvas()->Handle(), x, y, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0,
             SRCCOPY);
}

// The same for a skinned control that paints itself (the combo box and its list).
void PaintTo(TBitmap& gallery, TWinControl* control, int x, int y)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(control->Width(), control->Height());
    control->PaintTo(picture.Canvas()->Handle(), 0, 0);
    ::BitBlt(gallery.Canvas()->Handle(), x, y, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0,
             SRCCOPY);
}

class ShellGallery : public TGallerySkinCase {};

TEST_P(ShellGallery, LooksAsItsGoldenPicture)
{
    TGalleryFolder folder;
    TForm form(nullptr);
    form.SetBounds(20, 20, kGalleryWidth + 40, kGalleryHeight + 60);
    form.SetClientWidth(kGalleryWidth);
    form.SetClientHeight(kGalleryHeight);
    form.Show();

    auto* tree = new TskSkinDirTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(8, 8, 220, 200);
    tree->SetHideSelection(false);
    tree->SetSkinData(Skin());
    tree->SelectPath(folder.Path());

    auto* report = new TskSkinFileListView(&form);
    report->SetParent(&form);
    report->SetBounds(236, 8, 456, 200);
    report->SetSkinData(Skin());
    report->SetViewStyle(vsReport);
    report->OpenPath(folder.Path());
    report->SetItemIndex(3);

    auto* icons = new TskSkinFileListView(&form);
    icons->SetParent(&form);
    icons->SetBounds(236, 216, 456, 196);
    icons->SetSkinData(Skin());
    icons->SetViewStyle(vsIcon);
    icons->OpenPath(folder.Path());

    auto* combo = new TskSkinShellComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(8, 216, 220, 22);
    combo->SetDropDownCount(8);
    combo->SetSkinData(Skin());
    TIdList id = ParsePath(folder.Path());
    combo->FollowIdList(id.Get());
    combo->DropDown();
    combo->DropDownList()->Repaint();

    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(kGalleryWidth, kGalleryHeight);
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(gallery.Canvas()->Handle(), &all, background.Get());
    for (TWinControl* control : std::initializer_list<TWinControl*>{tree, report, icons})
        PaintInto(gallery, control, control->Left(), control->Top());
    PaintTo(gallery, combo, combo->Left(), combo->Top());
    PaintTo(gallery, combo->DropDownList(), combo->Left(), combo->Top() + combo->Height());
    combo->CloseUp(false);
    ExpectLooksLikeGalleryGolden(gallery, name + L"_shell");
}

INSTANTIATE_TEST_SUITE_P(Skins, ShellGallery, GallerySkins(), GalleryCaseName);

}  // namespace
