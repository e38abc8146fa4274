// The inactive client cover and the look-ups of a form's skinned-form component.
#include "skin/form/ClientInActivePanel.h"
#include "skin/pixels/SkBitmap.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/form/tests/SkinObjectTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

namespace {

COLORREF CoverPixel(TskClientInActivePanel& panel, int x, int y)
{
    const std::uint32_t argb = *panel.Cover()->PixelAddress(x, y);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

TEST(ClientInActivePanel, TheCoverIsTheClientAsItDrawsItselfNotWhatCoversItOnScreen)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 240, 160);
    form.SetColor(static_cast<TColor>(RGB(200, 40, 40)));
    form.Show();
    // Another window lies over the form: a copy of the screen would take its colour.
    HWND over = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 100, 100, 240,
                                  160, nullptr, nullptr, nullptr, nullptr);
    ::UpdateWindow(over);
    testing_support::PumpPending();

    TskClientInActivePanel panel(nullptr);
    panel.ShowCover(&form, skieBlur);
    ASSERT_TRUE(panel.Cover());
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Width(), form.ClientWidth());
    const COLORREF middle = CoverPixel(panel, form.ClientWidth() / 2, form.ClientHeight() / 2);
    EXPECT_NEAR(GetRValue(middle), 200, 3);
    EXPECT_NEAR(GetBValue(middle), 40, 3);

    panel.HideCover();
    EXPECT_FALSE(panel.Cover());
    EXPECT_FALSE(panel.Visible());
    ::DestroyWindow(over);
}

TEST(ClientInActivePanel, SemiTransparentCoverBlendsTheBackgroundOverTheClient)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 120);
    form.SetColor(static_cast<TColor>(RGB(0, 0, 0)));
    form.Show();
    testing_support::PumpPending();
    TskClientInActivePanel panel(nullptr);
    panel.ShowCover(&form, skieSemiTransparent);
    ASSERT_TRUE(panel.Cover());
    // Client and background are the same black here: the blend keeps it.
    EXPECT_EQ(CoverPixel(panel, 10, 10), RGB(0, 0, 0));
}

TEST(ClientInActivePanel, NoCoverForAnInvisibleOrEmptyClient)
{
    TForm hidden(nullptr);
    hidden.SetBounds(0, 0, 100, 100);
    TskClientInActivePanel panel(nullptr);
    panel.ShowCover(&hidden, skieBlur);
    EXPECT_FALSE(panel.Cover());
    panel.ShowCover(nullptr, skieBlur);
    EXPECT_FALSE(panel.Cover());
    EXPECT_FALSE(panel.Visible());
}

TEST(SkinFormLookup, TheFirstSkinnedFormComponentInOwnerOrder)
{
    TComponent owner(nullptr);
    EXPECT_EQ(FindSkinObjectHost(&owner), nullptr);
    EXPECT_EQ(FindSkinObjectHost(nullptr), nullptr);
    EXPECT_EQ(GetSkinForm(nullptr), nullptr);
    new TComponent(&owner);
    auto* first = new TFakeObjectHost(&owner);
    new TFakeObjectHost(&owner);
    EXPECT_EQ(FindSkinObjectHost(&owner), first);
    EXPECT_EQ(GetSkinForm(&owner), nullptr) << "a double is no skinned form";
}

TEST(SkinFormLookup, NoMDIChildrenWithoutAMainForm)
{
    EXPECT_EQ(GetActiveMDIChildSkinForm(), nullptr);
    EXPECT_EQ(GetMaximizedMDIChildSkinForm(), nullptr);
    EXPECT_EQ(GetActiveMDIChildObjectHost(), nullptr);
}

}  // namespace
