// The skinned form under the mouse: clicks go through the system's input queue as a user's hand sends
// them; the system's move/size loop, which does not end on queued input on the test display, is stood in for.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/form/SkinObjectHost.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"

#include <gtest/gtest.h>

namespace {

using testing_support::PumpUntil;
using testing_support::TakeQueuedInput;

// The menu layer's stand-in: it hands out a system menu of one item and records what was asked
// to drop down.
class TRecordingMenuSupport : public TskSkinFormMenuSupport {
public:
    TRecordingMenuSupport()
    {
        auto* item = new TMenuItem(&m_systemMenu);
        item->SetCaption(L"Close");
        m_systemMenu.Items()->Add(item);
    }
    TMenuItem* SystemItems() const { return m_systemMenu.Items(); }
    TMenuItem* GetSystemMenuItems() override { return SystemItems(); }

    std::vector<TMenuItem*> droppedItems;  // what the objects dropped down
    std::vector<POINT> systemMenuPoints;   // where the system menu was asked for

    void PopupObjectMenu(const TskObjectMenuPopup& popup) override { droppedItems.push_back(popup.item); }
    void PopupSystemMenuAtPoint(int x, int y) override { systemMenuPoints.push_back({x, y}); }
    void PopupSystemMenuAtButton() override {}
    void KeyMenu() override {}
    void CloseMenusOnMessage(UINT) override {}
    void MenuOpened() override {}
    void MenuClosed() override {}
    bool MenuOpen() const override { return false; }
    bool MainMenuMode() const override { return false; }
    void SetMenuOpen(bool) override {}
    void SetMainMenuMode(bool) override {}
    bool MainMenuAccelerator(WORD) override { return false; }
    TPopupMenu* TrayPopupMenu() const override { return nullptr; }

private:
    TPopupMenu m_systemMenu{nullptr};
};

TskActiveSkinObject* SystemMenuButton(TskSkinForm& skinForm)
{
    for (int i = 0; i < skinForm.ObjectCount(); ++i)
        if (auto* button = dynamic_cast<TskSkinStdButtonObject*>(skinForm.Object(i)); button && button->Command == cmSysMenu)
            return button;
    return nullptr;
}

// The form active and in front, with the cursor away from it, so its objects answer the mouse.
void ReadyForTheMouse(TSkinnedTestForm& f)
{
    f.form.Show();
    f.Activate(true);
    real_mouse::MoveTo(f.form.Left() + f.form.Width() + 100, f.form.Top() + f.form.Height() + 100);
    ASSERT_TRUE(TakeQueuedInput());
}

TEST(SkinFormMouse, AFramePressThatRanTheSizeLoopLeavesNoButtonPressed)
{
    // In the Default skin the top-right sizing zone reaches over the close button.
    TSkinnedTestForm f(L"Default");
    int closes = 0;
    f.form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++closes;
        canClose = false;
    };
    ReadyForTheMouse(f);
    const HWND window = f.form.Handle();
    const int width = f.form.Width();
    // The system's move/size loop as it runs inside the press: it resizes the form and takes the
    // release itself. (Wine's own loop does not end on queued input on the test display.)
    f.form.intercept = [&](TMessage& m) {
        if (m.Msg != WM_NCLBUTTONDOWN || m.WParam != HTTOPRIGHT)
            return false;
        ::SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
        f.form.SetBounds(f.form.Left(), f.form.Top(), f.form.Width() + 30, f.form.Height());
        ::SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
        return true;
    };
    const int right = f.form.Left() + width - 3, top = f.form.Top() + 3;  // over the close button
    ::SendMessageW(window, WM_NCLBUTTONDOWN, HTTOPRIGHT, MAKELPARAM(right, top));
    f.form.intercept = nullptr;
    EXPECT_EQ(f.form.Width(), width + 30);

    // The next click, in the client area, must not end a press the loop took.
    real_mouse::Click(f.form.Left() + 150, f.form.Top() + 150);
    ASSERT_TRUE(TakeQueuedInput());
    EXPECT_EQ(closes, 0);
}

TEST(SkinFormMouse, ADoubleClickInTheClientAreaLeavesTheFrameAlone)
{
    // Client points near the client's top-left, read as frame points, lie on the caption: a double
    // click there must neither maximise the form nor reach a frame object.
    TSkinnedTestForm f(L"Default");
    ReadyForTheMouse(f);
    POINT origin{0, 0};
    ::ClientToScreen(f.form.Handle(), &origin);
    const int x = origin.x + f.form.Width() / 2 - 40, y = origin.y + 12;
    real_mouse::MoveTo(x, y);
    ASSERT_TRUE(TakeQueuedInput());
    real_mouse::Click(x, y);
    real_mouse::Click(x, y);
    ASSERT_TRUE(TakeQueuedInput());
    EXPECT_EQ(f.skinForm->FormState(), wsNormal);
    EXPECT_EQ(f.form.Width(), 400);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Ends a menu that the system might open in its own loop, so that a test cannot hang in it.
class TMenuLoopBreaker {
public:
    TMenuLoopBreaker() : m_timer(::SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); })) {}
    ~TMenuLoopBreaker() { ::KillTimer(nullptr, m_timer); }
    TMenuLoopBreaker(const TMenuLoopBreaker&) = delete;
    TMenuLoopBreaker& operator=(const TMenuLoopBreaker&) = delete;

private:
    UINT_PTR m_timer;
};

class SkinFormSystemMenu : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinFormSystemMenu, TheSystemMenuButtonDropsTheSystemMenu)
{
    TSkinnedTestForm f(GetParam());
    TRecordingMenuSupport menus;
    f.skinForm->SetMenuSupport(&menus);
    ReadyForTheMouse(f);
    TskActiveSkinObject* button = SystemMenuButton(*f.skinForm);
    ASSERT_NE(button, nullptr);
    const TRect r = button->ObjectRect;
    const int x = f.form.Left() + (r.Left + r.Right) / 2, y = f.form.Top() + (r.Top + r.Bottom) / 2;
    real_mouse::MoveTo(x, y);
    ASSERT_TRUE(TakeQueuedInput());
    real_mouse::Click(x, y);
    ASSERT_TRUE(PumpUntil([&] { return !menus.droppedItems.empty(); })) << "no menu dropped";
    ASSERT_EQ(menus.droppedItems.size(), 1u);
    EXPECT_EQ(menus.droppedItems[0], menus.SystemItems());
    f.skinForm->SetMenuSupport(nullptr);
}

TEST_P(SkinFormSystemMenu, ARightClickOnTheCaptionShowsTheSystemMenuAtTheCursor)
{
    TSkinnedTestForm f(GetParam());
    TRecordingMenuSupport menus;
    f.skinForm->SetMenuSupport(&menus);
    ReadyForTheMouse(f);
    TMenuLoopBreaker breaker;
    const int x = f.form.Left() + f.form.Width() / 2 - 40, y = f.form.Top() + 12;
    real_mouse::MoveTo(x, y);
    ASSERT_TRUE(TakeQueuedInput());
    real_mouse::Click(x, y, true);
    ASSERT_TRUE(PumpUntil([&] { return !menus.systemMenuPoints.empty(); })) << "no system menu shown";
    ASSERT_EQ(menus.systemMenuPoints.size(), 1u);
    EXPECT_EQ(menus.systemMenuPoints[0].x, x);
    EXPECT_EQ(menus.systemMenuPoints[0].y, y);

    // A form whose system menu is disabled shows none.
    f.skinForm->SetDisableSystemMenu(true);
    real_mouse::Click(x, y, true);
    ASSERT_TRUE(TakeQueuedInput());
    EXPECT_EQ(menus.systemMenuPoints.size(), 1u);
    f.skinForm->SetMenuSupport(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinFormSystemMenu, ::testing::Values(L"Default", L"Ember", L"Office2007"));

}  // namespace
