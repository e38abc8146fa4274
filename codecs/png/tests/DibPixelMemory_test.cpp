#include "codecs/png/DibPixelMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class DibSectionPoolTest : public ::testing::Test {
protected:
    void SetUp() override { TDibPixelMemory::EmptyPool(); }
    void TearDown() override { TDibPixelMemory::EmptyPool(); }
};

TDibInfo Shape(int32_t width, int32_t height, uint16_t bitCount)
{
    TDibInfo info{};
    info.bmiHeader.biSize = sizeof(TDibHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    return info;
}

size_t Bytes(const TDibInfo& info)
{
    const auto& h = info.bmiHeader;
    return (size_t{static_cast<uint32_t>(h.biWidth)} * h.biBitCount + 31) / 32 * 4 * static_cast<size_t>(h.biHeight);
}

bool AllZero(TDibPixelMemory& memory, size_t bytes)
{
    ::GdiFlush();
    return std::all_of(memory.Bits(), memory.Bits() + bytes, [](uint8_t b) { return b == 0; });
}

// A picture decoded after another of its shape gets the same section back, cleared of what GDI and
// the decoder left in it, and still selected into its own context so that drawing lands in its bits.
TEST_F(DibSectionPoolTest, ALargeSectionIsTakenAgainClearedAndDrawable)
{
    const TDibInfo screen = Shape(1920, 1080, 24);
    HBITMAP first = nullptr;
    {
        auto memory = TDibPixelMemory::Create(screen);
        ASSERT_TRUE(memory);
        first = memory->DibHandle();
        std::memset(memory->Bits(), 0xAB, Bytes(screen) / 2);
        const RECT bottom{0, 540, 1920, 1080};
        ::FillRect(memory->DibDC(), &bottom, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    auto again = TDibPixelMemory::Create(screen);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->DibHandle(), first);
    EXPECT_TRUE(AllZero(*again, Bytes(screen)));

    const RECT pixel{0, 0, 1, 1};  // the top row is the last in a bottom-up section
    ::FillRect(again->DibDC(), &pixel, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::GdiFlush();
    const size_t lastRow = Bytes(screen) / 1080 * 1079;
    EXPECT_EQ(again->Bits()[lastRow], 0xFF);
    EXPECT_EQ(again->Bits()[0], 0);
}

struct TPoolCase {
    const char* Name;
    TDibInfo Freed, Wanted;
    bool Reused;
};

class DibSectionPoolCaseTest : public DibSectionPoolTest, public ::testing::WithParamInterface<TPoolCase> {};

// Only a section of the very shape is taken again: its size and depth are fixed at creation, and
// a colour table would be the previous picture's.
TEST_P(DibSectionPoolCaseTest, TakesOnlyTheSameShape)
{
    const TPoolCase& c = GetParam();
    HBITMAP freed = nullptr;
    {
        auto memory = TDibPixelMemory::Create(c.Freed);
        ASSERT_TRUE(memory);
        freed = memory->DibHandle();
    }
    auto wanted = TDibPixelMemory::Create(c.Wanted);
    ASSERT_TRUE(wanted);
    EXPECT_EQ(wanted->DibHandle() == freed, c.Reused);
    EXPECT_TRUE(AllZero(*wanted, Bytes(c.Wanted)));
}

const TPoolCase kPoolCases[] = {
    {"SameShape32", Shape(800, 600, 32), Shape(800, 600, 32), true},
    {"OtherWidth", Shape(800, 600, 32), Shape(801, 600, 32), false},
    {"OtherHeight", Shape(800, 600, 32), Shape(800, 599, 32), false},
    {"OtherDepth", Shape(800, 600, 32), Shape(800, 600, 24), false},
    {"SmallSection", Shape(64, 64, 32), Shape(64, 64, 32), true},
    {"SmallOtherShape", Shape(64, 64, 32), Shape(64, 32, 32), false},
    {"SmallColourTable", Shape(64, 64, 8), Shape(64, 64, 8), false},
    {"ColourTable", Shape(1024, 1024, 8), Shape(1024, 1024, 8), false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, DibSectionPoolCaseTest, ::testing::ValuesIn(kPoolCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each pool keeps no more than its limit: the sections beyond are deleted, not hoarded.
TEST_F(DibSectionPoolTest, KeepsNoMoreThanItsLimit)
{
    const struct {
        TDibInfo shape;
        size_t limit;
    } pools[] = {{Shape(1024, 1024, 32), TDibPixelMemory::kPoolSections},  // 4 MiB each
                 {Shape(64, 64, 32), TDibPixelMemory::kSmallPoolSections}};
    for (const auto& pool : pools) {
        std::vector<std::unique_ptr<TDibPixelMemory>> memories;
        for (size_t i = 0; i < pool.limit + 2; ++i)
            memories.push_back(TDibPixelMemory::Create(pool.shape));
        std::vector<HBITMAP> handles;
        for (const auto& memory : memories)
            handles.push_back(memory->DibHandle());
        memories.clear();
        size_t alive = 0;
        for (HBITMAP handle : handles)
            alive += ::GetObjectType(handle) == OBJ_BITMAP ? 1 : 0;
        EXPECT_EQ(alive, pool.limit) << pool.shape.bmiHeader.biWidth;
    }
}

}  // namespace
