#include "pipeline/framework/WaitDispatchingMessages.h"

#include <gtest/gtest.h>

#include <thread>

#include "pipeline/framework/MFAMEvent.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

TEST(WaitDispatchingMessages, LetsAMessageSentToThisThreadThroughWhileWaiting)
{
    testing_support::TTestWindow window;
    TMFAMEvent done(true);
    // The other thread signals only once its message has been handled: a wait that blocked sent
    // messages would time out here.
    std::thread sender([&] {
        ::SendMessageW(window.Handle(), WM_APP + 7, 0, 0);
        done.SetEvent();
    });
    EXPECT_EQ(WAIT_OBJECT_0, WaitDispatchingMessages(done.Handle(), testing_support::kStuckLimitMs));
    sender.join();
    EXPECT_EQ(1, window.Received(WM_APP + 7));
}

TEST(WaitDispatchingMessages, AnswersAtOnceForASignalledOrAZeroWait)
{
    TMFAMEvent event(true);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitDispatchingMessages(event.Handle(), 0));
    event.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, WaitDispatchingMessages(event.Handle(), INFINITE));
    TMFAMEvent second(true);
    second.SetEvent();
    event.ResetEvent();
    EXPECT_EQ(WAIT_OBJECT_0 + 1, WaitDispatchingMessages(event.Handle(), 0, nullptr, 0, second.Handle()));
}
