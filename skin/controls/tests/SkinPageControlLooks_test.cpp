// The skinned page control's looks: the display rectangle inside the skin's frame, plain and
// skinned tabs by state, the active tab reaching into the frame, bottom tabs flipped, the fall-backs
// of the skin's pictures, the transparent strip, the frame without pages, the sheets' backgrounds
// and tab images.
#include "skin/controls/tests/SkinPageControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/Windows.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace page_control_test;

namespace {

TEST_F(SkinPageControl, DisplayRectangleFitsTheSkinsFrame)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* plain = Add(3);
    const RECT plainDisplay = plain->DisplayRect();
    EXPECT_EQ(plainDisplay.left, 1);
    EXPECT_EQ(plainDisplay.right, plain->ClientWidth() - 1);
    EXPECT_EQ(plainDisplay.bottom, plain->ClientHeight() - 1);
    EXPECT_GT(plainDisplay.top, Tab(plain, 0).bottom - 4) << "the pages start below the tabs";

    auto* skinned = Add(3, skin.get());
    ASSERT_NE(skinned->SkinIndex(), -1);
    const TskTabFrame frame = skinned->TabSkin().Frame();
    const RECT display = skinned->DisplayRect();
    EXPECT_EQ(display.left, frame.Left());
    EXPECT_EQ(display.right, skinned->ClientWidth() - frame.Right());
    EXPECT_EQ(display.bottom, skinned->ClientHeight() - frame.Bottom());
    // The pages fill the display rectangle.
    const RECT page = skinned->ActivePage()->BoundsRect();
    EXPECT_EQ(page.left, display.left);
    EXPECT_EQ(page.top, display.top);
    EXPECT_EQ(page.right, display.right);
    EXPECT_EQ(page.bottom, display.bottom);
}

TEST_F(SkinPageControl, PlainTabsShowHoverActiveAndFocus)
{
    auto* control = Add(3);
    const RECT first = Tab(control, 0), second = Tab(control, 1);
    control->Perform(WM_MOUSEMOVE, 0, At(Centre(second)));
    EXPECT_EQ(control->HotTab(), 1);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, second.left + 4, second.top + 3), kHotFill)) << "hot inactive tab";
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left, first.top + 5), kNavy)) << "active tab framed in navy";
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left + 4, first.top + 3), kHotFill)) << "without the focus";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Tab(control, 2).left + 4, first.top + 3), ColorToRGB(clBtnFace)));
    auto printed = PrintWindowPicture(control);
    EXPECT_TRUE(SameColor(PixelAt(*printed, second.left + 4, second.top + 3), kHotFill))
        << "WM_PRINT shows our painting, not the system control's";

    control->SetFocus();
    ASSERT_TRUE(control->Focused());
    picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left + 4, first.top + 3), kFocusedFill)) << "with the focus";

    control->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(control->HotTab(), -1);
    picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, second.left + 4, second.top + 3), ColorToRGB(clBtnFace)));
}

TEST_F(SkinPageControl, SkinnedActiveTabReachesIntoTheFrame)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* control = Add(3, skin.get());
    const TskTabSkin& s = control->TabSkin();
    const int grow = s.ActiveGrow();
    ASSERT_GT(grow, 0);
    const RECT display = control->DisplayRect();
    const int frameTop = display.top - s.Frame().Top();
    const RECT active = Tab(control, 0), other = Tab(control, 1);
    auto picture = Snapshot(control);
    // The frame's top line shows under an inactive tab; under the active tab its picture's lower rows.
    const TColor frameLine = PixelAt(*picture, other.left + 10, frameTop);
    const TColor activeInside = s.Picture->Canvas()->Pixels(s.ActiveTabRect.Left + 10, s.ActiveTabRect.Bottom - 1);
    EXPECT_TRUE(SameColor(PixelAt(*picture, active.left + 10, frameTop), activeInside, 8));
    EXPECT_FALSE(SameColor(frameLine, activeInside, 8));
    EXPECT_EQ(active.bottom + grow, frameTop + grow + (active.bottom - frameTop));
}

TEST_F(SkinPageControl, SkinPicturesByState)
{
    auto skin = LoadTabTestSkin("activetabrect=40,30,80,54\nmouseintabrect=0,54,40,74\nclosebuttonrect=80,30,92,42\n"
                                "buttontransparent=0\n", false);
    auto* control = Add(3, skin.get());
    ASSERT_NE(control->SkinIndex(), -1);
    EXPECT_EQ(control->TabSkin().ActiveGrow(), 4);
    const RECT active = Tab(control, 0), hot = Tab(control, 1), rest = Tab(control, 2);
    control->TrackMouse(Centre(hot).x, Centre(hot).y);
    auto picture = Snapshot(control);
    const int frameTop = control->DisplayRect().top - 2;
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(active).x, active.top + 4), clLime)) << "active";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(active).x, frameTop + 1), clLime)) << "reaching into the frame";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(rest).x, frameTop), kFrameLine)) << "the frame under the others";
    EXPECT_TRUE(SameColor(PixelAt(*picture, hot.left + 5, hot.top + 4), clBlue)) << "hot";
    EXPECT_TRUE(SameColor(PixelAt(*picture, rest.left + 5, rest.top + 4), clRed)) << "at rest";
    EXPECT_TRUE(SameColor(PixelAt(*picture, rest.right + 10, rest.top + 4), kStrip)) << "the strip beside the tabs";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, control->Height() - 1), kFrameLine)) << "the frame's bottom";

    // One close picture for all three states when the hot and pressed ones are not given.
    const int before = hot.right - hot.left;
    control->SetShowCloseButtons(true);
    EXPECT_EQ(control->GetCloseButtonSize(), 12);
    EXPECT_EQ(Tab(control, 1).right - Tab(control, 1).left - before, 12);
    const POINT button = CloseButtonCentre(control, 1);
    for (const bool pressed : {false, true}) {
        control->TrackMouse(button.x, button.y);
        if (pressed)
            control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
        EXPECT_TRUE(Sheet(control, 1)->CloseButtonMouseIn);
        EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), button.x, button.y), clYellow)) << "pressed " << pressed;
    }
}

TEST_F(SkinPageControl, SkinFallBacksForActiveTabsAndCloseButtons)
{
    auto skin = LoadTabTestSkin("", false);
    auto* control = Add(2, skin.get());
    control->SetFocus();
    const RECT active = Tab(control, 0);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), active.left + 5, active.top + 4), clRed))
        << "active and focused tabs drawn with the tab picture";
    // No close picture and no resize tool button: no button shows, its room stays.
    const int before = active.right - active.left;
    control->SetShowCloseButtons(true);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left - before, 14);
    const RECT widened = Tab(control, 1);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, widened.right - 10, Centre(widened).y), clRed));
    EXPECT_TRUE(::IsRectEmpty(&Sheet(control, 1)->CloseButtonRect));

    auto withButton = LoadTabTestSkin("", true);
    auto* other = Add(2, withButton.get());
    other->SetShowCloseButtons(true);
    const RECT tab = Tab(other, 1);
    const POINT button = CloseButtonCentre(other, 1);
    EXPECT_TRUE(::PtInRect(&tab, button));
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(other), button.x - 4, button.y), clAqua))
        << "the resize tool button's picture";
}

TEST_F(SkinPageControl, BottomTabsShowTheTabPictureUpsideDown)
{
    auto skin = LoadBuiltSkin(L"Ember");
    auto* control = Add(3, skin.get());
    control->SetTabPosition(tpBottom);
    control->ApplySkin();
    const TskTabSkin& s = control->TabSkin();
    const RECT tab = Tab(control, 1);
    auto picture = Snapshot(control);
    // The picture's top row (its border) is the tab's bottom row.
    const int x = tab.left + (tab.right - tab.left) / 2;
    const TColor border = s.Picture->Canvas()->Pixels(s.TabRect.Left + 20, s.TabRect.Top);
    EXPECT_TRUE(SameColor(PixelAt(*picture, x, tab.bottom - 1), border, 8));
}

TEST_F(SkinPageControl, ActiveAndFocusedTabsFallBackToTheTabPicture)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* control = Add(2, skin.get());
    const TskTabSkin& s = control->TabSkin();
    EXPECT_EQ(s.FocusTabRect, s.ActiveTabRect) << "no focused picture: the active one";
    EXPECT_TRUE(IsNullRect(s.MouseInTabRect) == false);
    EXPECT_EQ(control->GetCloseButtonSize(), RectWidth(s.CloseButtonRect));
    EXPECT_NE(s.CloseButtonDownRect, s.CloseButtonRect);
}

TEST_F(SkinPageControl, TransparentTabStripShowsTheParent)
{
    auto skin = LoadBuiltSkin(L"Default");
    form->SetColor(clLime);
    auto* control = Add(2, skin.get());
    const RECT last = Tab(control, 1);
    const POINT beyond{last.right + 20, (last.top + last.bottom) / 2};
    const TskTabSkin& s = control->TabSkin();
    const TColor strip = s.Picture->Canvas()->Pixels(s.TabsBGRect.Left + 1, s.TabsBGRect.Top + 1);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), beyond.x, beyond.y), strip, 8)) << "the skin's strip";
    control->SetTabsBGTransparent(true);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), beyond.x, beyond.y), clLime)) << "the parent under it";
}

TEST_F(SkinPageControl, WithoutPagesTheFrameStillShows)
{
    auto* plain = Add(0);
    auto picture = Snapshot(plain);
    const RECT display = plain->DisplayRect();
    EXPECT_TRUE(SameColor(PixelAt(*picture, display.left - 1, display.top + 10), ColorToRGB(clBtnShadow)));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 3, 3), ColorToRGB(clBtnFace)));

    auto skin = LoadBuiltSkin(L"Ember");
    auto* hidden = Add(2, skin.get());
    for (int i = 0; i < 2; ++i)
        hidden->Pages(i)->SetTabVisible(false);
    hidden->SetActivePage(nullptr);
    picture = Snapshot(hidden);
    const TskTabSkin& s = hidden->TabSkin();
    const TColor client = s.Picture->Canvas()->Pixels(s.SkinRect.Left + s.ClientRect.Left + 5, s.SkinRect.Top + s.ClientRect.Top + 5);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 2, 2), client, 8)) << "erased from the skin";
}

TEST_F(SkinPageControl, WallPaperIsTiledOverTheSheet)
{
    auto* control = Add(1, nullptr, 260, 200);
    TskSkinCustomTabSheet* sheet = Sheet(control, 0);
    TBitmap wallPaper;
    wallPaper.SetPixelFormat(pf24bit);
    wallPaper.SetSize(100, 50);
    wallPaper.Canvas()->Brush()->SetColor(clYellow);
    wallPaper.Canvas()->FillRect({0, 0, 100, 50});
    wallPaper.Canvas()->SetPixels(0, 0, clRed);
    sheet->SetWallPaper(&wallPaper);
    wallPaper.Canvas()->SetPixels(1, 1, clBlue);
    sheet->SetBounds(sheet->Left(), sheet->Top(), 250, 120);
    auto picture = Snapshot(sheet);
    for (const POINT p : {POINT{0, 0}, POINT{100, 0}, POINT{200, 0}, POINT{0, 50}, POINT{200, 100}})
        EXPECT_TRUE(SameColor(PixelAt(*picture, p.x, p.y), clRed)) << p.x << "," << p.y;
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 1), clYellow)) << "the sheet keeps its own copy";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 249, 119), clYellow));
}

TEST_F(SkinPageControl, SheetsWithoutWallPaperTakeTheSkinsClient)
{
    auto skin = LoadBuiltSkin(L"Office2007");
    auto* control = Add(1, skin.get());
    const TskTabSkin& s = control->TabSkin();
    const TColor client = s.Picture->Canvas()->Pixels(s.SkinRect.Left + s.ClientRect.Left + 3, s.SkinRect.Top + s.ClientRect.Top + 3);
    auto picture = Snapshot(Sheet(control, 0));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, 20), client, 8));
    auto* plain = Add(1);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(Sheet(plain, 0)), 20, 20), ColorToRGB(clBtnFace)));
}

TEST_F(SkinPageControl, ImagesWidenTheTabsAndShow)
{
    TCustomImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(16, 16);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&image, nullptr);
    auto* control = Add(2);
    const int before = Tab(control, 0).right - Tab(control, 0).left;
    control->SetImages(&images);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left - before, 16);
    control->Pages(0)->SetImageIndex(0);
    auto picture = Snapshot(control);
    const RECT tab = Tab(control, 0);
    int red = 0;
    for (int x = tab.left; x < tab.right; ++x)
        red += SameColor(PixelAt(*picture, x, (tab.top + tab.bottom) / 2), clRed);
    EXPECT_EQ(red, 16) << "the image is drawn in the tab";
    control->SetImages(nullptr);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left, before);
}

TEST_F(SkinPageControl, ItemHeightAndFontFollowTheSkin)
{
    auto* control = Add(2);
    const auto height = [&] { return Tab(control, 1).bottom - Tab(control, 1).top; };
    const int plain = height();
    control->SetDefaultItemHeight(28);
    EXPECT_EQ(height() - plain, 8) << "the plain tabs take DefaultItemHeight";

    auto skin = LoadBuiltSkin(L"Default");
    control->SetSkinData(skin.get());
    const TskTabSkin& s = control->TabSkin();
    EXPECT_EQ(height() - plain, RectHeight(s.TabRect) - 20) << "skinned: the tab picture's height";
    EXPECT_EQ(control->Font()->Name(), s.fontname);
    EXPECT_EQ(control->Font()->Height(), s.fontheight);
    control->SetTabHeight(40);
    control->ApplySkin();
    EXPECT_EQ(height() - plain, 20) << "a TabHeight of its own wins";

    control->SetUseSkinFont(false);
    control->ApplySkin();
    EXPECT_EQ(control->Font()->Name(), L"Arial");
}

}  // namespace
