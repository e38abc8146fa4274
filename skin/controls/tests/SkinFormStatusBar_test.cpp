// A skinned form and its status bar: the grip is off while the form is maximized and on again when
// it is restored, and a press on the grip sizes the form from its bottom-right corner.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/controls/SkinStatusBar.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TFormWithStatusBar {
    TFormWithStatusBar()
    {
        bar = new TskSkinStatusBar(&f.form);
        bar->SetParent(&f.form);
        bar->SetSkinData(&f.data);
        bar->SetSizeGrip(true);
        f.skinForm->SetStatusBar(bar);
        f.form.Show();
        Application->ProcessMessages();
    }

    // The middle of the grip on the screen.
    POINT GripPoint()
    {
        const TRect grip = bar->GetGripRect();
        POINT p{(grip.Left + grip.Right) / 2, (grip.Top + grip.Bottom) / 2};
        ::ClientToScreen(bar->Handle(), &p);
        return p;
    }

    LRESULT HitTest(POINT p) { return ::SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)); }

    TSkinnedTestForm f{L"Default"};
    TskSkinStatusBar* bar = nullptr;
};

TEST(SkinFormStatusBar, TheGripIsOffWhileTheFormIsMaximized)
{
    TFormWithStatusBar s;
    ASSERT_EQ(s.HitTest(s.GripPoint()), HTBOTTOMRIGHT);

    s.f.skinForm->SetWindowState(wsMaximized);
    EXPECT_FALSE(s.bar->SizeGripEnabled());
    EXPECT_FALSE(s.bar->GripActive());
    EXPECT_NE(s.HitTest(s.GripPoint()), HTBOTTOMRIGHT) << "a maximized form cannot be sized";

    s.f.skinForm->SetWindowState(wsNormal);
    EXPECT_TRUE(s.bar->SizeGripEnabled());
    EXPECT_EQ(s.HitTest(s.GripPoint()), HTBOTTOMRIGHT);
}

TEST(SkinFormStatusBar, ABarWithoutGripIsLeftAloneAndAFreedBarIsForgotten)
{
    TFormWithStatusBar s;
    s.bar->SetSizeGrip(false);
    s.bar->SetSizeGripEnabled(false);  // as a program may have left it
    s.f.skinForm->SetWindowState(wsMaximized);
    s.f.skinForm->SetWindowState(wsNormal);
    EXPECT_FALSE(s.bar->SizeGripEnabled()) << "the form switches only a grip that is wanted";

    delete s.bar;
    EXPECT_EQ(s.f.skinForm->StatusBar(), nullptr);
    s.f.skinForm->SetWindowState(wsMaximized);  // nothing left to switch
    s.f.skinForm->SetWindowState(wsNormal);
}

TEST(SkinFormStatusBar, APressOnTheGripSizesTheFormThroughItsFrame)
{
    TFormWithStatusBar s;
    const POINT grip = s.GripPoint();
    RECT before{};
    ::GetWindowRect(s.f.form.Handle(), &before);
    const int barWidth = s.bar->Width();

    // The press comes from the queue as the system posts it, with the mouse on the grip; the sizing
    // loop then takes the drag from the queue: 40 right and 30 down, and the button comes up.
    s.f.form.seen.clear();
    ::SetCursorPos(grip.x, grip.y);
    ::PostMessageW(s.bar->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(grip.x, grip.y));
    ::SetCursorPos(grip.x + 40, grip.y + 30);
    ::PostMessageW(s.f.form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, 0);
    ::PostMessageW(s.f.form.Handle(), WM_LBUTTONUP, 0, 0);
    Application->ProcessMessages();

    const auto& seen = s.f.form.seen;
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_ENTERSIZEMOVE), seen.end()) << "the form sizes itself";
    RECT after{};
    ::GetWindowRect(s.f.form.Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 40);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 30);
    EXPECT_EQ(s.bar->Width(), barWidth + 40) << "the bar follows its form instead of being sized alone";
}

}  // namespace
