#include "codecs/png/PixelStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class PixelPoolTest : public ::testing::Test {
protected:
    void SetUp() override { THeapPixelMemory::EmptyPool(); }
    void TearDown() override { THeapPixelMemory::EmptyPool(); }

    static bool AllZero(THeapPixelMemory& memory, size_t bytes)
    {
        return std::all_of(memory.Bits(), memory.Bits() + bytes, [](uint8_t b) { return b == 0; });
    }
};

constexpr size_t kScreen = size_t{1920} * 1080 * 4;

// A picture decoded after another of its size gets the same block back, cleared of the old pixels.
TEST_F(PixelPoolTest, ALargeStoreIsTakenAgainCleared)
{
    uint8_t* first = nullptr;
    {
        THeapPixelMemory memory(kScreen);
        first = memory.Bits();
        std::memset(first, 0xAB, kScreen);
    }
    THeapPixelMemory again(kScreen - 4096);
    EXPECT_EQ(again.Bits(), first);
    EXPECT_TRUE(AllZero(again, kScreen - 4096));
}

struct TPoolCase {
    const char* Name;
    size_t Freed, Wanted;
    bool Reused;
};

class PixelPoolSizeTest : public PixelPoolTest, public ::testing::WithParamInterface<TPoolCase> {};

TEST_P(PixelPoolSizeTest, ABlockServesOnlyAStoreOfAboutItsSize)
{
    const TPoolCase& c = GetParam();
    uint8_t* freed = nullptr;
    {
        THeapPixelMemory memory(c.Freed);
        freed = memory.Bits();
    }
    THeapPixelMemory next(c.Wanted);
    EXPECT_EQ(next.Bits() == freed, c.Reused);
    EXPECT_TRUE(AllZero(next, c.Wanted));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PixelPoolSizeTest,
    ::testing::Values(TPoolCase{"Same", kScreen, kScreen, true},
                      // A block too small, or more than twice what is asked, stays where it is.
                      TPoolCase{"Larger", kScreen, kScreen + 1, false},
                      TPoolCase{"LessThanHalf", kScreen, kScreen / 2 - 1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The pool holds a few blocks and a bounded amount: what is over is given back to the system.
TEST_F(PixelPoolTest, ThePoolKeepsOnlyAFewBlocks)
{
    constexpr size_t kBlock = THeapPixelMemory::kPoolBytes / 2;  // two fit
    uint8_t* bits[3] = {};
    {
        THeapPixelMemory a(kBlock), b(kBlock), c(kBlock);
        bits[0] = a.Bits(), bits[1] = b.Bits(), bits[2] = c.Bits();
    }
    // (c, b, a go in that order: a finds the pool full.)
    THeapPixelMemory x(kBlock), y(kBlock);
    THeapPixelMemory z(kBlock);
    const auto pooled = [&](uint8_t* p) { return p == bits[1] || p == bits[2]; };
    EXPECT_TRUE(pooled(x.Bits()));
    EXPECT_TRUE(pooled(y.Bits()));
    EXPECT_NE(x.Bits(), y.Bits());
    EXPECT_TRUE(AllZero(z, kBlock));
}

}  // namespace
