#include "web/download/CallerBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct TBridgeFixture {
    std::atomic<int> Wakes{0};
    TCallerBridge Bridge{[this] { ++Wakes; }};

    // The owner's side of a wait: look until `count` wakes have come.
    void AwaitWakes(int count)
    {
        while (Wakes.load() < count)
            std::this_thread::yield();
    }
};

TEST(CallerBridgeTest, AWorkersCallRunsOnTheOwnersThreadAndTheWorkerWaitsForIt)
{
    TBridgeFixture f;
    std::thread::id ranOn;
    bool answered = false;
    std::thread worker([&] { answered = f.Bridge.Run([&] { ranOn = std::this_thread::get_id(); }); });
    f.AwaitWakes(1);
    f.Bridge.RunPending();
    worker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(CallerBridgeTest, ClosingReleasesAWaitingWorkerWithoutRunningItsCall)
{
    TBridgeFixture f;
    bool ran = false;
    bool answered = true;
    std::thread worker([&] { answered = f.Bridge.Run([&] { ran = true; }); });
    f.AwaitWakes(1);
    f.Bridge.Close();
    worker.join();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(ran);
    f.Bridge.RunPending();
    EXPECT_FALSE(ran);
}

TEST(CallerBridgeTest, AClosedBridgeRefusesAtOnceOnEitherThread)
{
    TBridgeFixture f;
    f.Bridge.Close();
    bool ran = false;
    EXPECT_FALSE(f.Bridge.Run([&] { ran = true; }));
    bool answered = true;
    std::thread worker([&] { answered = f.Bridge.Run([&] { ran = true; }); });
    worker.join();  // would hang if the worker waited
    EXPECT_FALSE(answered);
    EXPECT_FALSE(ran);
    EXPECT_EQ(f.Wakes.load(), 0);
}

TEST(CallerBridgeTest, TheOwnersOwnCallRunsDirectly)
{
    TBridgeFixture f;
    int runs = 0;
    EXPECT_TRUE(f.Bridge.Run([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.Wakes.load(), 0);
}

TEST(CallerBridgeTest, ACallThatThrowsStillReleasesItsWorker)
{
    TBridgeFixture f;
    bool answered = false;
    std::thread worker([&] { answered = f.Bridge.Run([] { throw std::runtime_error("handler failed"); }); });
    f.AwaitWakes(1);
    EXPECT_THROW(f.Bridge.RunPending(), std::runtime_error);
    worker.join();
    EXPECT_TRUE(answered);
}

TEST(CallerBridgeTest, ACallThatComesWhileTheOwnerRunsWaitsForItsNextLook)
{
    TBridgeFixture f;
    bool secondRan = false;
    std::thread second;
    std::thread first([&] {
        f.Bridge.Run([&] {
            // On the owner's thread, inside its look: another call comes meanwhile.
            second = std::thread([&] { f.Bridge.Run([&] { secondRan = true; }); });
            f.AwaitWakes(2);
        });
    });
    f.AwaitWakes(1);
    f.Bridge.RunPending();
    EXPECT_FALSE(secondRan) << "the owner never got back to its own messages";
    first.join();
    f.Bridge.RunPending();
    second.join();
    EXPECT_TRUE(secondRan);
}

TEST(CallerBridgeTest, EveryCallOfSeveralWorkersRunsOnce)
{
    TBridgeFixture f;
    constexpr int kWorkers = 4;
    constexpr int kCallsEach = 200;
    int total = 0;  // touched by the owner's thread only
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back([&] {
            for (int n = 0; n < kCallsEach; ++n)
                ASSERT_TRUE(f.Bridge.Run([&] { ++total; }));
        });
    while (total < kWorkers * kCallsEach)
        f.Bridge.RunPending();
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(total, kWorkers * kCallsEach);
}


TEST(CallerBridgeTest, PostedCallsRunInTheirOrderAmongWaitedOnesWithoutHoldingTheWorker)
{
    TBridgeFixture f;
    std::vector<int> order;
    bool answered = false;
    std::thread worker([&] {
        f.Bridge.Post([&] { order.push_back(1); });
        f.Bridge.Post([&] { order.push_back(2); });
        answered = f.Bridge.Run([&] { order.push_back(3); });
    });
    f.AwaitWakes(3);
    f.Bridge.RunPending();
    worker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(f.Bridge.WaitPosted());
}

TEST(CallerBridgeTest, AWorkerWaitsOnlyWhileMorePostedCallsAreLeftThanItAllows)
{
    TBridgeFixture f;
    std::atomic<bool> released{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            f.Bridge.Post([] {});
        EXPECT_TRUE(f.Bridge.WaitPosted(3));  // three left, three allowed: no wait
        released = f.Bridge.WaitPosted(2);
    });
    f.AwaitWakes(3);
    // Kept on purpose: what is checked is that nothing happens. A worker that did not wait would have
    // set `released` within the pause; a busy machine can only make the check weaker, never fail it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(released.load());  // still three left
    f.Bridge.RunPending();
    worker.join();
    EXPECT_TRUE(released.load());
}

TEST(CallerBridgeTest, ClosingDropsPostedCallsAndReleasesAWorkerWaitingForThem)
{
    TBridgeFixture f;
    bool ran = false;
    EXPECT_TRUE(f.Bridge.Post([&] { ran = true; }));
    bool settled = true;
    std::thread worker([&] { settled = f.Bridge.WaitPosted(); });
    f.Bridge.Close();
    worker.join();
    EXPECT_FALSE(settled);
    f.Bridge.RunPending();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(f.Bridge.Post([&] { ran = true; }));
}

}  // namespace
