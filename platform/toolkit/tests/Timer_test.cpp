#include "toolkit/objects/Timer.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

using testing_support::PumpUntil;

TEST(Timer, TimerRaisesOnTimerWithTheTimerAsSender)
{
    TTimer timer(nullptr);
    timer.SetEnabled(false);
    TObject* sender = nullptr;
    int ticks = 0;
    timer.OnTimer = TNotifyEvent([&](TObject* s) {
        sender = s;
        ++ticks;
    });
    timer.Timer();
    timer.Timer();
    EXPECT_EQ(2, ticks);
    EXPECT_EQ(&timer, sender);
}

TEST(Timer, RunsOnlyWhenEnabledWithAnInterval)
{
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(1000u, timer.Interval());
    EXPECT_TRUE(timer.Running());
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    timer.SetInterval(50);
    EXPECT_TRUE(timer.Running());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
}

TEST(Timer, WmTimerOnItsWindowTicksOnlyWhileRunning)
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = TNotifyEvent([&](TObject*) { ++ticks; });
    timer.SetInterval(100000);  // the system timer itself will not fire during the test
    ::SendMessageW(timer.Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(1, ticks);
    timer.SetEnabled(false);
    ::SendMessageW(timer.Handle(), WM_TIMER, 1, 0);  // a tick queued before the stop
    EXPECT_EQ(1, ticks);
}

TEST(Timer, TheSystemTimerTicksThroughTheMessageLoop)
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = TNotifyEvent([&](TObject*) {
        if (++ticks == 2)
            timer.SetEnabled(false);
    });
    timer.SetInterval(10);
    ASSERT_TRUE(PumpUntil([&] { return ticks == 2; }));
    EXPECT_FALSE(timer.Running());
}

TEST(Timer, AnOwnerFreesItsTimer)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* timer = new TTimer(owner.get());  // the owner frees it
    const HWND window = timer->Handle();
    ASSERT_TRUE(::IsWindow(window));
    owner.reset();
    EXPECT_FALSE(::IsWindow(window));
}

TEST(Timer, MakesItsWindowOnlyWhenItFirstRuns)
{
    auto form = std::make_unique<TComponent>(nullptr);
    TTimer* disabled = nullptr;
    TTimer* enabled = nullptr;
    {
        TComponentLoading loading(form.get());
        disabled = new TTimer(form.get());
        disabled->SetInterval(100);
        disabled->SetEnabled(false);
        enabled = new TTimer(form.get());
        enabled->SetInterval(100000);
        EXPECT_FALSE(enabled->Running()) << "it starts when its form has loaded";
        loading.Finish();
    }
    EXPECT_EQ(nullptr, disabled->Handle());
    EXPECT_FALSE(disabled->Running());
    EXPECT_TRUE(enabled->Running());
    EXPECT_TRUE(::IsWindow(enabled->Handle()));

    int ticks = 0;
    disabled->OnTimer = TNotifyEvent([&](TObject*) { ++ticks; });
    disabled->SetInterval(10);
    disabled->SetEnabled(true);
    ASSERT_TRUE(::IsWindow(disabled->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }));
    disabled->SetEnabled(false);
    EXPECT_TRUE(::IsWindow(disabled->Handle())) << "the window stays for the next start";
}
