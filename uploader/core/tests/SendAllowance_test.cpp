#include "uploader/core/SendAllowance.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t kKiB = 1024;

// A connection that takes `rate` bytes a second, seen at full buffers every `step` milliseconds
// for `seconds`: the allowance it settles on.
std::uint64_t SettledAllowance(std::uint64_t rate, std::uint64_t step, std::uint64_t seconds)
{
    TSendAllowance allowance;
    std::uint64_t handed = 0;
    for (std::uint64_t now = 0; now <= seconds * 1000; now += step) {
        allowance.Full(handed, now);
        handed += rate * step / 1000;
    }
    return allowance.Bytes();
}

}  // namespace

TEST(SendAllowance, HoldsAboutASecondOfWhatTheConnectionTakesWithinItsBounds)
{
    struct Case {
        const char* name;
        std::uint64_t rate;  // bytes a second
        std::uint64_t least, most;
    } cases[] = {
        {"a slow uplink", 20 * 1000, TSendAllowance::kLeast, TSendAllowance::kLeast},
        {"a slow service", 100 * 1000, 95 * 1000, 105 * 1000},
        {"a broadband uplink", 3 * 1000 * 1000, 2900 * 1000, 3100 * 1000},
        {"the loopback", 300 * 1000 * 1000, TSendAllowance::kMost, TSendAllowance::kMost},
    };
    for (const Case& c : cases) {
        for (const std::uint64_t step : {10u, 40u, 250u}) {
            const std::uint64_t settled = SettledAllowance(c.rate, step, 10);
            EXPECT_GE(settled, c.least) << c.name << ", full every " << step << " ms";
            EXPECT_LE(settled, c.most) << c.name << ", full every " << step << " ms";
        }
    }
}

TEST(SendAllowance, StartsSmallAndChangesOnlyOnAStretchLongEnoughToTell)
{
    TSendAllowance allowance;
    EXPECT_EQ(64 * kKiB, allowance.Bytes());
    EXPECT_FALSE(allowance.Full(0, 1000));
    // 10 MB in 50 ms says little: the buffer may have been filled from empty.
    EXPECT_FALSE(allowance.Full(10 * 1000 * 1000, 1050));
    EXPECT_TRUE(allowance.Full(10 * 1000 * 1000, 1150));
    EXPECT_EQ(TSendAllowance::kMost, allowance.Bytes());
}

TEST(SendAllowance, AfterAChangeTheNewRoomFilledIsNotCountedAsSent)
{
    TSendAllowance allowance;
    allowance.Full(0, 0);
    ASSERT_TRUE(allowance.Full(2 * 1000 * 1000, 500));  // 4 MB a second
    // The larger buffer fills at once; the stretch starts only at the next full buffer.
    EXPECT_FALSE(allowance.Full(6 * 1000 * 1000, 510));
    // From there 1 MB a second leaves: a quarter of the allowance.
    EXPECT_TRUE(allowance.Full(6 * 1000 * 1000 + 500 * 1000, 1010));
    EXPECT_EQ(1000u * 1000u, allowance.Bytes());
}

TEST(SendAllowance, SmallChangesOfTheRateKeepTheAllowance)
{
    TSendAllowance allowance;
    allowance.Full(0, 0);
    ASSERT_TRUE(allowance.Full(1000 * 1000, 1000));  // 1 MB/s
    allowance.Full(1000 * 1000, 1000);
    EXPECT_FALSE(allowance.Full(2100 * 1000, 2000));  // 1.1 MB/s
    EXPECT_FALSE(allowance.Full(2900 * 1000, 3000));  // 0.8 MB/s
    EXPECT_EQ(1000u * 1000u, allowance.Bytes());
}
