// The skinned form's menus on a real form: the system menu per state, Alt+Space under the system-menu
// button, DisableSystemMenu, a chosen item running its command, the user's menu merged, the keys and
// the wheel taken only while a menu is open, and Alt on a form without a menu leaving the keys alone.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/SkinAnimateObject.h"
#include "skin/form/tests/SkinObjectTesting.h"

#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "skin/menus/tests/SkinMenuTesting.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TMenuForm {
    TMenuForm() : f(L"Default")
    {
        f.form.Show();
        menus = new TskSkinFormMenus(f.skinForm);
    }
    std::wstring Names(TMenuItem* items) const
    {
        std::wstring names;
        for (int i = 0; items && i < items->Count(); ++i) {
            if (!names.empty())
                names += L" ";
            names += items->Items(i)->Caption() == L"-" ? L"-" : items->Items(i)->Name().c_str();
        }
        return names;
    }
    // Through the application's loop, as the keyboard's messages come.
    void Post(UINT message, WPARAM wparam)
    {
        ::PostMessageW(f.form.Handle(), message, wparam, 0);
        Application->ProcessMessages();
    }
    void AltSpace()
    {
        TWMKey key{WM_SYSKEYDOWN, VK_SPACE, 0x20000000, 0};
        f.form.IsShortCut(key);
    }
    TSkinnedTestForm f;
    TskSkinFormMenus* menus = nullptr;
};

TEST(SkinFormMenus, SystemMenuPerState)
{
    TMenuForm m;
    EXPECT_EQ(m.Names(m.menus->GetSystemMenuItems()), L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP - DSF_CLOSE");
    TMenuItem* close = m.menus->GetSystemMenuItems()->Items(4);
    EXPECT_EQ(close->Caption(), L"&Close");
    EXPECT_EQ(close->ShortCut(), TextToShortCut(L"Alt+F4"));
    m.f.skinForm->SetWindowState(wsMaximized);
    EXPECT_EQ(m.Names(m.menus->GetSystemMenuItems()), L"DSF_MINITEM DSF_RESTORE DSF_ROLLUP - DSF_CLOSE");
}

TEST(SkinFormMenus, AUserMenuGetsTheFormsItemsAroundItsOwn)
{
    TMenuForm m;
    TPopupMenu user(&m.f.form);
    auto* about = new TMenuItem(&m.f.form);
    about->SetName(L"About");
    about->SetCaption(L"About");
    user.Items()->Add(about);
    m.f.skinForm->SetSystemMenu(&user);
    EXPECT_EQ(m.Names(m.menus->GetSystemMenuItems()), L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP About DSF_CLOSE");
    // A second opening rebuilds the form's items instead of adding them again.
    EXPECT_EQ(m.Names(m.menus->GetSystemMenuItems()), L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP About DSF_CLOSE");
    m.f.skinForm->SetUseDefaultSysMenu(false);
    m.f.skinForm->SetSystemMenu(nullptr);
    TPopupMenu plain(&m.f.form);
    auto* only = new TMenuItem(&m.f.form);
    only->SetName(L"Only");
    plain.Items()->Add(only);
    m.f.skinForm->SetSystemMenu(&plain);
    EXPECT_EQ(m.Names(m.menus->GetSystemMenuItems()), L"Only");
    m.f.skinForm->SetSystemMenu(nullptr);
}

TEST(SkinFormMenus, AltSpaceOpensTheSystemMenuUnderItsButtonAndKeysRunIt)
{
    TMenuForm m;
    const int filters = Application->MessageFilterCount();
    m.AltSpace();
    TskSkinMenu* engine = m.menus->SkinMenu();
    ASSERT_TRUE(engine->Visible());
    EXPECT_EQ(engine->LevelCount(), 1);
    EXPECT_TRUE(m.f.skinForm->MenuOpen());
    EXPECT_EQ(Application->MessageFilterCount(), filters + 1);
    // The first level opens below the system-menu button, at the form's left.
    RECT level{};
    ::GetWindowRect(engine->TopLevel()->Handle(), &level);
    EXPECT_LT(level.left, m.f.form.Left() + 60);
    EXPECT_GE(level.top, m.f.form.Top());

    // The wheel is swallowed while the menu is open; Down to "Maximize", then Enter runs it.
    m.f.form.seen.clear();
    m.Post(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(std::count(m.f.form.seen.begin(), m.f.form.seen.end(), WM_MOUSEWHEEL), 0);
    auto selected = [&] {
        TskSkinPopupWindow* top = engine->TopLevel();
        const int index = top ? top->SelectedIndex() : -1;
        return index >= 0 ? String(top->Item(index)->MenuItem()->Name()) : String();
    };
    for (int i = 0; i < 5 && selected() != L"DSF_MAXITEM"; ++i)
        m.Post(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(selected(), L"DSF_MAXITEM");
    m.Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(m.f.skinForm->FormState(), wsMaximized);
    EXPECT_FALSE(engine->Visible());
    EXPECT_FALSE(m.f.skinForm->MenuOpen());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

TEST(SkinFormMenus, DisableSystemMenuOpensNothing)
{
    TMenuForm m;
    m.f.skinForm->SetDisableSystemMenu(true);
    m.AltSpace();
    EXPECT_FALSE(m.menus->SkinMenu()->Visible());
    EXPECT_FALSE(m.f.skinForm->MenuOpen());
}

TEST(SkinFormMenus, EscClosesAndAClosingMessageToo)
{
    TMenuForm m;
    const int filters = Application->MessageFilterCount();
    m.AltSpace();
    m.Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(m.menus->SkinMenu()->Visible());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    m.AltSpace();
    ::SendMessageW(m.f.form.Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(m.menus->SkinMenu()->Visible());
    EXPECT_FALSE(m.f.skinForm->MenuOpen());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

TEST(SkinFormMenus, AltOnAFormWithoutAMenuLeavesTheKeysAlone)
{
    TMenuForm m;
    const int filters = Application->MessageFilterCount();
    ::SendMessageW(m.f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);       // Alt
    ::SendMessageW(m.f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, VK_F10);  // F10
    EXPECT_FALSE(m.f.skinForm->MainMenuMode());
    EXPECT_EQ(Application->MessageFilterCount(), filters);
    ::SendMessageW(m.f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);  // Alt+Space
    EXPECT_TRUE(m.menus->SkinMenu()->Visible());
    m.menus->SkinMenu()->CloseAll();
    EXPECT_EQ(Application->MessageFilterCount(), filters);
}

TEST(SkinFormMenus, AnAnimationWhoseMenuClosedPlaysBack)
{
    // A system-menu animation of three frames on a form of its own skin.
    const auto skin = MakeObjectSkin(
        "[SKINOBJECTS]\ncount=1\n0=anim:animate\n[anim]\nactivepictureindex=0\nskinrect=10,10,30,30\n"
        "activeskinrect=0,60,60,80\nbuttonstyle=1\ncountframes=3\ncommand=cmsysmenu\n");
    TForm form(nullptr);
    auto* skinForm = new TskSkinForm(&form);
    skinForm->SetSkinData(skin.get());
    form.Show();
    auto* menus = new TskSkinFormMenus(skinForm);
    TskSkinAnimateObject* anim = nullptr;
    for (int i = 0; i < skinForm->ObjectCount() && !anim; ++i)
        anim = dynamic_cast<TskSkinAnimateObject*>(skinForm->Object(i));
    ASSERT_NE(anim, nullptr);

    anim->MouseEnter();
    // The strip moves only by the ticks the test gives: a system tick of the form's 25 ms frame timer
    // falls due inside the pump below whenever the machine is busy.
    TTimer* frameTimer = skinForm->FrameTimer();
    ASSERT_NE(frameTimer->Handle(), nullptr);
    const menu_test::THeldSystemTicks heldTicks(*frameTimer);
    anim->MouseDown(mbLeft, 15, 15);
    ASSERT_TRUE(menus->SkinMenu()->Visible());
    EXPECT_TRUE(anim->MenuShown);
    menus->SkinMenu()->CloseAll();
    Application->ProcessMessages();
    EXPECT_FALSE(anim->MenuShown);
    EXPECT_FALSE(anim->Forward());
    EXPECT_EQ(anim->CurrentFrame(), 3);
    EXPECT_TRUE(anim->NeedsFrameTick()) << "the strip plays back to its first frame";
    EXPECT_TRUE(frameTimer->Enabled());
    std::vector<int> frames;
    for (int tick = 0; tick < 20 && anim->NeedsFrameTick(); ++tick) {
        const int before = anim->CurrentFrame();
        frameTimer->Timer();
        if (anim->CurrentFrame() != before)
            frames.push_back(anim->CurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 1}));
    EXPECT_FALSE(anim->NeedsFrameTick());
    skinForm->SetSkinData(nullptr);
}

TEST(SkinFormMenus, TheFormsMenuSettingsAreTheEnginesOwn)
{
    TMenuForm m;
    TskSkinForm* skinForm = m.f.skinForm;
    TskSkinMenu* engine = m.menus->SkinMenu();
    // The engine's own values, read through the form's properties.
    EXPECT_EQ(GetPropValue(skinForm, L"DefMenuItemHeight"), L"20");
    EXPECT_EQ(GetPropValue(skinForm, L"UseSkinFontInMenu"), L"True");
    EXPECT_EQ(GetPropValue(skinForm, L"MaxMenuItemsInWindow"), L"0");
    EXPECT_EQ(GetObjectProp(skinForm, L"DefMenuItemFont"), engine->DefMenuItemFont());
    engine->SetDefMenuItemHeight(30);
    EXPECT_EQ(skinForm->DefMenuItemHeight(), 30) << "read straight from the engine";

    // Written by name, as a form sets them; out-of-range values are ignored.
    SetPropValue(skinForm, L"DefMenuItemHeight", L"26");
    SetPropValue(skinForm, L"DefMenuItemHeight", L"0");
    SetPropValue(skinForm, L"MaxMenuItemsInWindow", L"12");
    SetPropValue(skinForm, L"MaxMenuItemsInWindow", L"-1");
    SetPropValue(skinForm, L"UseSkinFontInMenu", L"False");
    EXPECT_EQ(engine->DefMenuItemHeight(), 26);
    EXPECT_EQ(engine->MaxMenuItemsInWindow(), 12);
    EXPECT_FALSE(engine->UseSkinFont());
    TFont font;
    font.SetName(L"Tahoma");
    font.SetHeight(17);
    SetObjectProp(skinForm, L"DefMenuItemFont", &font);
    EXPECT_EQ(engine->DefMenuItemFont()->Name(), L"Tahoma");
    EXPECT_EQ(engine->DefMenuItemFont()->Height(), 17);

    // The menus' alpha blending: the form's defaults, then each change handed on at once.
    EXPECT_EQ(GetPropValue(skinForm, L"MenusAlphaBlend"), L"False");
    EXPECT_EQ(GetPropValue(skinForm, L"MenusAlphaBlendAnimation"), L"False");
    EXPECT_EQ(GetPropValue(skinForm, L"MenusAlphaBlendValue"), L"200");
    SetPropValue(skinForm, L"MenusAlphaBlend", L"True");
    SetPropValue(skinForm, L"MenusAlphaBlendAnimation", L"True");
    SetPropValue(skinForm, L"MenusAlphaBlendValue", L"150");
    EXPECT_TRUE(engine->AlphaBlend());
    EXPECT_TRUE(engine->AlphaBlendAnimation());
    EXPECT_EQ(engine->AlphaBlendValue(), 150);
}

TEST(SkinFormMenus, MenuSettingsGivenBeforeTheMenusReachTheirEngine)
{
    TSkinnedTestForm f(L"Default");
    TskSkinForm* skinForm = f.skinForm;
    skinForm->SetDefMenuItemHeight(24);
    skinForm->SetMaxMenuItemsInWindow(8);
    skinForm->SetUseSkinFontInMenu(false);
    skinForm->SetMenusAlphaBlend(true);
    skinForm->SetMenusAlphaBlendValue(180);
    EXPECT_EQ(skinForm->DefMenuItemHeight(), 24);
    EXPECT_EQ(skinForm->DefMenuItemFont()->Name(), L"Arial");
    f.form.Show();
    auto* menus = new TskSkinFormMenus(skinForm);
    TskSkinMenu* engine = menus->SkinMenu();
    EXPECT_EQ(engine->DefMenuItemHeight(), 24);
    EXPECT_EQ(engine->MaxMenuItemsInWindow(), 8);
    EXPECT_FALSE(engine->UseSkinFont());
    EXPECT_TRUE(engine->AlphaBlend());
    EXPECT_EQ(engine->AlphaBlendValue(), 180);
    EXPECT_FALSE(engine->AlphaBlendAnimation());
}

}  // namespace
