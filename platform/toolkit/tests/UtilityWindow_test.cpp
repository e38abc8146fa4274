#include "toolkit/objects/UtilityWindow.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes the messages of one number that reach a window.
struct TListener {
    explicit TListener(UINT watched) : watched(watched) {}
    void WndProc(TMessage& message)
    {
        if (message.Msg == watched) {
            heard.push_back(message.WParam);
            message.Result = 1;
            return;
        }
        owner->Default(message);
    }
    UINT watched;
    TUtilityWindow* owner = nullptr;
    std::vector<WPARAM> heard;
};

// A component's own window (the notification-area icon's) must hear the shell's broadcasts, such
// as "TaskbarCreated", which a message-only window never gets.
TEST(UtilityWindow, AllocateHWndMakesAHiddenTopLevelWindowThatHearsBroadcasts)
{
    const UINT broadcast = ::RegisterWindowMessageW(L"UtilityWindowTestBroadcast");
    TListener topLevel(broadcast), messageOnly(broadcast);
    std::unique_ptr<TUtilityWindow> window = AllocateHWnd(TWndMethod(&topLevel, &TListener::WndProc));
    TUtilityWindow hidden(TWndMethod(&messageOnly, &TListener::WndProc));
    topLevel.owner = window.get();
    messageOnly.owner = &hidden;
    const HWND handle = window->Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(::GetAncestor(handle, GA_PARENT), ::GetDesktopWindow());
    EXPECT_FALSE(::IsWindowVisible(handle));
    EXPECT_TRUE(::GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "kept off the taskbar";

    ASSERT_TRUE(::PostMessageW(HWND_BROADCAST, broadcast, 7, 0));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !topLevel.heard.empty(); }));
    testing_support::PumpPending();
    EXPECT_EQ(topLevel.heard, std::vector<WPARAM>{7});
    EXPECT_TRUE(messageOnly.heard.empty());

    EXPECT_EQ(::SendMessageW(handle, broadcast, 8, 0), 1) << "the method's result is the window's answer";
    EXPECT_EQ(::SendMessageW(hidden.Handle(), broadcast, 9, 0), 1);
    window.reset();
    EXPECT_FALSE(::IsWindow(handle));
}

}  // namespace
