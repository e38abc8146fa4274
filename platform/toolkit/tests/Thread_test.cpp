#include "toolkit/objects/SyncObjs.h"
#include "toolkit/objects/Thread.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

using testing_support::PumpUntil;

namespace {

// A thread whose body is a test's lambda.
class TLambdaThread : public TThread {
public:
    explicit TLambdaThread(std::function<void(TLambdaThread&)> body) : m_body(std::move(body)) {}
    ~TLambdaThread() override
    {
        // The body uses m_body: it must end before the member goes.
        if (Started() && !FreeOnTerminate()) {
            Terminate();
            WaitFor();
        }
    }
    using TThread::SetReturnValue;

protected:
    void Execute() override { m_body(*this); }

private:
    std::function<void(TLambdaThread&)> m_body;
};

}  // namespace

TEST(Thread, SynchronizeRunsOnTheGuiThreadWhileItPumps)
{
    DWORD ranOn = 0;
    TLambdaThread thread([&](TLambdaThread& self) {
        self.Synchronize(TThreadMethod([&] { ranOn = ::GetCurrentThreadId(); }));
        self.SetReturnValue(7);
    });
    thread.Start();
    ASSERT_TRUE(PumpUntil([&] { return thread.Finished(); }));
    EXPECT_EQ(MainThreadID, ranOn);
    EXPECT_EQ(7, thread.WaitFor());
}

TEST(Thread, SynchronizeRaisesTheMethodsErrorInTheWorker)
{
    bool caught = false;
    TLambdaThread thread([&](TLambdaThread& self) {
        try {
            self.Synchronize(TThreadMethod([] { throw Exception(L"in the GUI thread"); }));
        } catch (const Exception& error) {
            caught = error.Message() == L"in the GUI thread";
        }
    });
    thread.Start();
    ASSERT_TRUE(PumpUntil([&] { return thread.Finished(); }));
    EXPECT_TRUE(caught);
    EXPECT_FALSE(thread.FatalException());
}

TEST(Thread, WaitForOnTheGuiThreadRunsSynchronizedCallsInsteadOfDeadlocking)
{
    int calls = 0;
    TLambdaThread thread([&](TLambdaThread& self) {
        for (int i = 0; i < 3; ++i)
            self.Synchronize(TThreadMethod([&] { ++calls; }));
    });
    thread.Start();
    thread.WaitFor();  // no pump: WaitFor itself must serve the three calls
    EXPECT_EQ(3, calls);
}

TEST(Thread, QueuedCallsRunInOrderWithoutBlockingTheWorker)
{
    std::vector<int> order;
    TSimpleEvent queuedAll;
    TLambdaThread thread([&](TLambdaThread& self) {
        for (int i = 1; i <= 3; ++i)
            self.Queue(TThreadMethod([&order, i] { order.push_back(i); }));
        queuedAll.SetEvent();
    });
    thread.Start();
    // The worker never waits for the GUI thread, so it gets here before anything ran.
    ASSERT_EQ(wrSignaled, queuedAll.WaitFor(testing_support::kStuckLimitMs));
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
    thread.WaitFor();
}

TEST(Thread, CheckSynchronizeServesAWaitLoopThatDoesNotPump)
{
    bool ran = false;
    TLambdaThread thread([&](TLambdaThread& self) { self.Synchronize(TThreadMethod([&] { ran = true; })); });
    thread.Start();
    for (int i = 0; i < 500 && !ran; ++i)
        CheckSynchronize(10);
    EXPECT_TRUE(ran);
    thread.WaitFor();
}

TEST(Thread, SynchronizeRunsInsideAModalLoop)
{
    // A message box runs a modal loop of the system's own; the call must reach us inside it.
    static const wchar_t kTitle[] = L"ChatvaultTests modal loop";
    bool boxWasOpen = false;
    TLambdaThread thread([&](TLambdaThread& self) {
        self.Synchronize(TThreadMethod([&] {
            const HWND box = ::FindWindowW(L"#32770", kTitle);
            boxWasOpen = box != nullptr;
            if (box)
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }));
    });
    thread.Start();
    // Should the call never come, this closes the box so that the test fails instead of hanging.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, testing_support::kStuckLimitMs,
                                      [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND box = ::FindWindowW(L"#32770", kTitle))
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ::MessageBoxW(nullptr, L"waiting for a synchronised call", kTitle, MB_OK);
    ::KillTimer(nullptr, guard);
    thread.WaitFor();
    EXPECT_TRUE(boxWasOpen);
}

TEST(Thread, FreeOnTerminateRaisesOnTerminateOnTheGuiThreadThenFreesItself)
{
    struct TCounted : TThread {
        explicit TCounted(bool& destroyed) : m_destroyed(destroyed) {}
        ~TCounted() override { m_destroyed = true; }
        void Execute() override {}
        bool& m_destroyed;
    };
    bool destroyed = false;
    DWORD terminateRanOn = 0;
    TObject* sender = nullptr;
    auto* thread = new TCounted(destroyed);  // frees itself
    thread->SetFreeOnTerminate(true);
    thread->OnTerminate = TNotifyEvent([&](TObject* s) {
        sender = s;
        terminateRanOn = ::GetCurrentThreadId();
    });
    TThread* const expected = thread;
    thread->Start();
    ASSERT_TRUE(PumpUntil([&] { return destroyed; }));
    EXPECT_EQ(expected, sender);
    EXPECT_EQ(MainThreadID, terminateRanOn);
}

TEST(Thread, AnExceptionInExecuteIsKeptNotFatal)
{
    TLambdaThread thread([](TLambdaThread&) { throw std::runtime_error("body failed"); });
    thread.Start();
    thread.WaitFor();
    ASSERT_TRUE(thread.FatalException());
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("body failed", error.what());
    }
}

TEST(Thread, TerminateIsSeenByTheBody)
{
    std::atomic<int> loops{0};
    TLambdaThread thread([&](TLambdaThread& self) {
        while (!self.Terminated()) {
            ++loops;
            ::Sleep(1);  // a worker's pace until it is told to end
        }
    });
    thread.Start();
    ASSERT_TRUE(PumpUntil([&] { return loops > 0; }));
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
}

TEST(Thread, MisuseRaisesInsteadOfHanging)
{
    TLambdaThread notStarted([](TLambdaThread&) {});
    EXPECT_THROW(notStarted.WaitFor(), EThread);  // would wait forever

    TLambdaThread started([](TLambdaThread&) {});
    started.Start();
    EXPECT_THROW(started.Start(), EThread);
    started.WaitFor();
}

TEST(Thread, DestroyingAThreadThatNeverStartedDoesNotRunItsBody)
{
    bool ran = false;
    {
        TLambdaThread thread([&](TLambdaThread&) { ran = true; });
    }
    EXPECT_FALSE(ran);
}

TEST(Thread, RemovedSynchronizeReleasesTheWorkerWithoutRunningTheCall)
{
    bool ran = false;
    std::atomic<bool> returned{false};
    TLambdaThread thread([&](TLambdaThread& self) {
        self.Synchronize(TThreadMethod([&] { ran = true; }));
        returned = true;
    });
    thread.Start();
    // Wait (without pumping) until the call is pending, then drop it.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(SyncEvent(), 30000));
    TThread::RemoveQueuedEvents(&thread);
    thread.WaitFor();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(ran);
}

TEST(Thread, PriorityRoundTrips)
{
    TLambdaThread thread([](TLambdaThread&) {});
    for (TThreadPriority priority : {tpLowest, tpLower, tpNormal, tpHigher, tpHighest}) {
        thread.SetPriority(priority);
        EXPECT_EQ(priority, thread.Priority());
    }
}
