#include "toolkit/objects/SyncObjs.h"
#include "toolkit/objects/Thread.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TBodyThread : public TThread {
public:
    explicit TBodyThread(std::function<void()> body) : m_body(std::move(body)) {}

protected:
    void Execute() override { m_body(); }

private:
    std::function<void()> m_body;
};

}  // namespace

TEST(SyncObjs, CriticalSectionKeepsACounterExactAcrossThreads)
{
    TCriticalSection lock;
    long counter = 0;
    auto body = [&] {
        for (int i = 0; i < 20000; ++i) {
            TLockGuard guard(lock);
            const long seen = counter;
            ::SwitchToThread();  // widens the window a missing lock would lose updates in
            counter = seen + 1;
            if (i % 5000 == 0)
                ::Sleep(0);
        }
    };
    TBodyThread first(body), second(body);
    first.Start();
    second.Start();
    first.WaitFor();
    second.WaitFor();
    EXPECT_EQ(40000, counter);
}

TEST(SyncObjs, TryEnterFailsWhileAnotherThreadHoldsTheSection)
{
    TCriticalSection lock;
    TSimpleEvent held, release;
    TBodyThread holder([&] {
        TLockGuard guard(lock);
        held.SetEvent();
        release.WaitFor(testing_support::kStuckLimitMs);
    });
    holder.Start();
    ASSERT_EQ(wrSignaled, held.WaitFor(testing_support::kStuckLimitMs));
    EXPECT_FALSE(lock.TryEnter());
    release.SetEvent();
    holder.WaitFor();
    ASSERT_TRUE(lock.TryEnter());
    EXPECT_TRUE(lock.TryEnter());  // recursive on one thread
    lock.Leave();
    lock.Leave();
}

TEST(SyncObjs, EventWaitResults)
{
    TSimpleEvent event;
    EXPECT_EQ(wrTimeout, event.WaitFor(0));
    TBodyThread setter([&] { event.SetEvent(); });
    setter.Start();
    EXPECT_EQ(wrSignaled, event.WaitFor(testing_support::kStuckLimitMs));
    EXPECT_EQ(wrSignaled, event.WaitFor(0));  // manual reset: stays set
    event.ResetEvent();
    EXPECT_EQ(wrTimeout, event.WaitFor(0));
    setter.WaitFor();

    TEventObject autoReset(false, true);
    EXPECT_EQ(wrSignaled, autoReset.WaitFor(0));
    EXPECT_EQ(wrTimeout, autoReset.WaitFor(0));  // the first wait took it
}

TEST(SyncObjs, AbandonedMutexIsReported)
{
    TMutex mutex;
    TBodyThread owner([&] { mutex.Acquire(); });  // ends holding it
    owner.Start();
    owner.WaitFor();
    EXPECT_EQ(wrAbandoned, mutex.WaitFor(testing_support::kStuckLimitMs));
    mutex.Release();
}

TEST(SyncObjs, NamedMutexKnowsWhetherItExistedBefore)
{
    TMutex first(false, L"ChatvaultTests.SyncObjs.Mutex");
    TMutex second(false, L"ChatvaultTests.SyncObjs.Mutex");
    EXPECT_FALSE(first.AlreadyExisted());
    EXPECT_TRUE(second.AlreadyExisted());
}

TEST(SyncObjs, AnEventThatCouldNotBeMadeWaitsWithAnError)
{
    // The name is taken by an object of another kind, so the event cannot be made.
    TMutex mutex(false, L"ChatvaultTests.SyncObjs.Clash");
    TEventObject event(true, false, L"ChatvaultTests.SyncObjs.Clash");
    EXPECT_EQ(nullptr, event.Handle());
    EXPECT_NE(0u, event.LastError());
    EXPECT_EQ(wrError, event.WaitFor(0));
}
