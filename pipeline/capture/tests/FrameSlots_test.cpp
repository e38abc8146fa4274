#include "pipeline/capture/FrameSlots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t kMs = 10'000;
constexpr int64_t kFrame = 100 * kMs;

struct TSlotCase {
    const char* What;
    std::vector<int64_t> GrabbedAtMs;
    std::vector<int64_t> StartMs;
    uint64_t Dropped;
};

const TSlotCase kCases[] = {
    {"pictures on time fill the slots one after the other", {0, 100, 205, 300}, {0, 100, 200, 300}, 0},
    {"a picture taken before the stream runs fills the first slot", {-700, 100}, {0, 100}, 0},
    {"the first picture, read late while the stream started, fills the first slot", {320, 400}, {0, 400}, 3},
    {"a picture read in the first half of its slot keeps it", {0, 100, 249, 300}, {0, 100, 200, 300}, 0},
    {"a picture read late in its slot goes in the next, the one passed is dropped", {0, 100, 290, 400}, {0, 100, 300, 400}, 1},
    {"a slot passed over is dropped, the picture goes where it was grabbed", {0, 100, 320, 400}, {0, 100, 300, 400}, 1},
    {"a long stall drops every slot it covered, not the time", {0, 2520, 2600}, {0, 2500, 2600}, 24},
    {"pictures grabbed early never share a slot", {0, 40, 60, 90}, {0, 100, 200, 300}, 0},
    {"a grab older than the next slot fills that slot, nothing dropped", {0, 100, 200, 150}, {0, 100, 200, 300}, 0},
};

TEST(FrameSlotsTest, PicturesKeepTheClocksTimeAndLateSlotsAreDropped)
{
    for (const TSlotCase& c : kCases) {
        TFrameSlots slots(kFrame);
        ASSERT_EQ(c.GrabbedAtMs.size(), c.StartMs.size()) << c.What;
        for (size_t i = 0; i < c.GrabbedAtMs.size(); ++i) {
            const TFrameSlots::TSlot slot = slots.Take(c.GrabbedAtMs[i] * kMs);
            EXPECT_EQ(slot.Start, c.StartMs[i] * kMs) << c.What << ", picture " << i;
            EXPECT_EQ(slot.Stop, slot.Start + kFrame) << c.What << ", picture " << i;
        }
        EXPECT_EQ(slots.Dropped(), c.Dropped) << c.What;
        EXPECT_EQ(slots.Taken(), c.GrabbedAtMs.size()) << c.What;
    }
}

TEST(FrameSlotsTest, TheNextSlotIsDueWhenTheOneBeforeEnds)
{
    TFrameSlots slots(kFrame);
    EXPECT_EQ(slots.NextStart(), 0);
    slots.Take(0);
    EXPECT_EQ(slots.NextStart(), kFrame);
    slots.Take(530 * kMs);
    EXPECT_EQ(slots.NextStart(), 600 * kMs);
    slots.Restart();
    EXPECT_EQ(slots.NextStart(), 0);
    EXPECT_EQ(slots.Dropped(), 0u);
    EXPECT_EQ(slots.Taken(), 0u);
}

TEST(FrameSlotsTest, NoPictureGoesInASlotThatStartsAtTheEndOrLater)
{
    // The stop comes at 0.5 s: a picture read just before it is nearer the 0.5 s slot, which the recording
    // no longer has, so it stands in the last slot before the stop; one read before that slot keeps it.
    TFrameSlots slots(kFrame);
    for (int64_t ms = 0; ms < 400; ms += 100)
        slots.Take(ms * kMs);
    EXPECT_EQ(slots.Take(480 * kMs, 500 * kMs).Start, 400 * kMs);
    TFrameSlots early(kFrame);
    EXPECT_EQ(early.Take(0, 500 * kMs).Start, 0);
    EXPECT_EQ(early.Take(130 * kMs, 500 * kMs).Start, 100 * kMs);
}

struct TGrabAgeCase {
    const char* What;
    int64_t StreamNowMs;
    int64_t AgeMs;
    int64_t GrabbedAtMs;
};

TEST(FrameSlotsTest, AGrabIsTimedByWhenItReadTheScreen)
{
    const TGrabAgeCase cases[] = {
        {"a fresh grab", 1000, 0, 1000},
        {"a grab held up by a busy machine", 2730, 280, 2450},
        {"a grab from before the stream ran", 50, 200, 0},
        {"a clock read a little before the grab's", 500, -3, 500},
    };
    for (const TGrabAgeCase& c : cases)
        EXPECT_EQ(GrabbedAtStreamTime(c.StreamNowMs * kMs, c.AgeMs * kMs), c.GrabbedAtMs * kMs) << c.What;
}

TEST(FrameSlotsTest, AnOldGrabHandedOnLateGoesInTheSlotItWasGrabbedIn)
{
    // The pin copies at 2.73 s a picture that read the screen at 2.43 s: it fills the 2.4 s slot, the next
    // one due, and no slot is passed over. Stamped at its copy it would have gone at 2.7 s, 0.3 s late.
    TFrameSlots slots(kFrame);
    for (int64_t ms = 0; ms < 2400; ms += 100)
        slots.Take(ms * kMs);
    const TFrameSlots::TSlot slot = slots.Take(GrabbedAtStreamTime(2730 * kMs, 300 * kMs));
    EXPECT_EQ(slot.Start, 2400 * kMs);
    EXPECT_EQ(slot.Dropped, 0u);
    // A picture grabbed on time after the stall keeps its own slot again.
    EXPECT_EQ(slots.Take(2740 * kMs).Start, 2700 * kMs);
    EXPECT_EQ(slots.Dropped(), 2u);
}

}  // namespace
