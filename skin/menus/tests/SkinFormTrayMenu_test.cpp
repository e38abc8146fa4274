// The skinned form's tray menu through the real tray icon, the shell played by a double: the icon
// gets the form's menu when it has none, a right click on the icon opens it skinned, and Restore
// brings the application back from the tray.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/controls/TrayIcon.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TShellDouble : public IskTrayShell {
public:
    bool NotifyIcon(DWORD, const NOTIFYICONDATAW&) override { return true; }
    bool CursorPos(POINT& point) override
    {
        point = {300, 300};
        return true;
    }
    bool KeyDown(int) override { return false; }
};

std::wstring Names(TPopupMenu* menu)
{
    std::wstring names;
    for (int i = 0; menu && i < menu->Items()->Count(); ++i) {
        TMenuItem* item = menu->Items()->Items(i);
        names += (names.empty() ? L"" : L" ") + std::wstring(item->Caption() == L"-" ? L"-" : item->Name().c_str());
    }
    return names;
}

struct TTrayForm {
    // menusFirst: the menus are made before the icon is linked (either order gives the icon the menu).
    explicit TTrayForm(bool menusFirst = true) : f(L"Default")
    {
        f.form.Show();
        tray = new TskTrayIcon(&f.form);
        tray->SetShell(&shell);
        if (menusFirst)
            menus = new TskSkinFormMenus(f.skinForm);
        f.skinForm->SetTrayIcon(tray);
        if (!menusFirst)
            menus = new TskSkinFormMenus(f.skinForm);
    }
    void Post(WPARAM key)
    {
        ::PostMessageW(f.form.Handle(), WM_KEYDOWN, key, 0);
        Application->ProcessMessages();
    }
    String Selected() const
    {
        TskSkinPopupWindow* top = menus->SkinMenu()->TopLevel();
        const int index = top ? top->SelectedIndex() : -1;
        return index >= 0 ? String(top->Item(index)->MenuItem()->Name()) : String();
    }

    TShellDouble shell;
    TSkinnedTestForm f;
    TskTrayIcon* tray = nullptr;
    TskSkinFormMenus* menus = nullptr;
};

TEST(SkinFormTrayMenu, TheIconGetsRestoreAndCloseInEitherOrder)
{
    for (bool menusFirst : {true, false}) {
        TTrayForm t(menusFirst);
        ASSERT_EQ(t.tray->PopupMenu(), t.menus->TrayPopupMenu()) << menusFirst;
        EXPECT_EQ(Names(t.tray->PopupMenu()), L"TRAY_DSF_RESTORE - TRAY_DSF_CLOSE");
        TMenuItem* close = t.tray->PopupMenu()->Items()->Items(2);
        EXPECT_EQ(close->Caption(), L"&Close");
        EXPECT_EQ(close->ShortCut(), TextToShortCut(L"Alt+F4"));
        EXPECT_EQ(t.tray->PopupMenu()->Items()->Items(0)->Caption(), L"&Restore");
    }
}

TEST(SkinFormTrayMenu, AnIconWithAMenuOfItsOwnKeepsIt)
{
    TShellDouble shell;
    TSkinnedTestForm f(L"Default");
    auto* own = new TPopupMenu(&f.form);
    auto* tray = new TskTrayIcon(&f.form);
    tray->SetShell(&shell);
    tray->SetPopupMenu(own);
    new TskSkinFormMenus(f.skinForm);
    f.skinForm->SetTrayIcon(tray);
    EXPECT_EQ(tray->PopupMenu(), own);
}

TEST(SkinFormTrayMenu, MinimizeToTrayThenRestoreFromTheIconsMenu)
{
    TTrayForm t;
    t.f.skinForm->MinimizeToTray();
    ASSERT_TRUE(::IsIconic(Application->Handle()));
    t.tray->SetIconVisible(true);
    ::SendMessageW(t.tray->Handle(), WM_TRAYICON_NOTIFY, 1, WM_RBUTTONDOWN);
    TskSkinMenu* engine = t.menus->SkinMenu();
    ASSERT_TRUE(engine->Visible());
    EXPECT_TRUE(t.f.skinForm->MenuOpen());
    for (int i = 0; i < 4 && t.Selected() != L"TRAY_DSF_RESTORE"; ++i)
        t.Post(VK_DOWN);
    ASSERT_EQ(t.Selected(), L"TRAY_DSF_RESTORE");
    t.Post(VK_RETURN);
    EXPECT_FALSE(engine->Visible());
    EXPECT_FALSE(t.f.skinForm->MenuOpen());
    EXPECT_FALSE(::IsIconic(Application->Handle()));
    EXPECT_FALSE(t.tray->MinimizeToTray());
    EXPECT_FALSE(t.tray->IconVisible());
}

TEST(SkinFormTrayMenu, CloseFromTheIconsMenuClosesTheForm)
{
    TTrayForm t;
    int closes = 0;
    t.f.form.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    ::SendMessageW(t.tray->Handle(), WM_TRAYICON_NOTIFY, 1, WM_RBUTTONDOWN);
    ASSERT_TRUE(t.menus->SkinMenu()->Visible());
    for (int i = 0; i < 4 && t.Selected() != L"TRAY_DSF_CLOSE"; ++i)
        t.Post(VK_DOWN);
    ASSERT_EQ(t.Selected(), L"TRAY_DSF_CLOSE");
    t.Post(VK_RETURN);
    EXPECT_EQ(closes, 1);
}

TEST(SkinFormTrayMenu, TheMenuTakesTheSkinItsFormShowsNow)
{
    TTrayForm t;
    auto* popup = dynamic_cast<TskSkinPopupMenu*>(t.tray->PopupMenu());
    ASSERT_TRUE(popup);
    popup->Popup(100, 100);
    EXPECT_EQ(popup->SkinData(), &t.f.data);
    t.menus->SkinMenu()->CloseAll();
    TskSkinData other(nullptr);
    t.f.skinForm->SetSkinData(&other);
    popup->Popup(100, 100);
    EXPECT_EQ(popup->SkinData(), &other);
    t.menus->SkinMenu()->CloseAll();
    t.f.skinForm->SetSkinData(&t.f.data);
}

TEST(SkinFormTrayMenu, FiftyRoundTripsLeaveNoObjectOrWindow)
{
    TTrayForm t;
    auto roundTrip = [&] {
        t.f.skinForm->MinimizeToTray();
        t.tray->SetIconVisible(true);
        ::SendMessageW(t.tray->Handle(), WM_TRAYICON_NOTIFY, 1, WM_RBUTTONDOWN);
        for (int i = 0; i < 4 && t.Selected() != L"TRAY_DSF_RESTORE"; ++i)
            t.Post(VK_DOWN);
        t.Post(VK_RETURN);
        testing_support::PumpPending();
    };
    roundTrip();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = testing_support::WindowsOfThisThread();
    for (int i = 0; i < 50; ++i)
        roundTrip();
    EXPECT_FALSE(::IsIconic(Application->Handle()));
    EXPECT_FALSE(t.menus->SkinMenu()->Visible());
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
}

}  // namespace
