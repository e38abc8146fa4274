#include "pipeline/framework/MFAMThread.h"

#include <gtest/gtest.h>
#include <mmsystem.h>

TEST(MFAMThread, CallWorkerWithoutAThreadFailsAtOnce)
{
    TMFAMThread thread;
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), thread.CallWorker(7));
}

TEST(MFAMThread, ARequestIsAnsweredByTheWorkersReply)
{
    TMFAMThread thread;
    DWORD seenByCheck = 0;
    DWORD seenByGet = 0;
    thread.OnThreadProc = [&] {
        while (!thread.CheckRequest(&seenByCheck))
            ::Sleep(1);  // a yield while the worker polls for the request (the test's watchdog bounds it)
        seenByGet = thread.GetRequest();  // still pending: no wait
        thread.Reply(seenByGet * 10);
        return DWORD{0};
    };
    ASSERT_TRUE(thread.Create());
    EXPECT_FALSE(thread.Create());  // one worker at a time
    EXPECT_EQ(50u, thread.CallWorker(5));
    EXPECT_EQ(5u, seenByCheck);
    EXPECT_EQ(5u, seenByGet);
    thread.Close();
    EXPECT_FALSE(thread.ThreadExists());
    thread.Close();  // a second close neither waits nor closes again
    ASSERT_TRUE(thread.Create());  // and it can start over
    thread.CallWorker(1);
}

TEST(MFAMThread, CallWorkerReturnsWhenTheWorkerHasEndedWithoutReplying)
{
    TMFAMThread thread;
    thread.OnThreadProc = [] { return DWORD{3}; };
    ASSERT_TRUE(thread.Create());
    EXPECT_EQ(static_cast<DWORD>(E_FAIL), thread.CallWorker(1));
}

TEST(MFAMThread, TheWorkerRunsInTheMultithreadedApartment)
{
    TMFAMThread thread;
    HRESULT second = S_OK;
    thread.OnThreadProc = [&] {
        second = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(second))
            ::CoUninitialize();
        return DWORD{0};
    };
    ASSERT_TRUE(thread.Create());
    thread.Close();
    EXPECT_EQ(S_FALSE, second);  // already initialised, in the same apartment
}

TEST(ClampReferenceTime, KeepsTimesWithinHalfAMinute)
{
    const struct {
        LONGLONG in;
        int out;
    } cases[] = {{600000000, 500000000}, {-600000000, -500000000}, {123, 123}, {500000000, 500000000}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, ClampReferenceTime(c.in)) << c.in;
}

TEST(CompatibleTimeSetEvent, AsksForASynchronousKillFromVersion51On)
{
    EXPECT_EQ(static_cast<UINT>(TIME_ONESHOT), CompatibleTimeEventFlags(TIME_ONESHOT, false));
    EXPECT_EQ(static_cast<UINT>(TIME_ONESHOT | TIME_KILL_SYNCHRONOUS), CompatibleTimeEventFlags(TIME_ONESHOT, true));
    EXPECT_TRUE(IsVersion51OrLater());
}
