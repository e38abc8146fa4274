// The skinned form in the gallery: a real form skinned by TskSkinForm in each skin we ship, and with
// the built-in frame of a form without a skin, at two sizes, active (top row) and inactive (bottom
// row). The frame comes through the paint-to-DC message, the client through the form's background
// painting, and a shaped skin's window region cuts the picture. Compared with golden/form_<name>.png.
#include "skin/pixels/tests/GoldenPicture.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinFormTesting.h"

#include "rtl/Conversions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);
constexpr int kMargin = 12;
constexpr SIZE kSizes[] = {{360, 240}, {520, 330}};

// The form as the screen would show it: frame, client background, and its window's shape.
void DrawForm(TSkinnedTestForm& f, HDC dest, int x, int y)
{
    const HWND window = f.form.Handle();
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    TMemoryDC picture(width, height, kBackground);
    ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(picture.dc()), 0);

    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    const int saved = ::SaveDC(picture.dc());
    ::SetViewportOrgEx(picture.dc(), origin.x - bounds.left, origin.y - bounds.top, nullptr);
    ::IntersectClipRect(picture.dc(), 0, 0, client.right, client.bottom);
    ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.dc()), 0);
    ::RestoreDC(picture.dc(), saved);

    TOwnedRegion shape(::CreateRectRgn(0, 0, 0, 0));
    const bool shaped = ::GetWindowRgn(window, shape.Get()) != ERROR;
    if (shaped) {
        ::OffsetRgn(shape.Get(), x, y);
        ::SelectClipRgn(dest, shape.Get());
    }
    ::BitBlt(dest, x, y, width, height, picture.dc(), 0, 0, SRCCOPY);
    ::SelectClipRgn(dest, nullptr);
}

class SkinFormGallery : public testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinFormGallery, LooksAsItsGoldenPicture)
{
    const String skin = GetParam();
    const int width = 3 * kMargin + kSizes[0].cx + kSizes[1].cx;
    const int height = 3 * kMargin + 2 * kSizes[1].cy;
    TBitmap gallery;
    gallery.SetPixelFormat(pf24bit);
    gallery.SetSize(width, height);
    const HDC dc = gallery.Canvas()->Handle();
    RECT all{0, 0, width, height};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());

    int x = kMargin;
    for (const SIZE& size : kSizes) {
        TSkinnedTestForm f(skin, size.cx, size.cy);
        ASSERT_EQ(f.skinForm->Skinned(), !skin.empty());
        f.Activate(true);
        DrawForm(f, dc, x, kMargin);
        f.Activate(false);
        DrawForm(f, dc, x, 2 * kMargin + kSizes[1].cy);
        x += size.cx + kMargin;
    }
    const String name = L"form_" + (skin.empty() ? String(L"none") : skin);
    ExpectGoldenPicture(gallery, SourceTreePath(L"skins/gallery/golden/" + name + L".png"), name + L".actual.png");
}

// A title too long for the caption ends in an ellipsis before the caption buttons: the frame's top,
// active, of a narrow form. Compared with golden/form_long_title_<skin>.png.
TEST_P(SkinFormGallery, ALongTitleEndsInAnEllipsisBeforeTheButtons)
{
    const String skin = GetParam();
    if (skin.empty())
        GTEST_SKIP() << "the built-in frame draws no skinned caption";
    constexpr int kWidth = 320, kHeight = 200, kTop = 40;
    TSkinnedTestForm f(skin, kWidth, kHeight);
    f.form.SetCaption(L"Chatvault - a recording of a very long conversation with everyone on the team.avi");
    f.Activate(true);
    TMemoryDC picture(kWidth, kHeight, kBackground);
    ::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(picture.dc()), 0);
    TBitmap top;
    top.SetPixelFormat(pf24bit);
    top.SetSize(kWidth, kTop);
    ::BitBlt(top.Canvas()->Handle(), 0, 0, kWidth, kTop, picture.dc(), 0, 0, SRCCOPY);
    const String name = L"form_long_title_" + skin;
    ExpectGoldenPicture(top, SourceTreePath(L"skins/gallery/golden/" + name + L".png"), name + L".actual.png");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinFormGallery, testing::Values(L"Office2007", L"Default", L"Ember", L""),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return info.param[0] ? StringToUtf8(info.param) : std::string("NoSkin");
                         });

}  // namespace
