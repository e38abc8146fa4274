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
    {"a picture late within its slot keeps it", {0, 100, 199, 200}, {0, 100, 200, 300}, 0},
    {"a slot passed over is dropped, the picture goes where it was grabbed", {0, 100, 320, 400}, {0, 100, 300, 400}, 1},
    {"a long stall drops every slot it covered, not the time", {0, 2550, 2600}, {0, 2500, 2600}, 24},
    {"pictures grabbed early never share a slot", {0, 40, 60, 90}, {0, 100, 200, 300}, 0},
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

}  // namespace
