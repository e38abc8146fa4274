// Skinned levels: a damaged skin entry, the fade-in, the layered state and the items' morph.
#include "skin/menus/tests/SkinMenuTesting.h"

#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

namespace {

using menu_test::TMenuFixture;

TskDataSkinMenuItem* MenuItemEntry(TskSkinData& data)
{
    const int index = data.GetObjectIndex(L"menuitem");
    return index < 0 ? nullptr : dynamic_cast<TskDataSkinMenuItem*>(data.ObjectList()[static_cast<size_t>(index)].get());
}

struct TSkinnedMenu : TMenuFixture {
    TSkinnedMenu()
    {
        data.LoadFromCompressedFile(BuiltSkin(L"Default"));
        Host().SetSkinData(&data);
        Add(L"Alpha");
        Add(L"Beta");
        TMenuItem* more = Add(L"More");
        Add(L"Gamma", more);
    }
    TskSkinData data{nullptr};
};

// A skin whose menu item names a picture it does not have must not spoil the shared description
// for every other menu: the items keep their height and draw on a plain background.
TEST(SkinMenuPaint, AMissingItemPictureLeavesTheSharedDescriptionWhole)
{
    TSkinnedMenu f;
    TskDataSkinMenuItem* entry = MenuItemEntry(f.data);
    ASSERT_NE(entry, nullptr);
    entry->activepictureindex = 99;
    const TRect skinRect = entry->skinrect;
    const TRect activeRect = entry->activeskinrect;
    ASSERT_FALSE(IsNullRect(skinRect));
    f.Menu().Popup(50, 50);
    ASSERT_EQ(f.Engine().LevelCount(), 1);
    TskSkinPopupWindow* level = f.Level(0);
    EXPECT_EQ(level->Item(0)->Picture(), nullptr);
    EXPECT_EQ(entry->skinrect, skinRect);
    EXPECT_EQ(entry->activeskinrect, activeRect);
    EXPECT_EQ(RectHeight(level->Item(0)->ItemRect), RectHeight(skinRect));
    TBitmap picture;
    RECT rect{};
    ::GetWindowRect(level->Handle(), &rect);
    picture.SetSize(rect.right - rect.left, rect.bottom - rect.top);
    level->PaintLevel(picture.Canvas()->Handle());  // draws without the picture
    f.PressKey(VK_ESCAPE);
    entry->activepictureindex = 7;
    f.Menu().Popup(50, 50);
    EXPECT_NE(f.Level(0)->Item(0)->Picture(), nullptr) << "the next menu draws with the skin again";
}

TEST(SkinMenuPaint, OnlyTheFirstLevelFadesInAndByItsTimer)
{
    TSkinnedMenu f;
    f.Engine().SetAlphaBlend(true);
    f.Engine().SetAlphaBlendAnimation(true);
    f.Engine().SetAlphaBlendValue(200);
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* first = f.Level(0);
    const HWND window = first->Handle();
    ASSERT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 255;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 0) << "Popup returns at once; the fade runs between messages";
    EXPECT_TRUE(first->FadeTimer()->Enabled());
    first->FadeTimer()->Timer();
    ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 13) << "steps of the opacity div 15";
    for (int i = 0; i < 15; ++i)
        first->FadeTimer()->Timer();
    ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 200);
    EXPECT_FALSE(first->FadeTimer()->Enabled());

    f.HoverItem(0, 2);
    f.Engine().SubMenuTimer()->Timer();
    ASSERT_EQ(f.Engine().LevelCount(), 2);
    ::GetLayeredWindowAttributes(f.Level(1)->Handle(), nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 200) << "a sub-level shows at its opacity at once";
    EXPECT_FALSE(f.Level(1)->FadeTimer()->Enabled());
}

TEST(SkinMenuPaint, WithoutBlendingTheLevelIsNoLayeredWindow)
{
    TSkinnedMenu f;
    f.Menu().Popup(50, 50);
    EXPECT_FALSE(::GetWindowLongW(f.Level(0)->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(SkinMenuPaint, MorphingReachesTheActiveImageInFiveTicksAndStops)
{
    TSkinnedMenu f;
    TskDataSkinMenuItem* entry = MenuItemEntry(f.data);
    entry->morphing = true;
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    TskSkinMenuItem* first = level->Item(0);  // preselected: morphing towards active
    EXPECT_TRUE(level->AnimationTimer()->Enabled());
    EXPECT_EQ(level->AnimationTimer()->Interval(), 20u);
    // The test ticks by hand; the key's messages would let a system tick in on a busy machine.
    ASSERT_NE(level->AnimationTimer()->Handle(), nullptr);
    const menu_test::THeldSystemTicks heldTicks(*level->AnimationTimer());
    for (int i = 0; i < 5; ++i)
        level->AnimationTimer()->Timer();
    EXPECT_DOUBLE_EQ(first->MorphKf(), 1.0);
    level->AnimationTimer()->Timer();
    EXPECT_FALSE(level->AnimationTimer()->Enabled()) << "nothing left to move";
    f.PressKey(VK_DOWN);
    level->AnimationTimer()->Timer();
    EXPECT_NEAR(first->MorphKf(), 0.8, 1e-9) << "the left item morphs back";
    EXPECT_NEAR(level->Item(1)->MorphKf(), 0.2, 1e-9);
    entry->morphing = false;
}

TEST(SkinMenuPaint, ASkinnedLevelTakesItsFrameFromThePopupPicture)
{
    TSkinnedMenu f;
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    ASSERT_NE(level->PopupSkinEntry(), nullptr);
    const TRect items = level->ItemsRect();
    const TRect& skinItems = f.data.Content().PopupWindow->itemsrect;
    EXPECT_EQ(items.Left, skinItems.Left);
    EXPECT_EQ(items.Top, skinItems.Top);
    RECT rect{};
    ::GetWindowRect(level->Handle(), &rect);
    const TskDataSkinMenuItem* entry = MenuItemEntry(f.data);
    EXPECT_EQ(items.Bottom - items.Top, 3 * RectHeight(entry->skinrect));
    EXPECT_EQ(rect.bottom - rect.top, 3 * RectHeight(entry->skinrect) + 6) << "3 px of frame above and below";
}

}  // namespace

namespace {

TEST(SkinMenuPaint, AnItemWithItsOwnDrawingIsAskedWithItsState)
{
    TSkinnedMenu f;
    std::vector<bool> calls;
    RECT given{};
    f.Menu().Items()->Items(0)->OnDrawItem = [&](TObject* sender, TCanvas*, const RECT& rect, bool selected) {
        EXPECT_NE(dynamic_cast<TskSkinMenuItem*>(sender), nullptr);
        calls.push_back(selected);
        given = rect;
    };
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    TBitmap picture;
    picture.SetSize(level->Width(), level->Height());
    calls.clear();
    level->PaintLevel(picture.Canvas()->Handle());
    ASSERT_EQ(calls, (std::vector<bool>{true})) << "the preselected first item draws lit";
    const TskDataSkinMenuItem* entry = MenuItemEntry(f.data);
    EXPECT_EQ(given.left, entry->textrect.Left);
    EXPECT_EQ(given.right, RectWidth(level->Item(0)->ItemRect) - (RectWidth(entry->skinrect) - entry->textrect.Right))
        << "the skin's right margin is kept at any width";
    f.PressKey(VK_DOWN);
    calls.clear();
    level->PaintLevel(picture.Canvas()->Handle());
    EXPECT_EQ(calls, (std::vector<bool>{false}));
}

}  // namespace
