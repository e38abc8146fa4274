#include "toolkit/controls/MouseTracking.h"

#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <windowsx.h>

namespace {

using core_test::THost;

// Mouse messages are sent as the system would; the cursor is put over the window first, so the
// leave tracking that the toolkit arms does not fire on its own.
class MouseTrackingTest : public testing::Test {
protected:
    MouseTrackingTest() : host(window)
    {
        ::SetWindowPos(window.Handle(), HWND_TOPMOST, 0, 0, 400, 300, SWP_SHOWWINDOW);
        panel = new TPanel(&host);
        panel->SetParent(&host);
        panel->SetBounds(150, 0, 100, 100);
        label = new TLabel(&host);
        label->SetParent(&host);
        label->SetAutoSize(false);
        label->SetBounds(10, 10, 50, 20);
        for (TControl* c : {static_cast<TControl*>(&host), static_cast<TControl*>(panel), static_cast<TControl*>(label)})
            Watch(c);
        host.HandleNeeded();
        const POINT inside = host.ClientToScreen({100, 150});
        ::SetCursorPos(inside.x, inside.y);
    }
    ~MouseTrackingTest() override { SetMouseControl(nullptr); }

    void Watch(TControl* control)
    {
        const String name = control == &host ? L"host" : control == panel ? L"panel" : L"label";
        control->OnMouseEnter = [this, name](TObject*) { events.push_back(L"enter " + name); };
        control->OnMouseLeave = [this, name](TObject*) { events.push_back(L"leave " + name); };
    }
    void MoveOver(TWinControl* window, int x, int y)
    {
        ::SendMessageW(window->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }

    testing_support::TTestWindow window{L"mouse", WS_POPUP | WS_VISIBLE};
    THost host;
    TPanel* panel;
    TLabel* label;
    std::vector<String> events;
};

TEST_F(MouseTrackingTest, EnterAndLeaveAreSynthesisedForWindowedAndNonWindowedControls)
{
    MoveOver(&host, 100, 150);  // the host's own area
    MoveOver(&host, 20, 15);    // over the label, which has no window
    MoveOver(&host, 25, 15);    // still the label: nothing new
    MoveOver(panel, 10, 10);    // the panel's window
    MoveOver(&host, 100, 150);
    EXPECT_EQ(events, (std::vector<String>{L"enter host", L"leave host", L"enter label", L"leave label",
                                           L"enter panel", L"leave panel", L"enter host"}));
    EXPECT_EQ(MouseControl(), &host);
    events.clear();
    ::SendMessageW(host.Handle(), WM_MOUSELEAVE, 0, 0);  // the cursor left our windows
    EXPECT_EQ(events, (std::vector<String>{L"leave host"}));
    EXPECT_EQ(MouseControl(), nullptr);
}

TEST_F(MouseTrackingTest, LateLeaveOfAWindowDoesNotUndoTheNextWindowsEnter)
{
    MoveOver(&host, 100, 150);
    MoveOver(panel, 10, 10);
    events.clear();
    ::SendMessageW(host.Handle(), WM_MOUSELEAVE, 0, 0);  // arrives after the panel took over
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(MouseControl(), panel);
}

TEST_F(MouseTrackingTest, LeaveOfTheParentWindowLeavesItsNonWindowedChild)
{
    MoveOver(&host, 20, 15);
    events.clear();
    ::SendMessageW(host.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(events, (std::vector<String>{L"leave label"}));
}

TEST_F(MouseTrackingTest, FreedControlIsForgottenWithoutALeave)
{
    MoveOver(&host, 20, 15);
    events.clear();
    delete label;
    EXPECT_EQ(MouseControl(), nullptr);
    MoveOver(&host, 100, 150);
    EXPECT_EQ(events, (std::vector<String>{L"enter host"}));
}

TEST_F(MouseTrackingTest, NonWindowedChildGetsItsMouseMessagesInItsOwnCoordinates)
{
    int downX = -1, downY = -1;
    int clicks = 0;
    label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        downX = x;
        downY = y;
    };
    label->OnClick = [&](TObject*) { ++clicks; };
    ::SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 17));
    ::SendMessageW(host.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(23, 18));
    EXPECT_EQ(downX, 12);
    EXPECT_EQ(downY, 7);
    EXPECT_EQ(clicks, 1);
    // Released outside: the press captured the mouse for the label, but it is no click.
    ::SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 17));
    ::SendMessageW(host.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseTrackingTest, WhileAControlHoldsTheCaptureOnlyItHearsEnterAndLeave)
{
    MoveOver(&host, 20, 15);
    ::SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 17));  // the label captures
    ASSERT_EQ(CaptureControl(), label);
    events.clear();
    MoveOver(panel, 10, 10);
    MoveOver(&host, 20, 15);
    EXPECT_EQ(events, (std::vector<String>{L"leave label", L"enter label"}));
    ::SendMessageW(host.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(22, 17));
    EXPECT_EQ(CaptureControl(), nullptr);
}

TEST_F(MouseTrackingTest, ANonWindowedChildHearsWhenItsParentLosesTheCaptureItHeld)
{
    std::vector<HWND> heard;
    const TWndMethod labelProc = label->WindowProc;
    label->WindowProc = [&](TMessage& message) {
        if (message.Msg == WM_CAPTURECHANGED)
            heard.push_back(reinterpret_cast<HWND>(message.LParam));
        labelProc(message);
    };
    ::SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 17));  // the label captures
    ::SendMessageW(host.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(22, 17));
    EXPECT_TRUE(heard.empty()) << "a capture given up at the release is no loss";

    ::SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 17));
    ASSERT_EQ(CaptureControl(), label);
    ::SetCapture(panel->Handle());  // another window takes the mouse
    EXPECT_EQ(heard, (std::vector<HWND>{panel->Handle()}));
    EXPECT_EQ(CaptureControl(), panel);
    ::ReleaseCapture();
    EXPECT_EQ(heard.size(), 1u) << "told once";
    label->WindowProc = labelProc;
}

}  // namespace
