// A skinned form's tray round trip through the real tray icon (with the shell played by a double):
// minimize to the tray, the icon's double click restores, the icon hides again, and the form forgets
// an icon that goes.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/controls/TrayIcon.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

namespace {

class TShellDouble : public IskTrayShell {
public:
    bool NotifyIcon(DWORD, const NOTIFYICONDATAW&) override { return true; }
    bool CursorPos(POINT&) override { return false; }
    bool KeyDown(int) override { return false; }
};

TEST(SkinFormTray, MinimizeToTrayAndBackByTheIconsDoubleClick)
{
    TShellDouble shell;
    TSkinnedTestForm f(L"Default");
    auto* tray = new TskTrayIcon(&f.form);
    tray->SetShell(&shell);
    tray->SetIconVisible(true);
    f.skinForm->SetTrayIcon(tray);
    EXPECT_FALSE(tray->IconVisible()) << "hidden unless AlwaysShowInTray";
    ASSERT_TRUE(tray->OnDblClick);

    f.skinForm->MinimizeToTray();
    EXPECT_TRUE(tray->MinimizeToTray());
    EXPECT_TRUE(::IsIconic(Application->Handle()));
    tray->SetIconVisible(true);  // as the application's minimize shows it
    tray->OnDblClick(tray);
    EXPECT_FALSE(tray->MinimizeToTray());
    EXPECT_FALSE(::IsIconic(Application->Handle()));
    EXPECT_FALSE(tray->IconVisible());

    delete tray;
    EXPECT_EQ(f.skinForm->TrayIcon(), nullptr);
}

TEST(SkinFormTray, AlwaysShowInTrayKeepsTheIcon)
{
    TShellDouble shell;
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetAlwaysShowInTray(true);
    auto* tray = new TskTrayIcon(&f.form);
    tray->SetShell(&shell);
    tray->SetIconVisible(true);
    f.skinForm->SetTrayIcon(tray);
    f.skinForm->MinimizeToTray();
    f.skinForm->RestoreFromTray();
    EXPECT_TRUE(tray->IconVisible());
}

}  // namespace
